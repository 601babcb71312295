#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "ItemTestSupport.h"
#include "model/PlayerRules.h"

namespace ad {
namespace {

using testing_items::ItemTest;

class PlayerRulesTest : public ItemTest {};

TEST_F(PlayerRulesTest, LevelUpCostAndSupplyAmountsByLevel) {
    struct Case {
        int lv, cost, money, stones;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    for (const Case& c : {Case{1, 200, 220, 60}, Case{2, 400, 440, 60}, Case{3, 600, 660, 61},
                          Case{10, 2000, 2200, 63}, Case{99999, 19999800, 21999780, 33393},
                          // Past the int range the price holds at the maximum.
                          Case{kMax / 100, kMax, kMax, kMax / 100 / 3 + 60}}) {
        SCOPED_TRACE(c.lv);
        EXPECT_EQ(rules::CalcLvUpCost(c.lv), c.cost);
        EXPECT_EQ(rules::CalcSupplyMoney(c.lv), c.money);
        EXPECT_EQ(rules::CalcSupplyStone(c.lv), c.stones);
    }
}

// An arm of a set power; the rest from its row.
struct PowArm : ArmAttr {
    void SetPow(int p) { pow = p; }
};

// pow 100, spd 2.0, weapon dmg 40, coefficient 4: 4 x 100 x 40 x 0.01 / 2 = 80; an arm that
// does not master the weapon's kind counts it at 0.75.
TEST_F(PlayerRulesTest, DamagePerSecondFollowsTheFormulaAndTheMastery) {
    PowArm arm;
    arm.id = "Arm0";  // masters swords
    arm.Restore();
    arm.SetPow(100);
    arm.spd = 2.0f;
    WpnAttr sword, axe;
    sword.id = "Sword3";
    sword.Restore();
    sword.dmg = 40;
    axe.id = "Axe3";
    axe.Restore();
    axe.dmg = 40;
    const ModDict noShards;
    struct Case {
        const WpnAttr* wpn;
        const ModDict* shards;
        float coef;
        int dps;
    };
    for (const Case& c : {Case{&sword, &noShards, 4.0f, 80}, Case{&axe, &noShards, 4.0f, 60},
                          Case{&axe, nullptr, 4.0f, 80}, Case{&sword, nullptr, 2.0f, 40}}) {
        SCOPED_TRACE(c.wpn->id + " " + std::to_string(c.coef));
        EXPECT_EQ(rules::CalcDPS(arm, *c.wpn, c.coef, c.shards), c.dps);
    }
    arm.spd = 0.0f;  // a speed of 0 would divide by it
    EXPECT_EQ(rules::CalcDPS(arm, sword, 4.0f, nullptr), 0);
}

}  // namespace
}  // namespace ad
