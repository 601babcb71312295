/*
 * Checks the dungeon, map, dialog, shop and sign records and the text helpers against expected
 * values. Dungeon and map records are filled from an id by SetAttr, SetInfo or Restore, while the
 * random plans run on small hand-made dungeons and are judged by bounds over many runs. Global
 * mods reach the dungeon code through a hook that the fixture installs. That hook, the current
 * language and the global random generator are shared state, so tests set what they depend on
 * before the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "ItemTestSupport.h"
#include "masterdata/MasterStoryDB.h"
#include "model/Dialog.h"
#include "model/DisplayRecords.h"
#include "model/DngnAttr.h"
#include "model/MapInfo.h"
#include "model/ModelHooks.h"
#include "model/Texts.h"

namespace ad {
namespace {

using testing_items::ItemTest;
using testing_items::kEnglish;

// Tests that need item data or the mod hook use this fixture; the dialog, shop and FillAround
// tests are plain TESTs and run without it.
class RecordsTest : public ItemTest {
  protected:
    // The party's global mods as the loadout would answer them.
    void SetGlobalMods(std::map<ModType, int> mods) {
        // Kept in a member because the hook below reads the map at the time of the call. Calling
        // SetGlobalMods again replaces the whole set, so mods from an earlier case do not add up.
        globalMods = std::move(mods);
        // The lambda holds this, so it must not be called once the fixture is gone. A type missing
        // from the map answers nullopt, which keeps "no such mod" apart from a mod of value 0.
        Hooks().globalModValue = [this](ModType t) -> std::optional<int> {
            auto it = globalMods.find(t);
            if (it == globalMods.end()) return std::nullopt;
            return it->second;
        };
    }
    // Builds a dungeon without a table row, setting just the three fields the random plans are
    // tested with. The defaults mean Beast at 100 and no drop rate.
    static DngnAttr Dngn(int size, std::vector<float> presence = {100, 0, 0}, int dropRate = 0) {
        DngnAttr d;
        d.size = size;
        d.presenceRate = std::move(presence);
        d.dropRate = dropRate;
        return d;
    }
    std::map<ModType, int> globalMods;
};

TEST_F(RecordsTest, DngnRestoreFromTheRow) {
    DngnAttr d;
    d.SetAttr("d1_5");
    ASSERT_TRUE(d.isSet);
    EXPECT_EQ(d.dngnID, "d1_5");
    EXPECT_TRUE(d.dngnName.empty());
    EXPECT_EQ(d.area, 1);
    EXPECT_EQ(d.index, 5);
    EXPECT_EQ(d.size, 10);
    EXPECT_EQ(d.sprID, 1);
    EXPECT_EQ(d.enmLv, 6);
    EXPECT_EQ(d.enmIDList, (std::vector<std::string>{"enm1_0", "enm1_1", "enm1_2", "enm1_3"}));
    EXPECT_EQ(d.bossID, "enm1_10");
    EXPECT_EQ(d.bossSecondID, "enm1_10");
    EXPECT_EQ(d.bossType, PresenceType::Beast);
    EXPECT_EQ(d.enmExtraStats, (std::array<int, 3>{0, 24, 12}));
    EXPECT_EQ(d.bossExtraStats, (std::array<int, 3>{360, 0, 0}));
    EXPECT_EQ(d.presenceRate, (std::vector<float>{100, 0, 0}));
    EXPECT_EQ(d.dropRate, 0);
    EXPECT_EQ(d.rewardMoney, 500);
    EXPECT_EQ(d.rewardList, std::vector<std::string>{"Spear0"});
    EXPECT_FALSE(d.hasRisk);
    EXPECT_TRUE(d.taskRisks.empty());

    DngnAttr task;
    task.SetAttr("zd101_0");
    EXPECT_EQ(task.dngnName, "Layer I");
    EXPECT_EQ(task.taskReturns, (std::vector<std::string>{"Next", "zArm0", "zArm8", "zArm16", "zArm24"}));
    EXPECT_EQ(task.presenceRate, (std::vector<float>{93, 5, 2}));
    EXPECT_TRUE(task.taskRisks.empty());  // set by a task run, not by the row

    // The capture has to exist before SetAttr runs, since the message is logged during that call.
    log::LogCapture cap;
    DngnAttr none;
    none.SetAttr("d99_0");
    EXPECT_FALSE(none.isSet);
    EXPECT_TRUE(cap.Contains("dngnID:d99_0 not found."));
}

// Predicts the count by replaying the generator: a copy of the global state makes the same first
// draw that GetOwnedEnemyList is expected to make.
TEST_F(RecordsTest, OwnedStepsAreThreeToSevenDistinctSteps) {
    const DngnAttr d = Dngn(10);
    std::set<std::size_t> counts;
    std::set<int> stepsSeen;
    for (int run = 0; run < 300; ++run) {
        Random expected = Random::Global();
        // The upper bound is exclusive, so Range(3, 8) gives 3 to 7.
        const int n = expected.Range(3, 8);
        std::vector<int> owned = d.GetOwnedEnemyList();
        // Equal states prove that the call took exactly the one count draw from the global
        // generator. An extra draw there would shift every later random result of the game.
        EXPECT_EQ(Random::Global().GetState(), expected.GetState());  // the shuffle uses no game draws
        ASSERT_EQ(owned.size(), static_cast<std::size_t>(n));
        std::set<int> distinct(owned.begin(), owned.end());
        EXPECT_EQ(distinct.size(), owned.size());
        for (int s : owned) {
            EXPECT_GE(s, 1);
            EXPECT_LE(s, 10);
        }
        counts.insert(owned.size());
        stepsSeen.insert(owned.begin(), owned.end());
    }
    // With 300 runs, missing one of the five counts or one of the ten steps by chance is
    // practically impossible, so a gap points to a wrong range.
    EXPECT_EQ(counts, (std::set<std::size_t>{3, 4, 5, 6, 7}));
    EXPECT_EQ(stepsSeen.size(), 10u);
    // Fewer steps than the drawn count: every step, once.
    std::vector<int> small = Dngn(2).GetOwnedEnemyList();
    // Sorted first because the steps come back shuffled. The drawn count is at least 3 here, so a
    // dungeon of size 2 shows that it is cut to the size.
    std::sort(small.begin(), small.end());
    EXPECT_EQ(small, (std::vector<int>{1, 2}));
}

TEST_F(RecordsTest, DropStepsAreTheFirstSuccessfulOwnedSteps) {
    // Deliberately out of order, so that the prefix check below would notice drops that were
    // sorted or picked from the middle.
    const std::vector<int> owned = {7, 2, 9, 4, 1};
    struct Case {
        const char* what;
        int dropRate;
        int itemDropUp;  // 0: no mod
        int minK, maxK;
    };
    const Case cases[] = {
        {"rate 0: one drop four times in five", 0, 0, 0, 1},
        {"rate 100: every owned step", 100, 0, 5, 5},
        {"the party's ItemDropUp adds", 0, 100, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An itemDropUp of 0 becomes an empty map, so the hook answers nullopt for that case and
        // not a mod of 0.
        SetGlobalMods(c.itemDropUp ? std::map<ModType, int>{{ModType::ItemDropUp, c.itemDropUp}}
                                   : std::map<ModType, int>{});
        const DngnAttr d = Dngn(10, {100, 0, 0}, c.dropRate);
        int ones = 0;
        for (int i = 0; i < 1000; ++i) {
            std::vector<int> drops = d.GetDropEnemyList(owned);
            // These size checks must come before std::equal, which reads as many elements of owned
            // as there are drops and would run past its end if there were more than five.
            ASSERT_GE(static_cast<int>(drops.size()), c.minK);
            ASSERT_LE(static_cast<int>(drops.size()), c.maxK);
            EXPECT_TRUE(std::equal(drops.begin(), drops.end(), owned.begin()));
            ones += drops.size() == 1 ? 1 : 0;
        }
        // Four in five of 1000 runs is 800. The spread is about 12.6, so the limits of 740 and 860
        // lie more than four spreads away and a chance failure is rare.
        if (c.dropRate == 0 && c.itemDropUp == 0) {
            EXPECT_GT(ones, 740);
            EXPECT_LT(ones, 860);
        }
    }
    SetGlobalMods({});
    // Even a sure drop needs an owned step: no owned steps, no drops. GetDropCount takes no such
    // list and answers 10 for the same size and rate.
    EXPECT_TRUE(Dngn(10, {100, 0, 0}, 100).GetDropEnemyList({}).empty());
    EXPECT_EQ(Dngn(10, {100, 0, 0}, 100).GetDropCount(), 10);
}

// The weights are read from the log because the returned plan shows just the outcome of the draw.
// Order is Beast, Phantom, Shadow. Beast is what the other two leave of 100, not its own rate less
// the mods: in the last case Shadow becomes 20 + 20 = 40, and Beast 100 - 50 - 40 = 10, where 50 -
// 20 would give 30. When the others pass 100, as 70 + 40 does, Beast stops at 0.
TEST_F(RecordsTest, PresencePlanWeights) {
    struct Case {
        std::vector<float> rate;
        std::map<ModType, int> mods;
        const char* log;
    };
    const Case cases[] = {
        {{95, 5, 0}, {{ModType::PhantomRateUp, 3}}, "modPresenceRate:92:8:0"},
        {{100, 0, 0}, {}, "modPresenceRate:100:0:0"},
        {{90, 6, 4}, {{ModType::ShadowRateUp, 2}, {ModType::PhantomRateUp, 1}}, "modPresenceRate:87:7:6"},
        {{0, 70, 40}, {}, "modPresenceRate:0:70:40"},
        {{50, 50, 20}, {{ModType::ShadowRateUp, 20}}, "modPresenceRate:10:50:40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        SetGlobalMods(c.mods);
        log::LogCapture cap;
        Dngn(10, c.rate).GetPresenceIndexList();
        EXPECT_TRUE(cap.Contains(c.log));
    }
}

// A plan has one entry per step, 0 for nothing special and 1 or 2 for the special kinds.
TEST_F(RecordsTest, PresencePlanMarksAtMostOneStep) {
    SetGlobalMods({});
    // Always Beast: nothing planned.
    for (int i = 0; i < 100; ++i) {
        std::vector<int> plan = Dngn(10, {100, 0, 0}).GetPresenceIndexList();
        EXPECT_EQ(plan, std::vector<int>(10, 0));
    }
    // Never Beast: exactly one step, Phantom or Shadow.
    std::set<int> kinds;
    for (int i = 0; i < 300; ++i) {
        std::vector<int> plan = Dngn(10, {0, 50, 50}).GetPresenceIndexList();
        ASSERT_EQ(plan.size(), 10u);
        // Nine zeros out of ten entries means one marked step, even though Beast has no weight at
        // all: the weights decide on the dungeon as a whole, not step by step.
        EXPECT_EQ(std::count(plan.begin(), plan.end(), 0), 9);
        for (int p : plan)
            if (p) kinds.insert(p);
    }
    EXPECT_EQ(kinds, (std::set<int>{1, 2}));
    // With no steps there is nowhere to put the mark, so a certain Phantom still gives an empty
    // plan.
    EXPECT_TRUE(Dngn(0, {0, 100, 0}).GetPresenceIndexList().empty());
}

TEST_F(RecordsTest, MapStageNodes) {
    struct Case {
        const char* id;
        const char* name;
        int sprID;
        MapStatus status;
    };
    // SetInfo also gives the starting status: the first stage is Open, the later ones Hide. The
    // boss stage differs by its sprite, 31 and not 30.
    const Case cases[] = {
        {"m1_0", "Stage 1", 30, MapStatus::Open},
        {"m1_4", "Stage 5", 30, MapStatus::Hide},
        {"m1_5", "Stage 6", 31, MapStatus::Hide},  // a dungeon with a boss
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MapInfo m;
        m.SetInfo(c.id);
        EXPECT_EQ(m.GetMapID(), c.id);
        EXPECT_EQ(m.mapType, MapType::Stage);
        EXPECT_EQ(m.status, c.status);
        EXPECT_EQ(m.name, c.name);
        EXPECT_TRUE(m.des.empty());
        EXPECT_EQ(m.sprID, c.sprID);
        EXPECT_EQ(m.area, 1);
    }
    MapInfo m;
    m.SetInfo("m1_4");
    EXPECT_EQ(m.val, "d1_4");
    EXPECT_EQ(m.index, 4);
    // A node can lead to more than one next node; here the path forks to m1_5 and m1_9.
    EXPECT_EQ(m.nextMapIDs, (std::vector<std::string>{"m1_5", "m1_9"}));
}

TEST_F(RecordsTest, MapRestoreKeepsTheSavedStatus) {
    MapInfo m;
    m.id = "m1_7";  // as loaded: key and status only
    m.status = MapStatus::Clear;
    // Restore fills in what the table row knows and must leave status alone, or loading a save
    // would lose the player's progress. SetInfo, in contrast, sets the status as well.
    m.Restore();
    EXPECT_EQ(m.status, MapStatus::Clear);
    EXPECT_EQ(m.mapType, MapType::Arm);
    EXPECT_EQ(m.name, "Delivery 1");
    EXPECT_EQ(m.val, "Arm2");
    EXPECT_EQ(m.sprID, 35);
    EXPECT_TRUE(m.isCleared());
    // A cleared node can still be entered, so isInteractable is wider than isOpen.
    EXPECT_TRUE(m.isInteractable());
    EXPECT_FALSE(m.isOpen());

    MapInfo area;
    area.SetInfo("m0_1");
    EXPECT_EQ(area.mapType, MapType::Area);
    EXPECT_EQ(area.name, "Ardan Forest");
    EXPECT_EQ(area.status, MapStatus::Clear);
}

TEST_F(RecordsTest, MapStoryNodesTakeTheSceneLabelAndTitle) {
    try {
        // Probes the table first: if Get throws, the test is skipped and not failed, since the
        // texts to compare with cannot be read.
        MasterStoryDBData::Get("st_1_0");
    } catch (const std::exception& e) {
        GTEST_SKIP() << "story table not available: " << e.what();
    }
    MapInfo m;
    log::LogCapture cap;
    m.SetInfo("m1_6");
    EXPECT_EQ(m.mapType, MapType::Story);
    EXPECT_EQ(m.val, "1");
    const MasterStoryDBRow* label = MasterStoryDBData::Get("st_1_0");
    const MasterStoryDBRow* title = MasterStoryDBData::Get("st_1_1");
    // Both rows are needed. Row 0 of the scene gives the node's name and row 1 its description;
    // with either one absent, the log message is expected instead.
    if (label && title) {
        EXPECT_EQ(m.name, label->_talk.At(kEnglish));  // "Conversation" when written
        EXPECT_EQ(m.des, title->_talk.At(kEnglish));
        EXPECT_FALSE(m.name.empty());
        EXPECT_TRUE(cap.Lines().empty());
    } else {
        // Without the scene's rows the node keeps the map row's own texts.
        EXPECT_TRUE(cap.Contains("Area 1 のストーリーのLabelとTitleが取得できません"));
    }
}

TEST_F(RecordsTest, MapNodeWithoutRow) {
    log::LogCapture cap;
    MapInfo m;
    m.id = "m26_13";  // named by m26_12, no row
    m.status = MapStatus::Open;
    m.Restore();
    EXPECT_TRUE(cap.Contains("id not found : m26_13"));
    // A node without a row is reported but not reset: the loaded status survives, and the type
    // stays None.
    EXPECT_EQ(m.status, MapStatus::Open);
    EXPECT_EQ(m.mapType, MapType::None);
}

TEST_F(RecordsTest, MapStatusChanges) {
    MapInfo m;
    m.SetInfo("m1_1");
    // m1_1 starts hidden, which is the one state in this test that cannot be entered.
    EXPECT_FALSE(m.isInteractable());
    m.DoOpen();
    EXPECT_TRUE(m.isOpen());
    EXPECT_TRUE(m.isInteractable());
    m.DoClear();
    EXPECT_TRUE(m.isCleared());
    EXPECT_FALSE(m.isOpen());
}

// Each language places the stage's number as it counts: no space in Japanese, "第…关" in Chinese.
TEST_F(RecordsTest, StageNameInEveryLanguage) {
    const std::pair<int, const char*> cases[] = {
        {0, "ステージ1"}, {1, "Stage 1"}, {2, "第1关"}, {3, "第1關"}, {4, "스테이지 1"}};
    for (const auto& [lang, name] : cases) {
        texts::SetCrntLang(lang);
        MapInfo m;
        m.SetInfo("m1_0");
        EXPECT_EQ(m.name, name) << lang;
    }
    // The current language is global, so the Korean of the last case must not leak into tests that
    // expect English names.
    texts::SetCrntLang(1);
}

// A label or mark around a value: only the form's own words are dimmed, however the language
// places them, and a Korean particle after the value is picked for it.
TEST(TextsTest, FillAroundDimsOnlyTheFormsOwnWords) {
    struct Case {
        int lang;
        const char* form;
        const char* value;
        const char* want;
    };
    // The Korean object particle follows the last sound of the value: 을 after a consonant, as in
    // 주작, and 를 after a vowel, as in 도끼. GP1048 takes 을 because its final 8 is read 팔, which ends
    // in a consonant.
    const Case cases[] = {
        {0, "スキル\u3000{0}", "火炎斬り", "<#7D7071>スキル\u3000</color>火炎斬り"},
        {0, "上位{0}", "スザク", "<#7D7071>上位</color>スザク"},
        {1, "High-Grade {0}", "Vermilion", "<#7D7071>High-Grade </color>Vermilion"},
        {4, "{0}을(를) 얻음", "주작", "주작<#7D7071>을 얻음</color>"},
        {4, "{0}을(를) 얻음", "나무 도끼", "나무 도끼<#7D7071>를 얻음</color>"},
        {4, "{0}을(를) 얻음", "GP1048", "GP1048<#7D7071>을 얻음</color>"},
        {1, "Skill", "Flame Slash", "Skill"},  // a form without a value is left as it is
    };
    for (const Case& c : cases) {
        texts::SetCrntLang(c.lang);
        EXPECT_EQ(texts::FillAround(c.form, c.value, "#7D7071"), c.want) << c.form << " " << c.value;
    }
    texts::SetCrntLang(0);
}

TEST(DialogTest, Fields) {
    Dialog d("Title", "Body");
    EXPECT_EQ(d.title, "Title");
    EXPECT_EQ(d.msg, "Body");
    EXPECT_FALSE(d.HasReward());
    EXPECT_FALSE(d.isEventOnly);
    d.SetReward(0, 3);
    // A first argument of 0 still counts as a reward.
    EXPECT_TRUE(d.HasReward());
    d.SetDialog("T2", "M2");
    EXPECT_EQ(d.title, "T2");
}

TEST(DisplayRecordsTest, ShopInfoAndSignTexts) {
    // Empty texts keep their line breaks, so the price stays on the third line.
    const struct {
        ShopInfo si;
        const char* des;
    } shops[] = {
        {{"Wooden sword", "A plain blade", 1200, "Sword0"},
         "Wooden sword\nA plain blade\n<style=yellow>1200 G</style>"},
        {{"", "", 0, ""}, "\n\n<style=yellow>0 G</style>"},
    };
    for (const auto& c : shops) EXPECT_EQ(c.si.GetDes(), c.des);

    // The sprite number is signID + 80: 7 gives 87, and -80 gives 0.
    const struct {
        int signID;
        const char* des;
    } signs[] = {{0, "<sprite=80>"}, {7, "<sprite=87>"}, {-80, "<sprite=0>"}};
    for (const auto& c : signs) {
        SignAttr sign{c.signID};
        EXPECT_EQ(sign.GetDes(), c.des);
        SignAttr copy = sign.Clone();
        copy.signID += 1;
        EXPECT_EQ(sign.signID, c.signID);  // the copy is its own
    }
    // The branching records only hold what they are given.
    const Room room{"enm1_0", {"d1_1", 2}, {"d1_2", 5}};
    // Room is filled by position, so the second pair, {"d1_2", 5}, lands in Rbranch.
    EXPECT_EQ(room.Rbranch.pos, 5);
}

// Input the helpers cannot use comes back readable: a rarity of 6 or -1 leaves the text
// uncoloured, a placeholder with a format or without a value stays as written, and an unknown key
// is returned itself, with a log line.
TEST_F(RecordsTest, TextHelpers) {
    EXPECT_EQ(texts::GetRarityText("Axe", 2), "<#37a>Axe</color>");
    EXPECT_EQ(texts::GetRarityText("Axe", 5), "<#E42>Axe</color>");
    EXPECT_EQ(texts::GetRarityText("Axe", 6), "Axe");
    EXPECT_EQ(texts::GetRarityText("Axe", -1), "Axe");
    EXPECT_EQ(texts::Fill("{0} {1:N0} {0}", {"a", "b"}), "a {1:N0} a");
    EXPECT_EQ(texts::Fill("{1}{0}{2}", {"x", "y"}), "yx{2}");
    log::LogCapture cap;
    EXPECT_EQ(texts::GetLang("UI_Base"), "Base");
    EXPECT_EQ(texts::GetLang("NoSuchKey"), "NoSuchKey");
    EXPECT_TRUE(cap.Contains("No Language data found : NoSuchKey"));
}

}  // namespace
}  // namespace ad
