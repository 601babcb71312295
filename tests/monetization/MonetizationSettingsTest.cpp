// The ads' and the store's section of the settings file.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "monetization/MonetizationSettings.h"

namespace {

using ad::MonetizationSettings;

// These values are the fallback that the wrong-type cases further down compare against, so a
// changed default has to be changed in their log texts too.
TEST(MonetizationSettings, DefaultsAreTestModeWithIdsNamedForWhatTheyStandFor) {
    const MonetizationSettings s;
    EXPECT_TRUE(s.adTestMode);
    EXPECT_EQ(s.adTestDevices.size(), 4u);
    // InUse takes the test-mode flag: true gives the test id and false the production one. Both
    // expected ids are the Android ones, while the iOS id is read straight from its field.
    EXPECT_EQ(s.bannerAd.InUse(true), "autodelve-banner-android-test");
    EXPECT_EQ(s.bannerAd.InUse(false), "autodelve-banner-android-production");
    EXPECT_EQ(s.appOpenAd.iosTest, "autodelve-app-open-ios-test");
    // The array counts from 0 and the tiers from 1, so index 5 is the sixth and last pack.
    EXPECT_EQ(s.stonePackProductIds[5], "autodelve.stonepack.tier6");
    EXPECT_EQ(s.adSim.failFirstLoads, 0);
    EXPECT_EQ(s.adSim.outcome, ad::AdShowOutcome::Player);
    EXPECT_FALSE(s.storeInitFails);
}

// Test mode, fill, latency, outcome and store start are given values other than their defaults, so
// a key that the reader skipped would fail its check here instead of passing by chance.
TEST(MonetizationSettings, ReadsEveryKeyAndLeavesTheEnginesAlone) {
    ad::log::LogCapture logs;
    const MonetizationSettings s = MonetizationSettings::FromJson(R"({
      "timeServer": {"host": "time.example"}, "language": "ko",
      "ads": {"testMode": false, "testDevices": ["d1", "d2"],
              "banner": {"androidProduction": "bp", "iosProduction": "bi", "androidTest": "bt", "iosTest": "bit"},
              "interstitial": {"androidTest": "it"}, "rewarded": {"androidProduction": "rp"},
              "appOpen": {"iosProduction": "ai"},
              "simulator": {"fill": 3, "loadLatency": 0.25, "outcome": "failToShow", "countdown": 0}},
      "products": {"stonePack1": "p1", "stonePack6": "p6", "stonePack2Price": "¥300", "storeInit": "fails"}})",
                                                                  "s.json");
    // The time server and the language belong to other readers of the same file. An empty log
    // shows that keys foreign to this section are passed over without a warning.
    EXPECT_TRUE(logs.Lines().empty());
    EXPECT_FALSE(s.adTestMode);
    EXPECT_EQ(s.adTestDevices, (std::vector<std::string>{"d1", "d2"}));
    EXPECT_EQ(s.bannerAd.iosTest, "bit");
    EXPECT_EQ(s.bannerAd.InUse(false), "bp");
    EXPECT_EQ(s.interstitialAd.androidTest, "it");
    // The interstitial object names its Android test id and nothing else. The production id beside
    // it must keep its default, so an object is merged field by field and does not replace the
    // whole ad unit.
    EXPECT_EQ(s.interstitialAd.androidProduction,
              MonetizationSettings::DefaultAdUnit("interstitial").androidProduction);
    EXPECT_EQ(s.rewardedAd.androidProduction, "rp");
    EXPECT_EQ(s.appOpenAd.iosProduction, "ai");
    EXPECT_EQ(s.adSim.failFirstLoads, 3);
    EXPECT_EQ(s.adSim.loadLatency, 0.25);
    EXPECT_EQ(s.adSim.outcome, ad::AdShowOutcome::FailToShow);
    EXPECT_EQ(s.adSim.countdown, 0.0);
    EXPECT_EQ(s.stonePackProductIds[0], "p1");
    // Pack 2 has a price in the JSON but no product id, and pack 1 the other way round. Id and
    // price are read independently: the id at index 1 stays at tier2 while its price becomes ¥300,
    // and the price at index 0 stays at $1.99.
    EXPECT_EQ(s.stonePackProductIds[1], "autodelve.stonepack.tier2");
    EXPECT_EQ(s.stonePackProductIds[5], "p6");
    EXPECT_EQ(s.stonePackPrices[1], "¥300");
    EXPECT_EQ(s.stonePackPrices[0], "$1.99");
    EXPECT_TRUE(s.storeInitFails);
    // The word "never" is stored as -1, the value that makes the simulated network refuse all its
    // loads. A negative number written in the file is not a way to get there: -2 is refused in the
    // cases below.
    EXPECT_EQ(MonetizationSettings::FromJson(R"({"ads": {"simulator": {"fill": "never"}}})", "s")
                  .adSim.failFirstLoads,
              -1);
}

// The line is the whole text of the log entry, including the file name handed to FromJson, so
// rewording a message means changing it here as well.
struct WrongTypeCase {
    const char* json;
    const char* line;
};

