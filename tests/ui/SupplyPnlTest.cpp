// The supply gift in the whole main scene, paid by the simulated network's rewarded ad.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "managers/DataMgr.h"
#include "monetization/AdMgr.h"
#include "monetization/AdOverlay.h"
#include "ui/battle/ResultPnl.h"
#include "ui/store/SupplyPnl.h"

namespace {

using namespace ad;

// Each test boots the scene from a save file with a chosen level, opens the offer through the view
// model's hook, and steps time with RunFor so that the ad can load, count down and close.
class SupplyTest : public ad::test::ShellTest {
  protected:
    void BootAtLevel(int lv) {
        std::filesystem::create_directories(storage::DataRoot() + "/DATA");
        // Written before Boot so that the level is in place when the managers start. The temporary
        // stream closes at the end of this statement, so the file is complete by then; level 10
        // gives {"PLAYER_LV":10}.
        std::ofstream(storage::DataRoot() + "/DATA/PlayerLv.json") << "{\"PLAYER_LV\":" << lv << "}";
        Boot([](Scene& s) { ad::test::AddGameManagers(s); });
        RunFor(1.5);  // the first rewarded ad loads
    }
    SupplyPnl* Pnl() const { return scene->FindObjectOfType<SupplyPnl>(true); }
    AdOverlay* Overlay() const { return scene->FindObjectOfType<AdOverlay>(true); }
};

// The expected amounts are strings because they are compared with the text on screen, thousands
// separators included.
struct LevelCase {
    int lv;
    const char* money;
    const char* stones;
};

TEST_F(SupplyTest, TheOfferGrowsWithTheLevel) {
    // The money is 220 times the level in all three cases: 5 gives 1,100 and 10 gives 2,200. The
    // stones grow far more slowly.
    const LevelCase cases[] = {{1, "220", "60"}, {5, "1,100", "61"}, {10, "2,200", "63"}};
    for (const LevelCase& c : cases) {
        // Boots anew for each case; opening the save for writing truncates it, so the previous
        // level is gone.
        BootAtLevel(c.lv);
        vm->hooks.openSupply();
        RunFor(0.5);
        EXPECT_EQ(TextAt("Main/Canvas/SupplyPnl/Bg/_bg/Money/resultTMP"), c.money) << c.lv;
        EXPECT_EQ(TextAt("Main/Canvas/SupplyPnl/Bg/_bg/Stone/resultTMP"), c.stones) << c.lv;
    }
}

TEST_F(SupplyTest, AWatchedAdPaysOnceAsFreeStonesAndTakesTheButton) {
    BootAtLevel(10);
    vm->hooks.openSupply();
    RunFor(0.5);
    // Stops here if no ad has loaded, since the click and the overlay below depend on one.
    ASSERT_TRUE(RewardAdMgr::Inst()->IsReady());
    Find("Main/Canvas/SupplyPnl/Bg/_bg/WatchAdBtn")->GetComponent<ui::Button>()->Click();
    RunFor(0.1);
    ASSERT_TRUE(Overlay()->showing());
    // With the 0.1 s above, the ad has been up for about 5.1 s; the skip test closes it after 2 s,
    // so the countdown must end between the two.
    RunFor(5.0);
    Overlay()->Close();  // after the countdown: watched
    RunFor(0.5);
    DataMgr* data = DataMgr::Inst();
    EXPECT_EQ(data->moneyNum, 2200);
    EXPECT_EQ(data->freeStone(), 63);
    // The stones must land in the free balance only, kept apart from the paid one.
    EXPECT_EQ(data->paidStone(), 0);
    EXPECT_TRUE(Active("Main/Canvas/SupplyPnl/Bg/_result"));
    EXPECT_FALSE(Active("Main/Canvas/SupplyPnl/Bg/_bg"));
    EXPECT_EQ(TextAt("Main/Canvas/SupplyPnl/Bg/_result/Money/resultTMP"), "2,200");
    EXPECT_FALSE(Active("Main/Canvas/SupplyBtn"));
    // A second reward in the same opening pays nothing more.
    Pnl()->OnReward();
    EXPECT_EQ(data->moneyNum, 2200);
    EXPECT_EQ(data->freeStone(), 63);
    // The next opening pays again.
    vm->hooks.openSupply();
    // Calls the reward directly, without an ad: opening the panel is what allows another payment,
    // so 2200 + 2200 = 4400.
    Pnl()->OnReward();
    EXPECT_EQ(data->moneyNum, 4400);
}

TEST_F(SupplyTest, ASkippedAdPaysNothingAndKeepsTheOffer) {
    BootAtLevel(1);
    vm->hooks.openSupply();
    RunFor(0.5);
    Find("Main/Canvas/SupplyPnl/Bg/_bg/WatchAdBtn")->GetComponent<ui::Button>()->Click();
    RunFor(2.0);
    Overlay()->Close();  // before the countdown: skipped
    RunFor(0.5);
    EXPECT_EQ(DataMgr::Inst()->moneyNum, 0);
    EXPECT_TRUE(Active("Main/Canvas/SupplyPnl/Bg/_bg"));
    // The button stays, unlike after a paid reward, so the player can try again.
    EXPECT_TRUE(Active("Main/Canvas/SupplyBtn"));
    EXPECT_FALSE(RewardAdMgr::Inst()->IsReady()) << "the skipped ad is spent";
    RunFor(1.5);
    EXPECT_TRUE(RewardAdMgr::Inst()->IsReady()) << "the next one loaded";
}

TEST_F(SupplyTest, TheResultScreenAsksTheRewardedAd) {
    BootAtLevel(1);
    auto* result = scene->FindObjectOfType<ResultPnl>(true);
    // The hook must be bound before the next line calls it.
    ASSERT_TRUE(result->rewardAdIsReady);
    EXPECT_TRUE(result->rewardAdIsReady());
    // Shown through the manager, not the result panel, so the changed answer below proves that the
    // hook asks for the current state each time.
    AdMgr::Inst()->ShowRewardAd({});
    EXPECT_FALSE(result->rewardAdIsReady()) << "shown, no longer ready";
}

}  // namespace
