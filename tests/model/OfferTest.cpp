/*
 * Checks how an Offer fills itself from an id and a language number, and how it reacts to an id it
 * cannot find. The tests build fresh offers, call SetOffer and compare the fields; the failure
 * test also captures the log.
 */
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

    // The letter sets the client, counted from A as 0, so H gives 7.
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
    // Near misses on purpose: a lower-case letter, two digits, the letter after H, and no id.
    // Offer and capture are new in every round, so nothing left by an earlier id can satisfy a
    // check.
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

}  // namespace
}  // namespace ad
