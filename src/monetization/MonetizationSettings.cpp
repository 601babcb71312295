/*
 * Turns the settings file's "ads" and "products" sections into one MonetizationSettings and holds
 * the copy the scene uses. LoadFile, From and FromJson differ only in where the JSON comes from:
 * all three hand it to Read, which goes through the sections and overwrites a field only when its
 * key has a usable value. Loading does not make settings current. A caller passes the result to
 * Use, and Current then answers that copy.
 */
#include "monetization/MonetizationSettings.h"

#include <limits>

#include "engine/core/Settings.h"
#include "engine/core/SettingsReader.h"

namespace ad {
namespace {

using nlohmann::json;

// The static is built on the first call, from the member defaults in the header, so Current has a
// valid answer even when Use never ran.
MonetizationSettings& Live() {
    static MonetizationSettings s;
    return s;
}

// Reads the four ids of one ad kind. The kind is both the key under "ads" and part of the path
// handed to the reader, so "rewarded" gives "ads.rewarded". Without that section the ids in out
// stay as they are.
void Unit(SettingsReader& r, const json& ads, const char* kind, AdUnitIds& out) {
    const json* u = r.Section(ads, "ads", kind);
    if (!u) return;
    const std::string parent = std::string("ads.") + kind;
    r.String(*u, parent, "androidProduction", out.androidProduction);
    r.String(*u, parent, "iosProduction", out.iosProduction);
    r.String(*u, parent, "androidTest", out.androidTest);
    r.String(*u, parent, "iosTest", out.iosTest);
}

// A string setting's text, empty for any other kind. Compared as std::string because
// json == "literal" trips a false -Warray-bounds in GCC 12's optimised builds.
std::string Word(const json& j) {
    return j.is_string() ? j.get<std::string>() : std::string();
}

void Simulator(SettingsReader& r, const json& ads, AdSimSettings& out) {
    const json* sim = r.Section(ads, "ads", "simulator");
    if (!sim) return;
    const char* parent = "ads.simulator";
    if (auto it = sim->find("fill"); it != sim->end()) {
        // Word gives an empty string for a number, so a count fails both word comparisons and
        // reaches the numeric branch. There -1 and 2.5 are refused because neither is an unsigned
        // integer, and the upper bound keeps the cast to int from overflowing. A fill of 3 makes
        // the first three loads of each ad kind fail and the fourth fill.
        const std::string word = Word(*it);
        if (word == "always")
            out.failFirstLoads = 0;
        else if (word == "never")
            out.failFirstLoads = -1;
        else if (it->is_number_unsigned() && it->get<std::uint64_t>() <= 1000000u)
            out.failFirstLoads = static_cast<int>(it->get<std::uint64_t>());
        else
            r.Refuse(SettingsReader::Join(parent, "fill"),
                     "is not \"always\", \"never\" or a count of failures",
                     std::to_string(out.failFirstLoads));
    }
    r.Number(*sim, parent, "loadLatency", 0.0, 3600.0, out.loadLatency);
    r.Number(*sim, parent, "countdown", 0.0, 600.0, out.countdown);
    if (auto it = sim->find("outcome"); it != sim->end()) {
        static const std::pair<const char*, AdShowOutcome> kNames[] = {
            {"player", AdShowOutcome::Player},
            {"watched", AdShowOutcome::Watched},
            {"skipped", AdShowOutcome::Skipped},
            {"failToShow", AdShowOutcome::FailToShow}};
        // A value that is no string compares as empty text, matches no name and is refused like a
        // misspelt one. The outcome already in out then stays.
        bool found = false;
        for (const auto& [name, value] : kNames) {
            if (Word(*it) == name) {
                out.outcome = value;
                found = true;
            }
        }
        if (!found)
            r.Refuse(SettingsReader::Join(parent, "outcome"),
                     "is not \"player\", \"watched\", \"skipped\" or \"failToShow\"", "\"player\"");
    }
}

void Read(SettingsReader& r, const json& root, MonetizationSettings& s) {
    if (const json* ads = r.Section(root, "", "ads")) {
        r.Bool(*ads, "ads", "testMode", s.adTestMode);
        r.StringList(*ads, "ads", "testDevices", s.adTestDevices);
        Unit(r, *ads, "banner", s.bannerAd);
        Unit(r, *ads, "interstitial", s.interstitialAd);
        Unit(r, *ads, "rewarded", s.rewardedAd);
        Unit(r, *ads, "appOpen", s.appOpenAd);
        Simulator(r, *ads, s.adSim);
    }
    if (const json* products = r.Section(root, "", "products")) {
        for (std::size_t i = 0; i < MonetizationSettings::kStonePackCount; ++i) {
            // Keys count from 1 and the arrays from 0: i = 0 reads "stonePack1" and
            // "stonePack1Price".
            const std::string key = "stonePack" + std::to_string(i + 1);
            r.String(*products, "products", key, s.stonePackProductIds[i]);
            r.String(*products, "products", key + "Price", s.stonePackPrices[i]);
        }
        // A purchase is credited by its product id: two packs under one id would pay one
        // pack for the other.
        for (std::size_t i = 0; i < MonetizationSettings::kStonePackCount; ++i) {
            // Looks only at earlier packs, so each pair is compared once. If packs 1 and 3 share
            // an id, the match comes at i = 2, k = 0 and the message names stonePack3 as the
            // repeat of stonePack1.
            for (std::size_t k = 0; k < i; ++k) {
                if (s.stonePackProductIds[i] != s.stonePackProductIds[k]) continue;
                r.Refuse("products.stonePack" + std::to_string(i + 1),
                         "names the product of \"products.stonePack" + std::to_string(k + 1) + "\" (\"" +
                             s.stonePackProductIds[i] + "\")",
                         "product ids of every pack");
                // All the ids go back together, since restoring one alone could make it equal to
                // another configured id. The prices read above are kept. Setting i to the count
                // ends the outer loop as well, so one file gives one message.
                s.stonePackProductIds = MonetizationSettings{}.stonePackProductIds;
                i = MonetizationSettings::kStonePackCount;
                break;
            }
        }
        if (auto it = products->find("storeInit"); it != products->end()) {
            if (const std::string word = Word(*it); word == "succeeds" || word == "fails")
                s.storeInitFails = word == "fails";
            else
                r.Refuse("products.storeInit", "is not \"succeeds\" or \"fails\"",
                         s.storeInitFails ? "\"fails\"" : "\"succeeds\"");
        }
    }
}

}  // namespace

// The kind is pasted into the ids as given: "app-open" yields "autodelve-app-open-android-test".
// The order of the list must match the field order of AdUnitIds.
AdUnitIds MonetizationSettings::DefaultAdUnit(std::string_view kind) {
    const std::string k(kind);
    return {"autodelve-" + k + "-android-production", "autodelve-" + k + "-ios-production",
            "autodelve-" + k + "-android-test", "autodelve-" + k + "-ios-test"};
}

// An empty path means there is no file to read, and the defaults are returned without trying to
// open one.
MonetizationSettings MonetizationSettings::Load() {
    const std::string path = Settings::DefaultPath();
    return path.empty() ? MonetizationSettings{} : LoadFile(path);
}

MonetizationSettings MonetizationSettings::LoadFile(const std::string& path) {
    return ReadSectionFile<MonetizationSettings>(path, Read);
}

MonetizationSettings MonetizationSettings::From(const SettingsDocument& doc) {
    return doc.Get<MonetizationSettings>(Read);
}

MonetizationSettings MonetizationSettings::FromJson(std::string_view text, std::string_view source) {
    return ReadSectionText<MonetizationSettings>(text, source, Read);
}

void MonetizationSettings::Use(const MonetizationSettings& s) {
    Live() = s;
}

// Returns a reference to the one live object, so a reference kept across a later Use shows the new
// values.
const MonetizationSettings& MonetizationSettings::Current() {
    return Live();
}

}  // namespace ad
