// The game's links from the settings file's "links" section: defaults, every key read, and a
// key of the wrong type keeping its default with one line.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "services/GameLinks.h"

namespace ad {
namespace {

TEST(GameLinks, TheSectionIsReadAndTheStorePageBuiltFromIt) {
    const GameLinks d;
    EXPECT_EQ(d.StorePageUrl(), d.storeDetailsUrlPrefix + d.packageId);
    log::LogCapture logs;
    const GameLinks l = GameLinks::FromJson(R"({
      "timeServer": {"host": "time.example"}, "ads": {"testMode": false},
      "links": {"privacyPolicy": "https://pp", "storeDetailsPrefix": "https://s?id=", "packageId": "pkg",
                "developerPage": "https://dev"}})",
                                            "s.json");
    EXPECT_TRUE(logs.Lines().empty());  // the other sections are not the links' to refuse
    EXPECT_EQ(l.privacyPolicyUrl, "https://pp");
    EXPECT_EQ(l.StorePageUrl(), "https://s?id=pkg");
    EXPECT_EQ(l.developerPageUrl, "https://dev");
}

TEST(GameLinks, AKeyOfTheWrongTypeKeepsItsDefaultWithOneLine) {
    struct Case {
        const char* json;
        const char* line;  // empty: no line
    };
    const Case cases[] = {
        {R"({"links": {"privacyPolicy": false}})",
         R"([Settings] s.json: "links.privacyPolicy" is not a string, using the default "https://autodelve.example/privacy-policy")"},
        {R"({"links": "https://pp"})",
         R"([Settings] s.json: "links" is not an object, using the defaults for it)"},
        {R"({"links": {"packageId": 7, "developerPage": "https://dev"}})",
         R"([Settings] s.json: "links.packageId" is not a string, using the default "example.autodelve")"},
        {R"({})", ""},
    };
    const GameLinks d;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        log::LogCapture logs;
        const GameLinks l = GameLinks::FromJson(c.json, "s.json");
        EXPECT_EQ(l.privacyPolicyUrl, d.privacyPolicyUrl);
        EXPECT_EQ(l.packageId, d.packageId);
        if (*c.line) {
            ASSERT_EQ(logs.Lines().size(), 1u);
            EXPECT_EQ(logs.Lines()[0].text, c.line);
        } else {
            EXPECT_TRUE(logs.Lines().empty());
        }
    }
    // The other keys of the section are still read.
    EXPECT_EQ(GameLinks::FromJson(R"({"links": {"packageId": 7, "developerPage": "https://dev"}})", "s")
                  .developerPageUrl,
              "https://dev");
}

// A missing or broken file is the engine's settings' to report: the links say nothing.
TEST(GameLinks, AMissingOrBrokenFileGivesTheDefaultsQuietly) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "autodelve-gamelinks-test";
    fs::create_directories(dir);
    const fs::path broken = dir / "settings.json";
    std::ofstream(broken, std::ios::binary) << R"({"links": {"privacyPolicy": )";
    for (const fs::path& p : {dir / "missing.json", broken}) {
        SCOPED_TRACE(p.string());
        log::LogCapture logs;
        EXPECT_EQ(GameLinks::LoadFile(p.string()).privacyPolicyUrl, GameLinks{}.privacyPolicyUrl);
        EXPECT_TRUE(logs.Lines().empty());
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ad
