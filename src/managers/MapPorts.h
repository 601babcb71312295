#pragma once
// What the map manager asks of the screens and of the other managers. The UI layer sets an
// implementation on the map manager (MapMgr::mapPnl, talkPnl, views, game); without one the
// screens' calls do nothing and the game calls go to the managers of the scene.
//
//   MapMgr::Inst()->mapPnl = &mapScreen;   // the map screen of the UI layer
//   MapMgr::Inst()->talkPnl = &talkScreen; // the talk player
//
// Tests record the calls (the Recording* stand-ins below).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "model/EqpAttr.h"
#include "model/MapInfo.h"
#include "toolkit/UiKit.h"

namespace ad {

// The talk screen's looks, in the talk screen's own order (Normal, Sepia, Cinematic).
AD_ENUM(TalkScreenMode, Normal, Sepia, Cinematic)

// The map screen (MapPnl and its area pages). The manager changes its own state first
// (crntArea, crntInfo) and then asks the screen to draw.
class IMapPnl {
  public:
    virtual ~IMapPnl() = default;
    // Binds every page's node buttons to the nodes (once, at load).
    virtual void InitMapBtns() {}
    // Draws page areaID (title, arrows within 1..unlockedArea, hidden enter and access
    // buttons, the page's node buttons). MapMgr has already set crntArea and crntInfo.
    virtual void SetArea(int /*areaID*/, bool /*keepCrntInfo*/) {}
    // The selected node's name and description boxes.
    virtual void UpdateDesTMP() {}
    // The cursor of page area's panel moves to the button of info.
    virtual void MoveCursor(int /*area*/, const MapInfo& /*info*/) {}
    // Page area's panel makes the button of info its current button (programmatic selection).
    virtual void SetCrntBtn(int /*area*/, const MapInfo& /*info*/) {}
    virtual void SetEnterBtn(bool /*isShown*/) {}
    virtual void SetAccessBtn(bool /*isShown*/) {}
    // Redraws the node buttons of the page shown.
    virtual void UpdateCrntArea() {}
    // Opens the map screen; onHide runs when it hides.
    virtual void SetMap(std::function<void()> /*onHide*/) {}
};

// The talk player, queued step by step, then opened by SetTalkMode(mode, true).
class ITalkScreen {
  public:
    virtual ~ITalkScreen() = default;
    virtual void InitTalk() = 0;
    // A spoken line.
    virtual void SetTalk(int talkerID, const std::string& text) = 0;
    virtual void SetTalker(int talkerID, int pos, bool isVisible) = 0;
    virtual void ChangeTalker(int talkerID, int pos, bool isVisible) = 0;
    virtual void ShowItem(int itemID, bool isVisible) = 0;
    virtual void SetFlash(bool isVisible) = 0;
    virtual void SetBlink(int pos) = 0;
    virtual void SetCharWhiteout(int pos) = 0;
    virtual void SetCharDisappear(int pos, bool isImmediate) = 0;
    virtual void SetWelcome() = 0;
    virtual void SetCredit() = 0;
    virtual void SetTitle(const std::string& label, const std::string& title) = 0;
    virtual void SetTalkMode(TalkScreenMode mode, bool withShow) = 0;
};

// The view manager's parts the map uses beyond IViewMgr, and the two panels a reward opens.
class IMapViews {
  public:
    virtual ~IMapViews() = default;
    // ViewMgr.DoFade: covers the screen, runs onMid once covered, uncovers.
    virtual void DoFade(std::function<void()> onMid) {
        if (onMid) onMid();
    }
    virtual void ShowBadge(BadgeType) {}
    virtual void CheckAndUnlockFooter() {}
    // NewGearPnl.SetPnl: shows a new arm or weapon.
    virtual void ShowNewGear(const std::shared_ptr<EqpAttr>&) {}
    // SlotSelPnl.SetPnl: the slot choice of a FreeSlot node; onSelect gets the choice.
    virtual void SetSlotSelPnl(std::function<void(int)> /*onSelect*/) {}
};

// What the map asks of the loadout, the inventory and the dungeon run.
class IMapGame {
  public:
    virtual ~IMapGame() = default;
    // PlayerMgr.BtlerIsNotReady: no weapon in any position.
    virtual bool BtlerIsNotReady() = 0;
    // DngnMgr.StartDngnByID: a normal run of the dungeon.
    virtual void StartDngnByID(const std::string& dngnID) = 0;
    // InvMgr.CreateArm (level 1, new, unequipped); none without a row.
    virtual std::shared_ptr<ArmAttr> CreateArm(const std::string& eqpID) = 0;
    virtual bool AddArmToInv(const std::shared_ptr<ArmAttr>& arm, bool withSave) = 0;
    // InvMgr.AddWpnToInvByID; none without a row.
    virtual std::shared_ptr<WpnAttr> AddWpnToInvByID(const std::string& eqpID, int lv, int rarity,
                                                     bool withSave) = 0;
    // PlayerMgr.UnlockArmSlot / UnlockShardSlot: recount the capacities and announce them.
    virtual void UnlockArmSlot() = 0;
    virtual void UnlockShardSlot() = 0;
};

// The game calls through the managers of the current scene.
IMapGame& SceneMapGame();

// ---- recording stand-ins (tests, headless tools) -------------------------------------------

// Writes every call down: "InitTalk", "SetTalk 1 <text>", "SetTalker 1 0 true", ...
class RecordingTalkScreen : public ITalkScreen {
  public:
    std::vector<std::string> calls;

