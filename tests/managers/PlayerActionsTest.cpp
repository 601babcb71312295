// The player's actions without any screen: what each refuses, what it pays and applies, what
// it saves; and, killed at every durable step of its save, that the next starts find the game
// as before the action or as after it, never between.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InvTestSupport.h"
#include "KillAtWritePoint.h"
#include "engine/core/Log.h"
#include "managers/DataMgr.h"
#include "managers/DngnMgr.h"
#include "managers/PlayerActions.h"
#include "services/FileMgr.h"
#include "services/UiLabels.h"

namespace ad {
namespace {

namespace fs = std::filesystem;
using test::InvTest;

// The fixture looks at a game in two ways. Probe() describes what the managers hold, and Disk()
// gives what the save files hold. A test needs both: an action could change memory without storing
// it, or leave the files half written while memory looks right.
class PlayerActionsTest : public InvTest {
  protected:
    // A booted game with money, stones, three free weapons (one with a mod, so breaking it
    // gives a shard) and the shop's lineup, all saved.
    void BootRich() {
        BootGame();
        DataMgr* data = DataMgr::Inst();
        data->moneyNum = 1'000'000;
        data->stoneNum = {500, 0};
        for (const char* id : {"Sword3", "Axe3", "Orb3"})
            inv->AddWpnToInv(Wpn(id, 3, {{"CritRateUp", 4}}), false);
        // The lineup is drawn before SaveAll(), so it belongs to the stored game that the later
        // boots load.
        inv->shop.CheckGTS();
        SaveAll();
    }
    static void SaveAll() {
        // Not GameClear: writing it at all says the game is cleared.
        for (SaveFileName c : EnumValues<SaveFileName>())
            if (c != SaveFileName::GameClear) SaveMgr::Inst()->Save(c, true);
    }
    // Takes the first weapon in list order that is neither worn nor a favourite, or null when
    // there is none. Nothing is remembered between calls: once an action has equipped, broken or
    // marked that weapon, the next call gives another one.
    std::shared_ptr<WpnAttr> FreeWpn() const {
        for (const auto& w : inv->wpnList)
            if (!w->isEqped() && !w->IsFav()) return w;
        return nullptr;
    }
    // The shop's first offer; the lineup is drawn when the shop is first looked at.
    std::shared_ptr<EqpAttr> Offer() {
        // front() on an empty list is undefined, so the lineup has to be drawn first.
        if (inv->shop.shopItemList.empty()) inv->shop.CheckGTS();
        return inv->shop.shopItemList.front();
    }
    // Breaks a free weapon only while no shard is owned. Later calls therefore return the first
    // shard again, which lets a case set a shard in its arrange step and remove the same one in
    // its act step.
    std::shared_ptr<ShardAttr> AShard() {
        if (inv->shardList.empty()) inv->DoBreakWpn(FreeWpn(), false, true);
        return inv->shardList.front();
    }
    // The game as the managers hold it, in the terms the actions change.
    std::string Probe() const {
        // The text is compared as a whole, so a new action's effect must show up here or the
        // checks that something changed will fail. Weapons read as id@pos: "Axe3@-1" is a free
        // Axe3, and a trailing * marks a favourite. Uids are kept out because they differ from one
        // start to the next.
        DataMgr* data = DataMgr::Inst();
        std::string s = "money " + std::to_string(data->moneyNum) + " stones " +
                        std::to_string(data->freeStone()) + "/" + std::to_string(data->paidStone()) + " lv " +
                        std::to_string(player->_player.status.crntLv) + " breaks " +
                        std::to_string(inv->breakCount);
        s += " wpns";
        for (const auto& w : inv->wpnList)
            s += " " + w->id + "@" + std::to_string(w->pos) + (w->IsFav() ? "*" : "");
        s += " arms";
        for (const auto& a : inv->armList)
            s += " " + a->id + ":" + std::to_string(a->lv) + "@" + std::to_string(a->pos);
        s += " shards";
        for (const auto& [k, v] : inv->shardDict) s += " " + k + "=" + std::to_string(v);
        s += " set " + std::to_string(player->setIndex) + ":";
        // Lists the ids of the current set only. A change to another set shows up once that set is
        // the current one.
        for (const auto& id : player->shardSet[static_cast<std::size_t>(player->setIndex)].shardIDs)
            s += id + ",";
        s += " stock";
        for (bool b : inv->shop.shopItemStockFlag) s += b ? "1" : "0";
        if (DngnMgr* d = DngnMgr::Inst()) s += d->gameClearFlag ? " cleared" : " not-cleared";
        return s;
    }
    // Every category file as stored, after a start has finished or dropped a cut unit; uids
    // are left out (each start and each copy draws new ones).
    std::map<std::string, nlohmann::json> Disk() const {
        {
            // The block ends this FileMgr's life before the files are read. Its Init may itself
            // finish or drop a cut unit, so calling Disk() can change the data directory.
            FileMgr start;
            start.Init<SaveFileName>();
        }
        std::map<std::string, nlohmann::json> out;
        for (SaveFileName c : EnumValues<SaveFileName>())
            out[EnumName(c)] = WithoutUids(ReadFile(EnumName(c)));
        return out;
    }
    // Works on its own copy, since j is passed by value, and goes down through nested objects and
    // arrays. For example {"uid": 7, "id": "Axe3"} becomes {"id": "Axe3"}.
    static nlohmann::json WithoutUids(nlohmann::json j) {
        if (j.is_object()) {
            j.erase("uid");
            for (auto& [k, v] : j.items()) v = WithoutUids(v);
        } else if (j.is_array()) {
            for (auto& v : j) v = WithoutUids(v);
        }
        return j;
    }
    void CopyData(const std::string& from, const std::string& to) const {
        // The target is emptied first: files that exist only there would otherwise survive the
        // copy, and fs::copy without an overwrite option fails on files already present.
        fs::remove_all(to);
        fs::copy(from, to, fs::copy_options::recursive);
    }
};

// ---- outcomes ----------------------------------------------------------------------------

TEST_F(PlayerActionsTest, ARefusedActionChangesAndSavesNothing) {
    BootRich();
    // The lambdas read inv and player when they are called, not when the table is built, so each
    // works on the game its own case has booted. The inn case is one coin short of the price,
    // which tests the exact limit.
    const struct {
        const char* what;
        std::function<void()> arrange;
        std::function<ActionOutcome()> act;
        ActionResult expected;
    } kCases[] = {
        {"level-up without money", [] { DataMgr::Inst()->moneyNum = 0; }, [] { return actions::LvUp(); },
         ActionResult::NotEnoughMoney},
        {"level-up at the top", [this] { player->_player.status.crntLv = PlayerAttr::PLAYER_MAX_LV; },
         [] { return actions::LvUp(); }, ActionResult::AtMax},
        {"arm upgrade without stones",
         [] {
             DataMgr::Inst()->stoneNum = {0, 0};
         },
         [this] { return actions::UpgradeArm(inv->armList.front()); }, ActionResult::NotEnoughStones},
        {"arm upgrade at the top", [this] { inv->armList.front()->lv = EqpAttr::EQP_MAX_LV; },
         [this] { return actions::UpgradeArm(inv->armList.front()); }, ActionResult::AtMax},
        {"upgrading a weapon",
         {},
         [this] { return actions::UpgradeArm(FreeWpn()); },
         ActionResult::Unavailable},
        {"buy without money",
         [this] {
             // The offer is looked at here, before the first probe, so that a lineup drawn by
             // Offer() is not taken for a change made by the refused purchase.
             DataMgr::Inst()->moneyNum = 0;
             Offer();
         },
         [this] { return actions::Buy(Offer()); }, ActionResult::NotEnoughMoney},
        {"buy a sold-out offer", [this] { Offer()->hasStock = false; },
         [this] { return actions::Buy(Offer()); }, ActionResult::Unavailable},
        {"inn without money", [] { DataMgr::Inst()->moneyNum = actions::kInnPrice - 1; },
         [] { return actions::StayInn(); }, ActionResult::NotEnoughMoney},
        {"clear a cleared game", [] { DngnMgr::Inst()->gameClearFlag = true; },
         [] { return actions::ClearGame(); }, ActionResult::Unavailable},
        {"unequip what is not worn",
         {},
         [this] { return actions::Unequip(FreeWpn()); },
         ActionResult::Unavailable},
        {"break nothing",
         {},
         [] { return static_cast<ActionOutcome>(actions::BreakWpn(nullptr)); },
         ActionResult::Unavailable},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        BootGame();  // the saved rich game, as it was
        if (c.arrange) c.arrange();
        // Taken after the arrange step, so the arranged shortage or level is part of the state
        // that must stay the same. That step is not saved, so the files still hold the rich game.
        const std::string before = Probe();
        const auto disk = Disk();
        // Capturing starts after the boot and the arrange step, so the log lines belong to the
        // action alone.
        log::LogCapture logs;
        const ActionOutcome o = c.act();
        EXPECT_EQ(o.result, c.expected);
        EXPECT_FALSE(o.done());
        EXPECT_EQ(o.paid, 0);
        EXPECT_EQ(Probe(), before);
        EXPECT_EQ(SavedCategories(logs), std::vector<std::string>{});
        EXPECT_TRUE(Disk() == disk) << "the save changed";
    }
}

TEST_F(PlayerActionsTest, EachActionPaysAppliesAndSavesItsCategoriesAsOneUnit) {
    BootRich();
    // Costs are read before any case runs, because a level-up or an arm upgrade can change the
    // next price.
    const int lvUpCost = player->GetLvUpCost();
    const int armCost = inv->armList.front()->GetUpgradeCost();
    const int price = Offer()->price;
    const struct {
        const char* what;
        std::function<ActionOutcome()> act;
        // Signed amounts: negative is paid, positive is received.
        int money, stones;               // the change
        std::vector<std::string> saved;  // in order
    } kCases[] = {
        {"level-up", [] { return actions::LvUp(); }, -lvUpCost, 0, {"Money", "PlayerLv"}},
        {"arm upgrade",
         [this] { return actions::UpgradeArm(inv->armList.front()); },
         0,
         -armCost,
         {"Stone", "ArmList"}},
        {"buy", [this] { return actions::Buy(Offer()); }, -price, 0, {"Money", "WpnList", "ShopStock"}},
        {"supply",
         [] { return static_cast<ActionOutcome>(actions::GiveSupply(220, 60)); },
         220,
         60,
         {"Money", "Stone"}},
        {"inn", [] { return actions::StayInn(); }, -actions::kInnPrice, 0, {"Money"}},
        {"break",
         [this] { return static_cast<ActionOutcome>(actions::BreakWpn(FreeWpn())); },
         0,
         0,
         {"Statistics", "ShardDict", "WpnList"}},
        {"clear", [] { return actions::ClearGame(); }, 0, 0, {"GameClear"}},
        {"favourite", [this] { return actions::ToggleFav(FreeWpn()); }, 0, 0, {"WpnList"}},
    };
    // Each case boots what the case before it has saved, so the effects add up and the order
    // matters. The clear case, for one, can succeed only once, as a cleared game refuses it.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        BootGame();
        Offer();  // the shop's lineup, drawn before the action
        DataMgr* data = DataMgr::Inst();
        const int money = data->moneyNum;
        const std::int64_t stones = data->StoneTotal();
        const std::string before = Probe();
        log::LogCapture logs;
        const ActionOutcome o = c.act();
        ASSERT_TRUE(o.done());
        EXPECT_TRUE(o.saved);
        // Only the negative changes count as paid. A level-up costing 200 has money -200 and
        // stones 0, which gives 200. The supply has +220 and +60, so both minimums are 0 and
        // nothing is paid.
        EXPECT_EQ(o.paid, -std::min(c.money, 0) - std::min(c.stones, 0));
        EXPECT_EQ(data->moneyNum - money, c.money);
        EXPECT_EQ(data->StoneTotal() - stones, c.stones);
        EXPECT_EQ(SavedCategories(logs), c.saved);
        // Joins the names as the log prints them, such as "Money,WpnList,ShopStock". One line with
        // all of them shows a single unit; separate saves would not produce it.
        std::string unit;
        for (const std::string& n : c.saved) unit += (unit.empty() ? "" : ",") + n;
        EXPECT_TRUE(logs.Contains("<color=green>SyncData :" + unit + "</color>")) << "not one unit: " << unit;
        // What the managers hold is what the next start reads.
        const std::string after = Probe();
        // Without this, an action that did nothing would pass the restart check below.
        EXPECT_NE(after, before);
        BootGame();
        EXPECT_EQ(Probe(), after);
    }
}

// ---- killed while saving -----------------------------------------------------------------

TEST_F(PlayerActionsTest, KilledAtEveryWritePointTheGameStartsAsBeforeOrAsAfter) {
    const struct {
        const char* what;
        std::function<void()> arrange;  // after the rich game loads, saved before the action
        std::function<void()> act;
    } kCases[] = {
        {"level-up", {}, [] { actions::LvUp(); }},
        {"arm upgrade", {}, [this] { actions::UpgradeArm(inv->armList.front()); }},
        {"break one", {}, [this] { actions::BreakWpn(FreeWpn()); }},
        {"bulk break", {}, [] { actions::BulkBreak(); }},
        {"buy", {}, [this] { actions::Buy(Offer()); }},
        {"supply", {}, [] { actions::GiveSupply(220, 60); }},
        {"inn", {}, [] { actions::StayInn(); }},
        {"game clear", {}, [] { actions::ClearGame(); }},
        {"equip", {}, [this] { actions::Equip(FreeWpn(), 1); }},
        {"unequip", {}, [this] { actions::Unequip(player->wpnSlot[0]); }},
        {"auto-equip", {}, [] { actions::AutoEquipWeapons(); }},
        {"set a shard", [this] { AShard(); }, [this] { actions::SetShard(AShard(), 0); }},
        {"remove a shard", [this] { actions::SetShard(AShard(), 0); },
         [this] { actions::RemoveShard(AShard()); }},
        {"next shard set", {}, [] { actions::ChangeShardSet(1); }},
        {"favourite", {}, [this] { actions::ToggleFav(FreeWpn()); }},
    };
    // Kept outside dataDir(), because start() deletes that directory before each copy.
    const std::string saved = (fs::path(dataDir()).parent_path().parent_path() / "saved").string();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dataDir());
        BootRich();
        if (c.arrange) c.arrange();
        // The arranged state has to be in the files too, since every run below starts from this
        // copy.
        SaveAll();
        CopyData(dataDir(), saved);
        // Before and after, as the managers hold them and as stored.
        auto start = [&](const std::string& from) {
            CopyData(from, dataDir());
            BootGame();
        };
        // The reference is read from a loaded game, as the later ones are, and not from the game
        // that was just arranged in memory.
        start(saved);
        const std::string before = Probe();
        const auto beforeDisk = Disk();
        // The write point is far beyond what an action reaches, so the action runs to its end and
        // gives the "after" reference.
        const test::Killed whole = test::RunKilledAt(1 << 30, c.act);
        ASSERT_FALSE(whole.killed || whole.failed);
        // Read before the next boot, so that it shows what the action's save left and nothing a
        // boot may write.
        const auto afterDisk = Disk();
        BootGame();
        const std::string after = Probe();
        ASSERT_NE(after, before) << "the action changed nothing";

