/*
 * Checks how the engine's settings are found, read and defaulted, and which time server a run ends
 * up asking. The fixture tests write real files under a private folder, let Load find them through
 * the environment, and compare both the values and the captured log. The plain tests pass JSON
 * text straight to FromJson or a path to LoadFile, so they need no environment. The rule behind
 * nearly all of them is that bad input never stops the load: the default stays and one log line
 * says why. The last tests combine the file's host and port with the command line and the headless
 * flag.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/SettingsReader.h"

namespace {

namespace fs = std::filesystem;

// A private config folder, with XDG_CONFIG_HOME and HOME pointed at it for the test.
class SettingsFile : public ::testing::Test {
  protected:
    // Holds both fake locations, root/xdg and root/home. SetUp creates neither subfolder, so a
    // test starts with no settings file until it writes one.
    fs::path root;
    // Copies, not the pointers getenv returns: the setenv calls in SetUp may invalidate those.
    std::string oldXdg, oldHome;
    // An unset variable and an empty one are different states, and an empty string alone could not
    // tell TearDown which of them to restore.
    bool hadXdg = false, hadHome = false;

    void SetUp() override {
        // The test's own name is part of the folder name, so two tests of this fixture running at
        // the same time in separate processes do not share files.
        root = fs::temp_directory_path() /
               ("autodelve-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The same seed and test name give the same path again, so a run that died before TearDown
        // may have left files here. A stale settings.json would break the tests that expect none.
        fs::remove_all(root);
        fs::create_directories(root);
        // The comma joins both assignments into the one statement the if guards. Splitting it with
        // a semicolon would assign x outside its scope.
        if (const char* x = std::getenv("XDG_CONFIG_HOME")) hadXdg = true, oldXdg = x;
        if (const char* h = std::getenv("HOME")) hadHome = true, oldHome = h;
        setenv("XDG_CONFIG_HOME", (root / "xdg").c_str(), 1);
        setenv("HOME", (root / "home").c_str(), 1);
    }
    // The environment belongs to the whole process, so a later test would look for its settings in
    // a deleted folder if these were not put back.
    void TearDown() override {
        if (hadXdg)
            setenv("XDG_CONFIG_HOME", oldXdg.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        if (hadHome)
            setenv("HOME", oldHome.c_str(), 1);
        else
            unsetenv("HOME");
        fs::remove_all(root);
    }
    void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        // The stream is a temporary, closed and flushed at the end of this statement, so a Load on
        // the next line sees the whole text. Opening it also truncates, which lets a loop write
        // case after case to one path.
        std::ofstream(p, std::ios::binary) << text;
    }
    // Built by hand instead of asking DefaultPath, so that the tests check the engine's path
    // against an independent one.
    fs::path XdgFile() const { return root / "xdg" / "autodelve" / "settings.json"; }
};

// Uses EXPECT, so one wrong field does not hide the others. It leaves out timeServerHostGiven,
// which the time server tests check themselves.
void ExpectDefaults(const ad::Settings& s) {
    EXPECT_EQ(s.timeServerHost, "pool.ntp.org");
    EXPECT_EQ(s.timeServerPort, 123);
    EXPECT_EQ(s.language, "");
    EXPECT_FALSE(s.debugOverlay);
}

// A missing file is normal, hence the Info level. The second half removes both variables: the path
// is then empty, and Load must still return the defaults and log exactly one line.
TEST_F(SettingsFile, MissingFileGivesTheDefaultsWithOneLine) {
    ad::log::LogCapture logs;
    EXPECT_EQ(ad::Settings::DefaultPath(), XdgFile().string());
    ExpectDefaults(ad::Settings::Load());
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0].level, ad::log::Level::Info);
    EXPECT_EQ(logs.Lines()[0].text, "[Settings] no " + XdgFile().string() + ", using the defaults");

    // No place to look at all.
    logs.Clear();
    // TearDown restores from the saved copies, so a test is free to unset or change either
    // variable.
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    EXPECT_EQ(ad::Settings::DefaultPath(), "");
    ExpectDefaults(ad::Settings::Load());
    EXPECT_EQ(logs.Lines().size(), 1u);
}

TEST_F(SettingsFile, PathFallsBackToHomeConfig) {
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ad::Settings::DefaultPath(),
              (root / "home" / ".config" / "autodelve" / "settings.json").string());
    setenv("XDG_CONFIG_HOME", "relative/dir", 1);  // not absolute: ignored
    EXPECT_EQ(ad::Settings::DefaultPath(),
              (root / "home" / ".config" / "autodelve" / "settings.json").string());
    // XDG_CONFIG_HOME is still the relative path here, so reading "ko" shows that Load itself uses
    // the fallback and not only DefaultPath.
    Write(root / "home" / ".config" / "autodelve" / "settings.json", R"({"language": "ko"})");
    EXPECT_EQ(ad::Settings::Load().language, "ko");
}

TEST_F(SettingsFile, ReadsEveryKey) {
    // Each engine key has a value other than its default, so a key that was skipped would show up
    // below as the default.
    Write(XdgFile(), R"({
      "timeServer": {"host": "time.example", "port": 1123},
      "ads": {"testMode": false, "testDevices": ["d1", "d2"],
              "banner": {"androidProduction": "bp", "iosProduction": "bi", "androidTest": "bt", "iosTest": "bit"},
              "interstitial": {"androidTest": "it"}, "rewarded": {"androidProduction": "rp"},
              "appOpen": {"iosProduction": "ai"}},
      "products": {"stonePack1": "p1", "stonePack6": "p6"},
      "links": {"privacyPolicy": "https://pp", "storeDetailsPrefix": "https://s?id=", "packageId": "pkg",
                "developerPage": "https://dev"},
      "language": "zhtw", "debugOverlay": true, "unknown": 5 })");
    ad::log::LogCapture logs;
    const ad::Settings s = ad::Settings::Load();
    EXPECT_TRUE(logs.Lines().empty());  // the game's own sections are not the engine's to refuse
    EXPECT_EQ(s.timeServerHost, "time.example");
    EXPECT_EQ(s.timeServerPort, 1123);
    EXPECT_EQ(s.language, "zhtw");
    EXPECT_TRUE(s.debugOverlay);
}

// One broken file: logPart is only a piece of the expected message, and name labels the case when
// a check fails.
struct BadFileCase {
    const char* name;
    const char* text;
    const char* logPart;
};

TEST_F(SettingsFile, MalformedFileGivesTheDefaultsWithOneLine) {
    // Two kinds of failure are kept apart. The first three texts do not parse, and an empty file
    // counts among them instead of passing as empty settings. The last two are valid JSON, but the
    // root is an array or a number and so has no keys to read.
    const BadFileCase cases[] = {
        {"truncated", R"({"timeServer": {"host": "x")", "is not valid JSON"},
        {"empty", "", "is not valid JSON"},
        {"binary", "\x01\x02\xff", "is not valid JSON"},
        {"array", R"(["pool.ntp.org", 123])", "does not hold a JSON object"},
        {"number", "42", "does not hold a JSON object"},
    };
    for (const BadFileCase& c : cases) {
        Write(XdgFile(), c.text);
        // Made anew for each case, so that the count of one line below is that case's own.
        ad::log::LogCapture logs;
        ExpectDefaults(ad::Settings::Load());
        // ASSERT, not EXPECT: the next lines index Lines()[0], which must not be touched when
        // nothing was logged.
        ASSERT_EQ(logs.Lines().size(), 1u) << c.name;
        EXPECT_NE(logs.Lines()[0].text.find(c.logPart), std::string::npos)
            << c.name << ": " << logs.Lines()[0].text;
        EXPECT_NE(logs.Lines()[0].text.find(XdgFile().string()), std::string::npos) << c.name;
    }
}

TEST_F(SettingsFile, UnreadablePathGivesTheDefaultsWithOneLine) {
    fs::create_directories(XdgFile());  // a folder where the file should be
    ad::log::LogCapture logs;
    ExpectDefaults(ad::Settings::Load());
    EXPECT_EQ(logs.Count("[Settings] " + XdgFile().string() + " is a folder, not a file, using the defaults"),
              1);
}

// A pipe or a device in the file's place is not opened for reading (that would wait for a
// writer, or read without end), and a file far larger than any settings file is not parsed.
TEST_F(SettingsFile, NotARegularFileOrAHugeOneGivesTheDefaultsWithOneLine) {
    // One way to put something unsuitable at the settings path. The function make needs the path
    // free and its parent folder present, and line is the middle of the expected message, between
    // the path and the closing words.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string line;
    };
    // An ASSERT inside one of these lambdas returns from the lambda only. The loop would go on
    // after a failed mkfifo, and the log checks would then fail as well.
    const Case cases[] = {
        {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         " is not a regular file"},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, " is not a regular file"},
        {"2 MB",
         [](const fs::path& p) {
             // The 2097168 bytes in the message are 14 for the opening text, 2097152 (2 << 20) for
             // the x's and 2 for the closing quote and brace. The text is valid JSON, so its size
             // is the only reason to refuse it.
             std::ofstream(p) << "{\"language\": \"" << std::string(2 << 20, 'x') << "\"}";
         },
         " holds 2097168 bytes, far more than a settings file (at most 1048576)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // mkfifo and create_symlink both fail on an existing path, so the last case's entry has to
        // go first. For the device, remove_all deletes the link and does not follow it to
        // /dev/zero.
        fs::remove_all(XdgFile());
        fs::create_directories(XdgFile().parent_path());
        c.make(XdgFile());
        ad::log::LogCapture logs;
        ExpectDefaults(ad::Settings::Load());
        EXPECT_EQ(logs.Count("[Settings] " + XdgFile().string() + c.line + ", using the defaults"), 1);
        // Together with the check above: the expected line is there, and no second one, such as a
        // parse error, follows it.
        EXPECT_EQ(logs.Lines().size(), 1u);
    }
}

// The file is parsed once, and every section reads that one root.
TEST_F(SettingsFile, OneDocumentServesEverySection) {
    Write(XdgFile(), R"({"language": "ko", "timeServer": {"host": "time.example"}})");
    const ad::SettingsDocument doc = ad::Settings::LoadDocument();
    fs::remove(XdgFile());  // read once: the sections need the file no more
    // A second read would now find no file and give the pool and an empty language, so the two
    // checks below would catch it.
    const ad::Settings s = ad::Settings::From(doc);
    EXPECT_EQ(s.language, "ko");
    EXPECT_EQ(s.timeServerHost, "time.example");
}

// Here line is the whole log line, compared exactly, so the quoting and the printed default are
// part of what is checked.
struct WrongTypeCase {
    const char* json;
    const char* line;
};

TEST(Settings, WrongTypeKeepsThatKeysDefaultWithOneLine) {
    // Values are not converted: "123" is no port and 1 is no true. Numbers outside 1 to 65535 get
    // their own message, and the range must be checked before narrowing: 70000 cut to 16 bits
    // would pass as 4464. The longest number is the largest unsigned 64-bit value, which must not
    // wrap either. When timeServer itself is no object, one line covers the section, not one for
    // each key in it.
    const WrongTypeCase cases[] = {
        {R"({"timeServer": {"port": "123"}})",
         R"([Settings] s.json: "timeServer.port" is not a whole number, using the default 123)"},
        {R"({"timeServer": {"port": 12.5}})",
         R"([Settings] s.json: "timeServer.port" is not a whole number, using the default 123)"},
        {R"({"timeServer": {"port": 70000}})",
         R"([Settings] s.json: "timeServer.port" is not a port (1 to 65535), using the default 123)"},
        {R"({"timeServer": {"port": 0}})",
         R"([Settings] s.json: "timeServer.port" is not a port (1 to 65535), using the default 123)"},
        {R"({"timeServer": {"port": 18446744073709551615}})",
         R"([Settings] s.json: "timeServer.port" is not a port (1 to 65535), using the default 123)"},
        {R"({"timeServer": {"host": 5}})",
         R"([Settings] s.json: "timeServer.host" is not a string, using the default "pool.ntp.org")"},
        {R"({"timeServer": "pool.ntp.org"})",
         R"([Settings] s.json: "timeServer" is not an object, using the defaults for it)"},
        {R"({"language": ["ja"]})", R"([Settings] s.json: "language" is not a string, using the default "")"},
        {R"({"debugOverlay": 1})",
         R"([Settings] s.json: "debugOverlay" is not true or false, using the default false)"},
    };
    for (const WrongTypeCase& c : cases) {
        ad::log::LogCapture logs;
        // The second argument names the source in the messages, which is why the expected lines
        // start with s.json. Each case sets only the bad key, so all the checked fields must still
        // be at their defaults.
        ExpectDefaults(ad::Settings::FromJson(c.json, "s.json"));
        ASSERT_EQ(logs.Lines().size(), 1u) << c.json;
        EXPECT_EQ(logs.Lines()[0].text, c.line);
    }
}

// The bad port sits between two good keys, one in the same section and one outside it. Both must
// be read, so a refusal ends neither the section nor the document.
TEST(Settings, OneBadKeyLeavesTheOthersRead) {
    ad::log::LogCapture logs;
    const ad::Settings s = ad::Settings::FromJson(
        R"({"timeServer": {"host": "t.example", "port": -1}, "debugOverlay": true})", "s");
    EXPECT_EQ(s.timeServerHost, "t.example");
    EXPECT_EQ(s.timeServerPort, 123);
    EXPECT_TRUE(s.debugOverlay);
    EXPECT_EQ(logs.Lines().size(), 1u);
}

}  // namespace

namespace {

using TS = ad::Settings::TimeServer;

// The host and port are settled separately. Without a command line, a headless run drops a host
// the file did not name but keeps the file's port, so {"port": 1123} alone gives an empty host
// with 1123. A command line value replaces both parts together.
TEST(Settings, TheTimeServerOfARunFollowsTheCommandLineThenTheFileThenTheWindow) {
    struct Case {
        const char* file;  // the settings file's text
        bool headless;
        // nullopt means the option was not given. A TimeServer with an empty host is a different
        // thing: it was given and turns the time server off, even over a host in the file.
        std::optional<TS> commandLine;  // parsed --time-server
        TS expected;
    };
    const Case cases[] = {
        // No file: the pool in a window, none headless (tests never leave the machine).
        {"{}", false, std::nullopt, {"pool.ntp.org", 123}},
        {"{}", true, std::nullopt, {"", 123}},
        // The file's host counts headless too; an empty host turns it off in a window.
        {R"({"timeServer": {"host": "time.example", "port": 1123}})",
         true,
         std::nullopt,
         {"time.example", 1123}},
        {R"({"timeServer": {"host": ""}})", false, std::nullopt, {"", 123}},
        // A port alone names no server.
        {R"({"timeServer": {"port": 1123}})", true, std::nullopt, {"", 1123}},
        {R"({"timeServer": {"port": 1123}})", false, std::nullopt, {"pool.ntp.org", 1123}},
        // A host of the wrong type is refused, so it names nothing.
        {R"({"timeServer": {"host": 5}})", true, std::nullopt, {"", 123}},
        // The command line goes over both, either way.
        {R"({"timeServer": {"host": "time.example"}})", true, TS{"127.0.0.1", 40123}, {"127.0.0.1", 40123}},
        {R"({"timeServer": {"host": "time.example"}})", false, TS{"", 123}, {"", 123}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.headless ? " headless" : " window"));
        ad::log::LogCapture quiet;
        const ad::Settings s = ad::Settings::FromJson(c.file, "s.json");
        EXPECT_EQ(s.TimeServerFor(c.headless, c.commandLine), c.expected);
    }
}

// Three outcomes must stay distinct: a host with its port (123 when none is written), an empty
// host for "off", and nullopt for text that is no time server.
TEST(Settings, TimeServerTextsParseToAHostAndPortOrOffOrNothing) {
    struct Case {
        const char* text;
        std::optional<TS> expected;
    };
    // "offf" shows that the whole text must match "off", not its beginning. A colon demands a full
    // port from 1 to 65535, so an empty one, 0, 65536 and 12x are all refused instead of falling
    // back to 123.
    const Case cases[] = {
        {"pool.ntp.org", TS{"pool.ntp.org", 123}},
        {"127.0.0.1:40123", TS{"127.0.0.1", 40123}},
        {"time.example:1", TS{"time.example", 1}},
        {"off", TS{"", 123}},
        // Off in any case: no one names a host "OFF" and means it.
        {"OFF", TS{"", 123}},
        {"Off", TS{"", 123}},
        {"offf", TS{"offf", 123}},
        // An empty text is a mistake, not "off".
        {"", std::nullopt},
        {"a.b\tc", std::nullopt},
        {"127.0.0.1:", std::nullopt},
        {"127.0.0.1:0", std::nullopt},
        {"127.0.0.1:65536", std::nullopt},
        {"127.0.0.1:12x", std::nullopt},
        {":123", std::nullopt},
        {"a b", std::nullopt},
        {"udp://time.example", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ad::Settings::ParseTimeServer(c.text), c.expected);
    }
    // The longest host name a resolver takes, and one character more.
    EXPECT_TRUE(ad::Settings::ParseTimeServer(std::string(253, 'a')));
    EXPECT_FALSE(ad::Settings::ParseTimeServer(std::string(254, 'a')));
}

// A host the resolver cannot take whole is refused in one short line, the pool kept: one of
// 100,000 characters is not logged whole, and one with a NUL is not cut there and asked.
TEST(Settings, AHostThatIsNoHostNameKeepsTheDefaultWithOneShortLine) {
    // host is a std::string because one case holds a NUL, where a const char* would end. why is
    // only the start of the reason, searched for within the line.
    struct Case {
        const char* name;
        std::string host;
        const char* why;
    };
    // The explicit 25 is 12 characters, the NUL, and 12 more. Without it the string would be built
    // as plain time.example, a good host, and the case would test nothing.
    const Case cases[] = {
        {"long", std::string(100000, 'a'), "is not a host name (100000 characters, at most 253)"},
        {"NUL", std::string("time.example\0evil.example", 25), "is not a host name (it holds a space"},
        {"blank", "time example", "is not a host name (it holds a space"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built with the JSON library, so the NUL is written as an escape and the file stays valid
        // JSON. The parser then hands back a host with the NUL inside.
        const std::string file = nlohmann::json{{"timeServer", {{"host", c.host}}}}.dump();
        ad::log::LogCapture logs;
        const ad::Settings s = ad::Settings::FromJson(file, "s.json");
        EXPECT_EQ(s.timeServerHost, "pool.ntp.org");
        // A refused host must not count as given, or a headless run would take the default pool
        // for the file's own choice and ask it.
        EXPECT_FALSE(s.timeServerHostGiven);
        ASSERT_EQ(logs.Lines().size(), 1u);
        EXPECT_NE(logs.Lines()[0].text.find(std::string("\"timeServer.host\" ") + c.why), std::string::npos)
            << logs.Lines()[0].text;
        // A bound far below the 100000 characters of the long host, so the line cannot contain it.
        EXPECT_LT(logs.Lines()[0].text.size(), 200u);
    }
}

}  // namespace

namespace {

// A window run without any file would name the pool too, so that check alone proves little. The
// empty log and the host-given flag show that the example was found and its host read.
TEST(Settings, TheExampleFileReadsWithoutAWordAndNamesThePool) {
    ad::log::LogCapture logs;
    const ad::Settings s = ad::Settings::LoadFile(std::string(AD_SOURCE_DIR) + "/settings.example.json");
    EXPECT_TRUE(logs.Lines().empty());
    EXPECT_EQ(s.TimeServerFor(false), (ad::Settings::TimeServer{"pool.ntp.org", 123}));
    // It names the host, so a headless run with it asks the pool too.
    EXPECT_TRUE(s.timeServerHostGiven);
}

}  // namespace