    void InitTalk() override { calls.push_back("InitTalk"); }
    void SetTalk(int talkerID, const std::string& text) override {
        calls.push_back("SetTalk " + std::to_string(talkerID) + " " + text);
    }
    void SetTalker(int talkerID, int pos, bool isVisible) override {
        calls.push_back("SetTalker " + Nums(talkerID, pos, isVisible));
    }
    void ChangeTalker(int talkerID, int pos, bool isVisible) override {
        calls.push_back("ChangeTalker " + Nums(talkerID, pos, isVisible));
    }
    void ShowItem(int itemID, bool isVisible) override {
        calls.push_back("ShowItem " + std::to_string(itemID) + " " + Bool(isVisible));
    }
    void SetFlash(bool isVisible) override { calls.push_back("SetFlash " + Bool(isVisible)); }
    void SetBlink(int pos) override { calls.push_back("SetBlink " + std::to_string(pos)); }
    void SetCharWhiteout(int pos) override { calls.push_back("SetCharWhiteout " + std::to_string(pos)); }
    void SetCharDisappear(int pos, bool isImmediate) override {
        calls.push_back("SetCharDisappear " + std::to_string(pos) + " " + Bool(isImmediate));
    }
    void SetWelcome() override { calls.push_back("SetWelcome"); }
    void SetCredit() override { calls.push_back("SetCredit"); }
    void SetTitle(const std::string& label, const std::string& title) override {
        calls.push_back("SetTitle " + label + " | " + title);
    }
    void SetTalkMode(TalkScreenMode mode, bool withShow) override {
        calls.push_back("SetTalkMode " + EnumName(mode) + " " + Bool(withShow));
    }

  private:
    static std::string Bool(bool b) { return b ? "true" : "false"; }
    static std::string Nums(int a, int b, bool c) {
        return std::to_string(a) + " " + std::to_string(b) + " " + Bool(c);
    }
};

// The map screen's and the views' calls, in one list: "SetArea 2 false", "MoveCursor 1 m1_0",
// "SetEnterBtn true", "DoFade", "ShowBadge Eqp", "ShowNewGear Arm2", ...
class RecordingMapScreens : public IMapPnl, public IMapViews {
  public:
    std::vector<std::string> calls;
    // DoFade runs its mid-point at once unless false (then it is kept in pendingFade).
    bool fadeRunsAtOnce = true;
    std::function<void()> pendingFade;
    std::function<void()> mapOnHide;
    std::function<void(int)> slotOnSelect;

    void InitMapBtns() override { calls.push_back("InitMapBtns"); }
    void SetArea(int areaID, bool keep) override {
        calls.push_back("SetArea " + std::to_string(areaID) + (keep ? " true" : " false"));
    }
    void UpdateDesTMP() override { calls.push_back("UpdateDesTMP"); }
    void MoveCursor(int area, const MapInfo& info) override {
        calls.push_back("MoveCursor " + std::to_string(area) + " " + info.id);
    }
    void SetCrntBtn(int area, const MapInfo& info) override {
        calls.push_back("SetCrntBtn " + std::to_string(area) + " " + info.id);
    }
    void SetEnterBtn(bool shown) override {
        calls.push_back(std::string("SetEnterBtn ") + (shown ? "true" : "false"));
    }
    void SetAccessBtn(bool shown) override {
        calls.push_back(std::string("SetAccessBtn ") + (shown ? "true" : "false"));
    }
    void UpdateCrntArea() override { calls.push_back("UpdateCrntArea"); }
    void SetMap(std::function<void()> onHide) override {
        calls.push_back("SetMap");
        mapOnHide = std::move(onHide);
    }
    void DoFade(std::function<void()> onMid) override {
        calls.push_back("DoFade");
        if (fadeRunsAtOnce) {
            if (onMid) onMid();
        } else {
            pendingFade = std::move(onMid);
        }
    }
    void ShowBadge(BadgeType b) override { calls.push_back("ShowBadge " + EnumName(b)); }
    void CheckAndUnlockFooter() override { calls.push_back("CheckAndUnlockFooter"); }
    void ShowNewGear(const std::shared_ptr<EqpAttr>& eqp) override {
        calls.push_back("ShowNewGear " + (eqp ? eqp->id : std::string("none")));
    }
    void SetSlotSelPnl(std::function<void(int)> onSelect) override {
        calls.push_back("SetSlotSelPnl");
        slotOnSelect = std::move(onSelect);
    }
};

}  // namespace ad
