#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "model/Offer.h"

namespace ad {
namespace {

TEST(Offer, SetOfferCopiesTheRow) {
    Offer o;
    o.SetOffer("A2", 1);
    EXPECT_TRUE(o.isSet);
    EXPECT_EQ(o.offerName, "A2");
    EXPECT_EQ(o.offerIndex, 2);
    EXPECT_EQ(o.clientIndex, 0);
    EXPECT_EQ(o.sprID, 0);
    EXPECT_EQ(o.unlockClient, 1);
    EXPECT_EQ(o.title, "件名なし");
    EXPECT_EQ(o.body, "カエル2");
    EXPECT_EQ(o.dngnID, "dngn2");
    EXPECT_EQ(o.offerType, OfferType::Person);
    EXPECT_EQ(o.exStats, (std::vector<int>{400, 0, 0, 0, 0, 0}));
    EXPECT_EQ(o.rewardMoney, 1000);
    EXPECT_EQ(o.rewardItem, (std::vector<std::string>{"Arm9002"}));

    Offer h;
    h.SetOffer("H9", 0);
    EXPECT_EQ(h.clientIndex, 7);
    EXPECT_EQ(h.dngnID, "dngn9");
    EXPECT_EQ(h.offerType, OfferType::Monster);
    EXPECT_EQ(h.rewardMoney, 10500);
    EXPECT_TRUE(h.rewardItem.empty());
}

TEST(Offer, TextsFollowTheLanguage) {
    Offer ja, en;
    ja.SetOffer("A1", 0);
    en.SetOffer("A1", 1);
    EXPECT_EQ(
        ja.body,
        "無事に戻ってきたな\nもう次の仕事がきてるから\nもたもたしてないでさっさといけ\nその調子でがんばれよ");
    EXPECT_EQ(en.body, "無事に戻ってきたな\nもう次の仕事がきてるから\nこの調子でがんばれよ");
    EXPECT_EQ(ja.title, "仕事の依頼 II");
}

TEST(Offer, UnknownIdLogsAndLeavesTheOfferUnset) {
    for (const char* id : {"a0", "A10", "I0", ""}) {
        log::LogCapture cap;
        Offer o;
        o.SetOffer(id, 0);
        EXPECT_TRUE(cap.Contains(std::string("offerID:") + id + " not found.")) << id;
        EXPECT_FALSE(o.isSet);
        EXPECT_TRUE(o.offerName.empty());
        EXPECT_TRUE(o.dngnID.empty());
    }
    // A filled offer keeps its contents.
    Offer o;
    o.SetOffer("B3", 0);
    o.SetOffer("Z9", 0);
    EXPECT_TRUE(o.isSet);
    EXPECT_EQ(o.offerName, "B3");
}

TEST(Offer, RewardStr) {
    const std::map<std::string, std::string> names = {{"Sword0", "<sprite=88>Blade"},
                                                      {"Arm0", "<sprite=87>Hero"}};
    const Offer::EqpNameWithIconFn lookup = [&](const std::string& id) -> std::optional<std::string> {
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
        EXPECT_EQ(o.GetRewardStr(lookup), c.expected);
    }
    Offer a5;
    a5.SetOffer("A5", 0);
    EXPECT_EQ(a5.GetRewardStr(lookup), "<sprite=24> 1500 ");  // its item "Arm9003" has no row
}

}  // namespace
}  // namespace ad
