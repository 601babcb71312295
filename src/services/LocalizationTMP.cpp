/*
 * Sets the label's text once on waking; without a language manager it looks the key up in English.
 */
#include "services/LocalizationTMP.h"

#include "engine/ui/Widgets.h"
#include "services/LangMgr.h"

namespace ad {

void LocalizationTMP::Awake() {
    auto* text = GetComponent<ui::Text>();
    if (!text) return;
    LangMgr* lang = LangMgr::Inst();
    text->SetText(lang ? lang->GetLang(langID, true) : LangText(langID, LangType::en, true));
}

}  // namespace ad
