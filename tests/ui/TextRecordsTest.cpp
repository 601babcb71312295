// The texts of the small records the screens write: a price line, a sign, an offer's reward.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ui/kit/TextRecords.h"

namespace ad {
namespace {

TEST(DisplayRecordsTest, ShopInfoAndSignTexts) {
    const struct {
        ShopInfo si;
        const char* des;
    } shops[] = {
        {{"Wooden sword", "A plain blade", 1200, "Sword0"},
         "Wooden sword\nA plain blade\n<style=yellow>1200 G</style>"},
        {{"", "", 0, ""}, "\n\n<style=yellow>0 G</style>"},
    };
    for (const auto& c : shops) EXPECT_EQ(c.si.GetDes(), c.des);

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
}

TEST(Offer, RewardStr) {
    const std::map<std::string, std::string> names = {{"Sword0", "<sprite=88>Blade"},
                                                      {"Arm0", "<sprite=87>Hero"}};
    const EqpNameWithIconFn lookup = [&](const std::string& id) -> std::optional<std::string> {
        auto it = names.find(id);
        if (it == names.end()) return std::nullopt;
        return it->second;
    };
    struct Case {
        int money;
        std::vector<std::string> items;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {1000, {}, "<sprite=24> 1000 "},                            // the space after the money stays
        {12345, {"Sword0"}, "<sprite=24> 12345 <sprite=88>Blade"},  // no group separators
        {5, {"Sword0", "Arm0"}, "<sprite=24> 5 <sprite=88>Blade <sprite=87>Hero"},
        {5, {"Arm9002"}, "<sprite=24> 5 "},  // unknown first item adds nothing
        {5,
         {"Sword0", "Arm9002", "Arm0"},
         "<sprite=24> 5 <sprite=88>Blade  <sprite=87>Hero"},  // its space stays
    };
    for (const auto& c : cases) {
        Offer o;
        o.rewardMoney = c.money;
        o.rewardItem = c.items;
        EXPECT_EQ(GetRewardStr(o, lookup), c.expected);
    }
    Offer a5;
    a5.SetOffer("A5", 0);
    EXPECT_EQ(GetRewardStr(a5, lookup), "<sprite=24> 1500 ");  // its item "Arm9003" has no row
}

}  // namespace
}  // namespace ad
