/*
 * Fills in the labels and button handlers of the town menu, the inn and the smith when each panel
 * starts. Only the inn's button leads to a game action, and a refused stay is shown to the player.
 */
#include "ui/shell/TownPnl.h"

#include "engine/core/Log.h"
#include "managers/PlayerActions.h"
#include "ui/kit/ActionRefusal.h"
#include "services/LangMgr.h"

namespace ad {

void TownPnl::Start() {
    for (TownBtn* b : townBtnList) {
        if (!b || !b->btn()) continue;
        // Copied, so the handler does not reach back into the button when it is pressed.
        const TownMenuType type = b->townMenuType;
        b->btn()->onClick.Subscribe([this, type] { TownBtnPressed(type); }).AddTo(lifetime());
    }
    if (raidBtn) raidBtn->onClick.Subscribe([] {}).AddTo(lifetime());
    InitTownBtns();
}

void TownPnl::InitTownBtns() {
    for (TownBtn* b : townBtnList) {
        if (!b || !b->townMenuTMP) continue;
        const std::string key = "Town_" + std::string(EnumName(b->townMenuType));
        LangMgr* lang = LangMgr::Inst();
        // The Inn button looks up Town_Inn; without a language manager the key itself is shown.
        b->townMenuTMP->SetText(lang ? lang->GetLang(key, true) : key);
    }
}

void InnPnl::OnStart() {
    innPrice = actions::kInnPrice;
    if (priceTMP) priceTMP->SetText(std::to_string(innPrice) + " G");
    if (innBtn) {
        innBtn->onClick
            .Subscribe([this] {
                log::Info("回復するはず");
                StayInn();
            })
            .AddTo(lifetime());
    }
}

void InnPnl::StayInn() {
    const ActionOutcome o = actions::StayInn();
    if (o.done())
        log::Info("success");
    else
        ShowRefusal(o);
}

void SmithPnl::OnStart() {
    if (smithBtn) smithBtn->onClick.Subscribe([] {}).AddTo(lifetime());
}

}  // namespace ad
