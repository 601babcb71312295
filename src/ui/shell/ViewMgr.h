#pragma once
// The main view's shell and the player-feedback services every screen uses: toasts, the
// dungeon-name banner, the queued dialog with its one-shot end action, the full-screen
// fade, the menu badges and the footer tabs with their unlocking.
//
//   ViewMgr::Inst()->ShowMsgByLangID("UI_NotEnoughMoney");
//   ViewMgr::Inst()->ShowDialogByLangID("UI_ClearReward", "UI_ClearReward1");
//   ViewMgr::Inst()->DoFade([] { SwapScreens(); }, [] { Unlock(); });
//   ViewMgr::Inst()->ShowBadge(BadgeType::Shop);
//
// Screens that come later plug in through `hooks` (the shop, level-up, equipment and
// inventory tabs, the stone shop, the supply screen, closing the map when the credits end);
// an empty hook does nothing. The opening story goes to the map manager's story runner
// unless `hooks.startTalk` takes it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Widgets.h"
#include "managers/InvPorts.h"
#include "managers/MapPorts.h"
#include "managers/ViewPorts.h"
#include "toolkit/Fade.h"
#include "toolkit/MsgPnl.h"
#include "toolkit/Singleton.h"
#include "toolkit/UiKit.h"
#include "ui/shell/CreditPnl.h"
#include "ui/shell/DialogPnl.h"
#include "ui/shell/FooterBtn.h"
#include "ui/shell/SettingsPnl.h"
#include "ui/talk/Talk.h"

namespace ad {

class TalkPnl;

// Also the map's views (fade, badges, footer), the talk screen's host (the welcome dialog
// and the credits) and the badges of the loadout and the inventory.
class ViewMgr : public Singleton<ViewMgr>,
                public IViewMgr,
                public IMapViews,
                public ITalkHost,
                public IBadgeViews {
  public:
    struct Hooks {
        // Footer tabs (the screens of the shop, level-up, equipment and inventory).
        std::function<void()> openShop, openLvUp, openEqp, openInv;
        std::function<void()> openStoneShop;  // the currency counters
        std::function<void()> openSupply;     // the supply button
        // The story of that index (the opening is 0); empty: the map manager's story runner.
        std::function<void(int)> startTalk;
        std::function<void()> hideMapPnl;  // at once, when the credits end
        // The map's new-gear panel and free-slot choice.
        std::function<void(const std::shared_ptr<EqpAttr>&)> showNewGear;
        std::function<void(std::function<void(int)>)> setSlotSelPnl;
    };
    // Stand-ins for the map's progress; empty: the map manager's.
    struct MapView {
        std::function<int()> unlockedArea;
        std::function<bool(const std::string&)> isCleared;
    };

    DialogPnl* dialogPnl = nullptr;
    MsgPnl* msgPnl = nullptr;
    MsgPnl* dngnNameMsgPnl = nullptr;
    CreditPnl* creditPnl = nullptr;
    SettingsPnl* settingsPnl = nullptr;
    TalkPnl* talkPnl = nullptr;
    float fadeDuration = 0.4f;
    float waitTime = 1.0f;
    Fade* fade = nullptr;
    float dngnNamelifeTime = 2.0f;
    std::vector<FooterBtn*> footerBtnList;
    ui::Button* cogBtn = nullptr;
    ui::Button* supplyBtn = nullptr;
    std::vector<ui::Button*> currencyView;
    std::vector<AnimatorSync*> badges;
    bool AllFooterIsUnlocked = false;
    Node* loadingPnl = nullptr;

    Hooks hooks;
    MapView mapView;

    // --- feedback --------------------------------------------------------------------
    void ShowMsg(const std::string& msg) override;
    void ShowMsgByLangID(std::string_view langID) override;
    void ShowDngnName(const std::string& msg);
    void ShowDialog(const std::string& title, const std::string& msg) override;
    void ShowDialogByLangID(std::string_view titleLangID, std::string_view msgLangID) override;
    void DoFade(std::function<void()> callback, std::function<void()> lateCallback);
    void DoFade(std::function<void()> onMid) override { DoFade(std::move(onMid), {}); }
    void ShowBadge(BadgeType type) override;
    void HideBadge(BadgeType type) override;
    void ShowNewGear(const std::shared_ptr<EqpAttr>& eqp) override;
    void SetSlotSelPnl(std::function<void(int)> onSelect) override;
    void SyncBadges(float time);
    void ShowSupplyBtn();
    void HideSupplyBtn();
    void ShowLoading(bool show);

    // --- shell -----------------------------------------------------------------------
    // Start-up, after the saves and the dungeon list: footer bindings and unlocks, the
    // opening story on a new game.
    void OnLoad() override;
    void CheckAndUnlockFooter() override;
    void OnReturnToBase();
    void OnBackFromCredit();
    void OnFooterBtn(FooterBtn* btn);

    // --- the talk screen's host --------------------------------------------------------
    bool CheckMapIsCleared(std::string_view mapID) override { return MapIsCleared(std::string(mapID)); }
    void ShowCredit() override;

    // The map node that unlocks a tab; empty for tabs no node unlocks.
    static std::string_view FooterUnlockNode(FooterType type);

  protected:
    void Start() override;
    void Update() override;

  private:
    int UnlockedArea() const;
    bool MapIsCleared(const std::string& mapID) const;
    static std::string Lang(std::string_view id);
    static void PlayMenuOpen();
};

}  // namespace ad
