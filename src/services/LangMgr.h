#pragma once
// The text language, chosen once at start from the device locale (or the --lang setting),
// and interface texts by key.
//
//   LangMgr::SetOverride(settings.language);          // before the main scene loads
//   const std::string& t = LangMgr::Inst()->GetLang("UI_Equip", true);
//   int i = static_cast<int>(LangMgr::Inst()->crntLang);   // index into per-language lists
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Enum.h"
#include "masterdata/Languages.h"
#include "toolkit/Singleton.h"

namespace ad {

// The locale the process runs in: the first non-empty of LC_ALL, LC_MESSAGES, LANG.
std::string DeviceLocale();
// Maps a POSIX locale ("ja_JP.UTF-8", "zh_TW", "zh_Hant_HK", "ko@x") or a language tag
// ("zh-Hans-CN") to the text language by the locale tags of kLanguages: Japanese and Korean
// by language; Chinese by script (Hans, Hant) or else by region (CN, SG simplified; TW, HK,
// MO traditional); everything else, a bare "zh", "C", "POSIX" and an empty text included,
// is kFallbackLang (English).
LangType LangFromLocale(std::string_view locale);
// The text of `id` in `lang`: the row's entry at that position, else the key itself (with
// the error line "No Language data found : <id>" when withAlart).
std::string LangText(std::string_view id, LangType lang, bool withAlart);
struct MasterLangDBRow;
// The same for a row already looked up (null: no row).
std::string LangTextOf(const MasterLangDBRow* row, std::string_view id, LangType lang, bool withAlart);

class LangMgr : public Singleton<LangMgr> {
  public:
    LangType crntLang = LangType::en;
    // Set from the --lang setting (SetOverride) or in the scene.
    bool useTestLang = false;
    LangType testLang = LangType::ja;

    // The language setting: empty follows the locale; otherwise a language's code. Read by
    // every LangMgr made afterwards. An unknown name is logged and ignored.
    static void SetOverride(std::string_view language);
    // The language a manager made now would start in (the setting, else the locale), for
    // screens shown before any manager exists, such as the title.
    static LangType StartLang();

    void CheckDeviceLang();
    LangType LangIndex() const { return crntLang; }
    std::string GetLang(std::string_view id, bool withAlart = true) const {
        return LangText(id, crntLang, withAlart);
    }

  protected:
    void Init() override { CheckDeviceLang(); }
};

}  // namespace ad
