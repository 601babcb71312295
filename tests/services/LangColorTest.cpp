/*
 * Checks how the game picks its language and turns keys and rarities into texts and colours. A
 * locale name is read from the environment, mapped to a LangType and kept by the scene's LangMgr,
 * unless a setting overrides it; LangText and the label component then look texts up in that
 * language. The environment and the override are shared by the whole process, so LocaleEnv and the
 * fixture's TearDown put them back after use. The order matters: the override and the locale must
 * be in place before LangMgr is first asked for.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "masterdata/MasterLangDB.h"
#include "services/ColorMgr.h"
#include "services/LangMgr.h"
#include "services/LocalizationTMP.h"
#include "engine/ui/Widgets.h"

namespace ad {
namespace {

// Sets the locale variables for one test and puts the old ones back.
class LocaleEnv {
  public:
    // A null argument unsets the variable, while "" sets it to an empty value; the two are
    // different inputs for DeviceLocale. The old values are all saved before the first one is
    // changed.
    LocaleEnv(const char* lcAll, const char* lcMessages, const char* lang) {
        for (const char* v : kVars) {
            const char* old = std::getenv(v);
            saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
        }
        Set("LC_ALL", lcAll);
        Set("LC_MESSAGES", lcMessages);
        Set("LANG", lang);
    }
    // Pairs saved_ with kVars by index, so the constructor has to push one entry for each variable
    // in the same order, including nullopt for one that was unset.
    ~LocaleEnv() {
        for (std::size_t i = 0; i < 3; ++i) Set(kVars[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }

  private:
    static constexpr const char* kVars[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    static void Set(const char* var, const char* value) {
        if (value)
            ::setenv(var, value, 1);
        else
            ::unsetenv(var);
    }
    std::vector<std::optional<std::string>> saved_;
};

TEST(LangFromLocale, Table) {
    struct Row {
        const char* locale;
        LangType lang;
    };
    // The language part has to match as a whole, in either case: "JA_jp" is Japanese, "jav_ID" is
    // not. For Chinese a script outranks the region, even when it comes as a modifier:
    // "zh_TW.UTF-8@Hans" gives zhcn. With neither script nor region, "zh" falls back to English.
    const std::vector<Row> rows = {
        {"ja_JP.UTF-8", LangType::ja},
        {"ja", LangType::ja},
        {"ja_JP.eucJP@cjknarrow", LangType::ja},
        {"ko_KR.UTF-8", LangType::ko},
        {"ko@modifier", LangType::ko},
        {"zh_CN.UTF-8", LangType::zhcn},
        {"zh_SG", LangType::zhcn},
        {"zh_TW.UTF-8", LangType::zhtw},
        {"zh_HK.Big5-HKSCS", LangType::zhtw},
        {"zh_MO", LangType::zhtw},
        {"zh_Hans", LangType::zhcn},
        {"zh-Hant-HK", LangType::zhtw},
        {"zh_Hant_CN", LangType::zhtw},  // the script wins
        {"zh-Hans-TW", LangType::zhcn},
        {"zh_CN@pinyin", LangType::zhcn},
        {"zh_TW.UTF-8@Hans", LangType::zhcn},
        {"zh", LangType::en},
        {"zh.UTF-8", LangType::en},
        {"zh@mod", LangType::en},
        {"en_US.UTF-8", LangType::en},
        {"de_DE", LangType::en},
        {"C", LangType::en},
        {"C.UTF-8", LangType::en},
        {"POSIX", LangType::en},
        {"", LangType::en},
        {"@euro", LangType::en},
        {"JA_jp", LangType::ja},
        {"jav_ID", LangType::en},  // Javanese is not Japanese
        {"zhx_CN", LangType::en},
    };
    for (const Row& r : rows) EXPECT_EQ(LangFromLocale(r.locale), r.lang) << '"' << r.locale << '"';
}

TEST(DeviceLocale, FirstNonEmptyOfLcAllLcMessagesLang) {
    {
        // Each block's destructor restores the variables before the next block sets its own.
        LocaleEnv env("ko_KR.UTF-8", "ja_JP.UTF-8", "zh_TW");
        EXPECT_EQ(DeviceLocale(), "ko_KR.UTF-8");
    }
    {
        // An empty LC_ALL counts as not set, so the search goes on to LC_MESSAGES.
        LocaleEnv env("", "ja_JP.UTF-8", "zh_TW");
        EXPECT_EQ(DeviceLocale(), "ja_JP.UTF-8");
    }
    {
        LocaleEnv env(nullptr, nullptr, "zh_TW");
        EXPECT_EQ(DeviceLocale(), "zh_TW");
    }
    {
        LocaleEnv env(nullptr, nullptr, nullptr);
        EXPECT_EQ(DeviceLocale(), "");
        EXPECT_EQ(LangFromLocale(DeviceLocale()), LangType::en);
    }
}

class LangMgrTest : public ::testing::Test {
  protected:
    // The override is static and outlives the scene, so without this it would decide the language
    // in the next test.
    void TearDown() override { LangMgr::SetOverride(""); }
    // A scene holding one LangMgr; its Inst runs CheckDeviceLang once.
    LangType StartWith(const char* lang) {
        // The variables hold only until this function returns, so Inst() has to be called in here
        // for the locale to be seen.
        LocaleEnv env(nullptr, nullptr, lang);
        scene_ = std::make_unique<Scene>("Main");
        scene_->MakeCurrent();
        scene_->Build([](Scene& s) { s.CreateNode("LangMgr")->AddComponent<LangMgr>(); });
        return LangMgr::Inst()->crntLang;
    }
    // Kept in the fixture so that the LangMgr lives on after StartWith returns; the next StartWith
    // replaces the scene and so gets a new LangMgr that chooses again.
    std::unique_ptr<Scene> scene_;
};

TEST_F(LangMgrTest, PicksTheLocaleOnceAndTheSettingOverridesIt) {
    {
        log::LogCapture cap;
        EXPECT_EQ(StartWith("zh_TW.UTF-8"), LangType::zhtw);
        EXPECT_FALSE(cap.ContainsPart("[テスト]"));
    }
    {
        // The locale has changed, but the same LangMgr is asked again and must stay with its first
        // choice, zhtw.
        LocaleEnv env(nullptr, nullptr, "ja_JP.UTF-8");
        LangMgr::Inst();  // once only
        EXPECT_EQ(LangMgr::Inst()->crntLang, LangType::zhtw);
    }
    LangMgr::SetOverride("ko");
    log::LogCapture cap;
    EXPECT_EQ(StartWith("ja_JP.UTF-8"), LangType::ko);
    EXPECT_EQ(cap.Count("[テスト] 言語設定を上書きしました : ko"), 1);
    EXPECT_EQ(LangMgr::Inst()->LangIndex(), LangType::ko);
}

TEST_F(LangMgrTest, AnUnknownSettingIsLoggedAndTheLocaleHolds) {
    log::LogCapture cap;
    LangMgr::SetOverride("klingon");
    // The complaint comes from SetOverride itself, before any scene is started.
    EXPECT_TRUE(cap.ContainsPart("Unknown language setting \"klingon\""));
    EXPECT_EQ(StartWith("ja_JP"), LangType::ja);
    EXPECT_FALSE(cap.ContainsPart("[テスト]"));
}

TEST(LangText, RowEntryOrTheKey) {
    log::LogCapture cap;
    EXPECT_EQ(LangText("UI_NotEnoughMoney", LangType::en, true), "Not enough money");
    EXPECT_EQ(LangText("UI_NotEnoughMoney", LangType::ko, true), "돈이 부족합니다");
    EXPECT_TRUE(cap.Lines().empty());

    // A missing text shows its key. The last argument only decides whether that is logged, as the
    // same call with false shows below.
    EXPECT_EQ(LangText("UI_NoSuchText", LangType::ja, true), "UI_NoSuchText");
    EXPECT_EQ(cap.Count("No Language data found : UI_NoSuchText"), 1);
    cap.Clear();
    EXPECT_EQ(LangText("UI_NoSuchText", LangType::ja, false), "UI_NoSuchText");
    EXPECT_TRUE(cap.Lines().empty());

    // A row with only two texts: the languages past its end show the key.
    MasterLangDBRow shortRow{"UI_Short", md::Texts{{"短い", "Short"}}};
    // The row holds Japanese and English only. English finds its entry; zhcn lies past the end and
    // must give the key and one line instead of reading outside the row.
    EXPECT_EQ(LangTextOf(&shortRow, "UI_Short", LangType::en, true), "Short");
    EXPECT_EQ(LangTextOf(&shortRow, "UI_Short", LangType::zhcn, true), "UI_Short");
    EXPECT_EQ(cap.Count("No Language data found : UI_Short"), 1);
}

TEST(ColorMgr, RarityColoursAndTexts) {
    ColorMgr c;
    struct Row {
        int rarity;
        gfx::Color color;
        std::string text;
    };
    // The tag holds the upper hex digit of each colour part: 57, 120, 168 is 39 78 A8 in hex and
    // goes with #37a. Rarities outside 0 to 5 give white and untagged text. The lowest int is
    // among them, written as a subtraction because 2147483648 does not fit an int.
    const std::vector<Row> rows = {
        {0, gfx::Color(207 / 255.0f, 198 / 255.0f, 184 / 255.0f), "<#ccb>Axe</color>"},
        {1, gfx::Color(112 / 255.0f, 169 / 255.0f, 51 / 255.0f), "<#7a3>Axe</color>"},
        {2, gfx::Color(57 / 255.0f, 120 / 255.0f, 168 / 255.0f), "<#37a>Axe</color>"},
        {3, gfx::Color(142 / 255.0f, 71 / 255.0f, 140 / 255.0f), "<#848>Axe</color>"},
        {4, gfx::Color(244 / 255.0f, 126 / 255.0f, 34 / 255.0f), "<#f72>Axe</color>"},
        {5, gfx::Color(230 / 255.0f, 72 / 255.0f, 46 / 255.0f), "<#E42>Axe</color>"},
        {6, gfx::Color::White(), "Axe"},
        {100, gfx::Color::White(), "Axe"},
        {-1, gfx::Color::White(), "Axe"},
        {-2147483647 - 1, gfx::Color::White(), "Axe"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(c.GetRarityColor(r.rarity), r.color) << r.rarity;
        EXPECT_EQ(c.GetRarityText("Axe", r.rarity), r.text) << r.rarity;
    }
    EXPECT_EQ(ColorMgr::ToMoneyColor("120"), "<#F4B42A>120</color>");
    EXPECT_EQ(ColorMgr::BLEED.ToRgba8(), 0xC21313FFu);
    EXPECT_EQ(ColorMgr::HEAL, c.rarityColor[1]);
    EXPECT_EQ(ColorMgr::POISON, ColorMgr::ABSORB);
}

}  // namespace
}  // namespace ad

namespace ad {
namespace {

TEST_F(LangMgrTest, LabelsTakeTheirTextOnceWhenMade) {
    // Set before StartWith, because the language is fixed when LangMgr is first asked for. The
    // Japanese locale then shows that the labels follow the setting.
    LangMgr::SetOverride("en");
    StartWith("ja_JP");
    log::LogCapture cap;
    Node* withText = nullptr;
    Node* bare = nullptr;
    scene_->Build([&](Scene& s) {
        withText = s.CreateNode("Label");
        // The text component is added before LocalizationTMP, which fills it when it is itself
        // added and so has to find it there.
        withText->AddComponent<ui::Text>();
        withText->AddComponent<LocalizationTMP>("UI_NotEnoughMoney");
        bare = s.CreateNode("Bare");
        bare->AddComponent<LocalizationTMP>("UI_NotEnoughMoney");
        Node* missing = s.CreateNode("Missing");
        missing->AddComponent<ui::Text>();
        missing->AddComponent<LocalizationTMP>("UI_NoSuchText");
    });
    EXPECT_EQ(withText->GetComponent<ui::Text>()->text(), "Not enough money");
    EXPECT_EQ(scene_->Find("Missing")->GetComponent<ui::Text>()->text(), "UI_NoSuchText");
    EXPECT_EQ(cap.Count("No Language data found : UI_NoSuchText"), 1);
    // Without a text component the label does nothing: it does not add one.
    EXPECT_EQ(bare->GetComponent<ui::Text>(), nullptr);
}

}  // namespace
}  // namespace ad
