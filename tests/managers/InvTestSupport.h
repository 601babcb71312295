/*
 * Turns calls on the loadout, inventory and shop screens into plain strings that a test can
 * compare in order. BootGame empties the recorders, hangs them on PlayerMgr and InvMgr while the
 * scene is still being built, then refreshes the manager pointers. The recorders belong to the
 * fixture and the managers are handed their addresses, so the scene has to go first, which the
 * base TearDown sees to. The static helpers make gear to feed in and boil results down to lists of
 * strings.
 */
#pragma once
// The loadout, inventory and shop tests: the main scene of ManagersTestSupport.h with
// recording screens on the loadout and the inventory, and small item helpers.
#include <memory>
#include <string>
#include <vector>

#include "ManagersTestSupport.h"
#include "managers/InvMgr.h"
#include "managers/InvPorts.h"
#include "managers/MapMgr.h"
#include "managers/PlayerMgr.h"
#include "managers/SaveMgr.h"
#include "model/Texts.h"

namespace ad::test {

// Writes down each call as "<Op> <args>".
struct RecordingLoadoutScreens : ILoadoutScreens, IBadgeViews {
    std::vector<std::string> calls;
    void UpdateEqpBtns() override { calls.push_back("UpdateEqpBtns"); }
    void ShowBadge(BadgeType b) override { calls.push_back("ShowBadge " + std::string(EnumName(b))); }
    void HideBadge(BadgeType b) override { calls.push_back("HideBadge " + std::string(EnumName(b))); }
};

struct RecordingInvScreens : IInvScreens, IBadgeViews, IShopScreen {
    // One list serves all three interfaces, so the order of calls across them can be checked too.
    std::vector<std::string> calls;
    void CreateInfoNotif(const std::string& text) override { calls.push_back("CreateInfoNotif " + text); }
    void ShowBreakNotif(const ShardAttr& shard, ShardResult result) override {
        calls.push_back("ShowBreakNotif " + shard.mod.modID + " " + std::to_string(shard.mod.val) + " " +
                        std::string(EnumName(result)));
    }
    void OpenShop() override { calls.push_back("OpenShop"); }
    void ShowBadge(BadgeType b) override { calls.push_back("ShowBadge " + std::string(EnumName(b))); }
};

class InvTest : public ManagersTest {
  protected:
    void SetUp() override {
        ManagersTest::SetUp();
        texts::SetCrntLang(1);
    }
    void TearDown() override {
        // The language outlives the fixture, so it goes back to 0 here; otherwise the next test in
        // the process would start in language 1.
        texts::SetCrntLang(0);
        ManagersTest::TearDown();
    }
    // Boots (or restarts) the game with the recording screens set before the first frame.
    void BootGame(const Extra& extra = {}) {
        // Assigning a fresh value empties the list and keeps the object's address, so a restart
        // does not begin with the calls of the run before.
        loadout = {};
        invScreens = {};
        Boot([&](Scene& s, Node* mgrs) {
            PlayerMgr::Inst()->screens = &loadout;
            PlayerMgr::Inst()->badges = &loadout;
            InvMgr::Inst()->screens = &invScreens;
            InvMgr::Inst()->shop.badges = &invScreens;
            InvMgr::Inst()->shop.screen = &invScreens;
            // Runs last, so a test's own set-up can replace the ports set above.
            if (extra) extra(s, mgrs);
        });
        // Boot destroys the previous scene, so manager pointers from an earlier boot are dead and
        // have to be fetched again.
        inv = InvMgr::Inst();
        player = PlayerMgr::Inst();
        map = MapMgr::Inst();
    }
    // A weapon with exactly these mods (no random draws).
    static std::shared_ptr<WpnAttr> Wpn(const std::string& id, int lv,
                                        const std::vector<std::pair<std::string, int>>& mods) {
        auto w = std::make_shared<WpnAttr>();
        w->id = id;
        w->lv = lv;
        for (const auto& [key, val] : mods) {
            ModAttr m;
            m.SetMod(key, val);
            w->modList.push_back(m);
        }
        // Restore never meets an empty list here: one HitUp mod holds the place while it runs,
        // then the list is overwritten with nothing.
        if (mods.empty()) {
            ModAttr m;
            m.SetMod("HitUp", 1);
            w->modList.push_back(m);
            w->Restore();
            w->OverwriteModList({});
        } else {
            w->Restore();
        }
        return w;
    }
    static std::shared_ptr<ArmAttr> Arm(const std::string& id, int lv = 1) {
        auto a = std::make_shared<ArmAttr>();
        a->id = id;
        a->lv = lv;
        a->Restore();
        return a;
    }
    static std::vector<std::string> Ids(const auto& list) {
        std::vector<std::string> ids;
        // An empty slot becomes "-", so positions in the result still match the slots.
        for (const auto& e : list) ids.push_back(e ? e->id : std::string("-"));
        return ids;
    }
    // The categories written by "SaveData" log lines, in order.
    static std::vector<std::string> SavedCategories(const log::LogCapture& logs) {
        std::vector<std::string> got;
        for (const log::Line& l : logs.Lines()) {
            const std::string tag = "<color=green>SaveData fileName:";
            if (l.text.rfind(tag, 0) != 0) continue;
            const std::string rest = l.text.substr(tag.size());
            const std::string name = rest.substr(0, rest.find(' '));
            // Only neighbouring repeats merge: Map, Map, Inv, Map gives Map, Inv, Map.
            if (got.empty() || got.back() != name) got.push_back(name);
        }
        return got;
    }

    RecordingLoadoutScreens loadout;
    RecordingInvScreens invScreens;
    InvMgr* inv = nullptr;
    PlayerMgr* player = nullptr;
    MapMgr* map = nullptr;
};

}  // namespace ad::test