        int points = 0;
        bool sawBefore = false, sawAfter = false;
        // The count has no fixed end. If an action has five write points, runs 1 to 5 are killed,
        // run 6 completes and ends the loop, and points is 5. New write points are covered without
        // a change here.
        for (int n = 1;; ++n) {
            SCOPED_TRACE("killed at write point " + std::to_string(n));
            start(saved);
            const test::Killed k = test::RunKilledAt(n, c.act);
            ASSERT_FALSE(k.failed);
            const auto disk = Disk();
            EXPECT_TRUE(disk == beforeDisk || disk == afterDisk) << "the save mixes before and after";
            // The second boot checks that the first one left a settled game: a state that turns
            // from before to after between two starts still passes each line, but a mixed one does
            // not.
            for (int again = 0; again < 2; ++again) {
                BootGame();
                const std::string now = Probe();
                EXPECT_TRUE(now == before || now == after) << now;
                (now == before ? sawBefore : sawAfter) = true;
            }
            if (!k.killed) break;
            points = n;
        }
        // At least one run must really have been killed, and both outcomes must occur. The uncut
        // last run can supply "after", so "before" has to come from a killed one.
        EXPECT_GT(points, 0);
        EXPECT_TRUE(sawBefore && sawAfter);
    }
    fs::remove_all(saved);
}

}  // namespace
}  // namespace ad
