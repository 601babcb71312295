#pragma once
// The ads' and the stone store's settings: unit ids, test devices, product ids, and how the
// simulated ad network and store behave. They sit in the same settings file as the engine's
// (every key optional; a key of the wrong type keeps its default with one log line):
//
//   { "ads": { "testMode": true, "testDevices": ["...", ...],
//              "banner":       { "androidProduction": "...", "iosProduction": "...",
//                                "androidTest": "...", "iosTest": "..." },
//              "interstitial": { ... }, "rewarded": { ... }, "appOpen": { ... },
//              "simulator": { "fill": "always" | "never" | N (fail the first N loads),
//                             "loadLatency": 1.0,        // seconds from request to answer
//                             "outcome": "player" | "watched" | "skipped" | "failToShow",
//                             "countdown": 5.0 } },       // seconds an ad plays
//     "products": { "stonePack1": "...", ..., "stonePack6": "...",
//                   "stonePack1Price": "$1.99", ..., "stonePack6Price": "...",
//                   "storeInit": "succeeds" | "fails" } }
//
//   MonetizationSettings m = MonetizationSettings::Load();   // the file Settings::DefaultPath names
//   MonetizationSettings::Use(m);                            // what the scene's managers take
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ad {

struct SettingsDocument;

// The four unit ids of one ad kind.
struct AdUnitIds {
    std::string androidProduction;
    std::string iosProduction;
    std::string androidTest;
    std::string iosTest;

    // The id an ad manager uses: the Android test id in test mode, else Android production.
    const std::string& InUse(bool testMode) const { return testMode ? androidTest : androidProduction; }
};

// How the simulated show ends. Player: the overlay's close decides (after the countdown the
// ad counts as watched, before it as skipped).
enum class AdShowOutcome { Player, Watched, Skipped, FailToShow };

struct AdSimSettings {
    int failFirstLoads = 0;  // loads that fail before the first fill; -1: never fills
    double loadLatency = 1.0;
    AdShowOutcome outcome = AdShowOutcome::Player;
    double countdown = 5.0;
};

struct MonetizationSettings {
    static constexpr int kStonePackCount = 6;

    bool adTestMode = true;
    std::vector<std::string> adTestDevices = {"autodelve-test-device-1", "autodelve-test-device-2",
                                              "autodelve-test-device-3", "autodelve-test-device-4"};
    AdUnitIds bannerAd = DefaultAdUnit("banner");
    AdUnitIds interstitialAd = DefaultAdUnit("interstitial");
    AdUnitIds rewardedAd = DefaultAdUnit("rewarded");
    AdUnitIds appOpenAd = DefaultAdUnit("app-open");
    AdSimSettings adSim;

    // Product ids of the stone packs, tiers 1 to 6 in the store's row order, and the price
    // texts the simulated store answers for them.
    std::array<std::string, kStonePackCount> stonePackProductIds = {
        "autodelve.stonepack.tier1", "autodelve.stonepack.tier2", "autodelve.stonepack.tier3",
        "autodelve.stonepack.tier4", "autodelve.stonepack.tier5", "autodelve.stonepack.tier6"};
    std::array<std::string, kStonePackCount> stonePackPrices = {"$1.99",  "$2.99",  "$5.99",
                                                                "$11.99", "$29.99", "$59.99"};
    bool storeInitFails = false;

    static AdUnitIds DefaultAdUnit(std::string_view kind);
    // Settings::DefaultPath()'s file; defaults when there is none.
    static MonetizationSettings Load();
    static MonetizationSettings LoadFile(const std::string& path);
    static MonetizationSettings FromJson(std::string_view text, std::string_view source);
    // From the file parsed once for every section (Settings::LoadDocument). Two packs naming
    // one product id give every pack its default id, with one line.
    static MonetizationSettings From(const SettingsDocument& doc);

    // The settings the scene's ad and store managers take (the defaults until set).
    static void Use(const MonetizationSettings& s);
    static const MonetizationSettings& Current();
};

}  // namespace ad
