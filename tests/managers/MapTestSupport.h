#pragma once
// The main scene with the map manager's screens, talk screen and game calls recorded.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ManagersTestSupport.h"
#include "managers/MapMgr.h"
#include "managers/MapPorts.h"

namespace ad::test {

// The loadout, inventory and run as the map calls them: "StartDngnByID d1_0", "CreateArm Arm2",
// "AddArmToInv Arm2", "UnlockArmSlot", ...
class RecordingMapGame : public IMapGame {
  public:
    std::vector<std::string> calls;
    bool notReady = false;

    bool BtlerIsNotReady() override {
        calls.push_back("BtlerIsNotReady");
        return notReady;
    }
    void StartDngnByID(const std::string& dngnID) override { calls.push_back("StartDngnByID " + dngnID); }
    std::shared_ptr<ArmAttr> CreateArm(const std::string& eqpID) override {
        calls.push_back("CreateArm " + eqpID);
        auto a = std::make_shared<ArmAttr>();
        a->id = eqpID;
        return a;
    }
    bool AddArmToInv(const std::shared_ptr<ArmAttr>& arm, bool withSave) override {
        calls.push_back("AddArmToInv " + arm->id + (withSave ? " save" : ""));
        return true;
    }
    std::shared_ptr<WpnAttr> AddWpnToInvByID(const std::string& eqpID, int lv, int rarity,
                                             bool withSave) override {
        calls.push_back("AddWpnToInvByID " + eqpID + " " + std::to_string(lv) + " " + std::to_string(rarity) +
                        (withSave ? " save" : ""));
        auto w = std::make_shared<WpnAttr>();
        w->id = eqpID;
        return w;
    }
    void UnlockArmSlot() override { calls.push_back("UnlockArmSlot"); }
    void UnlockShardSlot() override { calls.push_back("UnlockShardSlot"); }

    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call ? 1 : 0;
        return n;
    }
};

// A talk screen that also notes the map's unlocked area when each talk starts.
class NotingTalkScreen : public RecordingTalkScreen {
  public:
    std::function<void()> onInit;
    void InitTalk() override {
        RecordingTalkScreen::InitTalk();
        if (onInit) onInit();
    }
};

class MapTest : public ManagersTest {
  protected:
    // Boots with the recorders set on the map manager before the start-up runs. With
    // withGame false the game calls go to the scene's managers.
    void BootMap(bool withGame = true) {
        Boot({}, false);
        map = MapMgr::Inst();
        ASSERT_NE(map, nullptr);
        map->mapPnl = &screens;
        map->views = &screens;
        map->talkPnl = &talk;
        map->game = withGame ? &game : nullptr;
        scene->RunFrame();
    }

    MapInfo& At(const std::string& id) {
        MapInfo* m = map->GetMapInfo(id);
        EXPECT_NE(m, nullptr) << id;
        static MapInfo none;
        return m ? *m : none;
    }

    // Shows the node's page, as the player would before tapping it.
    void ShowPageOf(const MapInfo& m) { map->SetArea(m.area, false); }

    // Every node's status by key.
    std::map<std::string, MapStatus> Statuses() const {
        std::map<std::string, MapStatus> out;
        for (const MapInfo& m : map->mapInfos) out[m.id] = m.status;
        return out;
    }

    MapMgr* map = nullptr;
    RecordingMapScreens screens;
    NotingTalkScreen talk;
    RecordingMapGame game;
};

}  // namespace ad::test