TEST(MonetizationSettings, WrongTypeKeepsThatKeysDefaultWithOneLine) {
    // An object of the wrong type gives one line for itself and none for the keys it should hold.
    // The two cases of a repeated product id reset all six ids: with x, y and x on packs 1, 4 and
    // 6, even the unique y is dropped. Pack 2 clashes with an id that pack 1 has only by default,
    // so the ids are compared after the defaults are in.
    const WrongTypeCase cases[] = {
        {R"({"ads": {"testMode": "yes"}})",
         R"([Settings] s.json: "ads.testMode" is not true or false, using the default true)"},
        {R"({"ads": {"testDevices": ["a", 2]}})",
         R"([Settings] s.json: "ads.testDevices" is not a list of strings, using the default list)"},
        {R"({"ads": {"banner": ["x"]}})",
         R"([Settings] s.json: "ads.banner" is not an object, using the defaults for it)"},
        {R"({"ads": {"rewarded": {"androidTest": null}}})",
         R"([Settings] s.json: "ads.rewarded.androidTest" is not a string, using the default "autodelve-rewarded-android-test")"},
        {R"({"ads": {"simulator": {"fill": -2}}})",
         R"([Settings] s.json: "ads.simulator.fill" is not "always", "never" or a count of failures, using the default 0)"},
        {R"({"ads": {"simulator": {"loadLatency": "1"}}})",
         R"([Settings] s.json: "ads.simulator.loadLatency" is not a number from 0 to 3600, using the default 1)"},
        {R"({"ads": {"simulator": {"outcome": "maybe"}}})",
         R"([Settings] s.json: "ads.simulator.outcome" is not "player", "watched", "skipped" or "failToShow", using the default "player")"},
        {R"({"products": {"stonePack3": 3}})",
         R"([Settings] s.json: "products.stonePack3" is not a string, using the default "autodelve.stonepack.tier3")"},
        {R"({"products": {"storeInit": true}})",
         R"([Settings] s.json: "products.storeInit" is not "succeeds" or "fails", using the default "succeeds")"},
        {R"({"products": []})",
         R"([Settings] s.json: "products" is not an object, using the defaults for it)"},
        // Purchases are credited by product id: one id on two packs pays one for the other.
        {R"({"products": {"stonePack2": "autodelve.stonepack.tier1"}})",
         R"([Settings] s.json: "products.stonePack2" names the product of "products.stonePack1" ("autodelve.stonepack.tier1"), using the default product ids of every pack)"},
        {R"({"products": {"stonePack1": "x", "stonePack4": "y", "stonePack6": "x"}})",
         R"([Settings] s.json: "products.stonePack6" names the product of "products.stonePack1" ("x"), using the default product ids of every pack)"},
    };
    const MonetizationSettings d;
    for (const WrongTypeCase& c : cases) {
        ad::log::LogCapture logs;
        const MonetizationSettings s = MonetizationSettings::FromJson(c.json, "s.json");
        // The next line reads the first entry, so an empty log has to end the test here.
        ASSERT_EQ(logs.Lines().size(), 1u) << c.json;
        EXPECT_EQ(logs.Lines()[0].text, c.line);
        // The fields are compared whichever key was wrong, which also shows that one bad value
        // does not disturb its neighbours.
        EXPECT_EQ(s.adTestMode, d.adTestMode);
        EXPECT_EQ(s.adTestDevices, d.adTestDevices);
        EXPECT_EQ(s.rewardedAd.androidTest, d.rewardedAd.androidTest);
        EXPECT_EQ(s.adSim.failFirstLoads, d.adSim.failFirstLoads);
        EXPECT_EQ(s.stonePackProductIds, d.stonePackProductIds);
        EXPECT_EQ(s.storeInitFails, d.storeInitFails);
    }
}

}  // namespace

namespace {

// This ties the example file to the defaults in code: a default changed in one place and not in
// the other fails here. Since a value of the wrong type logs a line, the empty log also shows that
// the reader accepts what the example holds.
TEST(MonetizationSettings, TheExampleFileReadsWithoutAWordAndHoldsTheDefaults) {
    ad::log::LogCapture logs;
    const MonetizationSettings s =
        MonetizationSettings::LoadFile(std::string(AD_SOURCE_DIR) + "/settings.example.json");
    EXPECT_TRUE(logs.Lines().empty());
    const MonetizationSettings d;
    EXPECT_EQ(s.adTestMode, d.adTestMode);
    EXPECT_EQ(s.adTestDevices, d.adTestDevices);
    EXPECT_EQ(s.rewardedAd.androidTest, d.rewardedAd.androidTest);
    EXPECT_EQ(s.adSim.failFirstLoads, d.adSim.failFirstLoads);
    EXPECT_EQ(s.adSim.outcome, d.adSim.outcome);
    EXPECT_EQ(s.stonePackProductIds, d.stonePackProductIds);
    EXPECT_EQ(s.stonePackPrices, d.stonePackPrices);
}

}  // namespace
