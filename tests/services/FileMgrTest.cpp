/*
 * Runs FileMgr, and the storage::KvFile under it, against real files in a temporary data folder.
 * The usual path is Save into memory, Sync to disk, then a second manager from Fresh(), which
 * stands for a restarted game and knows only what the files hold. The other tests put damaged,
 * foreign or leftover entries in the folder before that start and check three things together:
 * what Load gives, what the log says and what is left on disk. A LogCapture therefore has to exist
 * before the call whose lines it checks. The last two tests work without the fixture and change
 * the process's environment themselves.
 */
#include "services/FileMgr.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ServicesTestSupport.h"
#include "engine/core/Log.h"
#include "engine/storage/KvStore.h"
#include "model/Enums.h"

namespace ad {
namespace {

namespace fs = std::filesystem;

// A record the way the game's lists store theirs: public fields, nested lists.
struct SavedMod {
    std::string modID;
    int lv = 0;
    float val = 0;
    bool operator==(const SavedMod&) const = default;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(SavedMod, modID, lv, val)
};
// The JSON macro's reader fetches each listed member by name and fails if one is absent, so
// hand-written JSON for this record has to spell out all seven. The defaulted comparison covers
// the nested list too, so one EXPECT_EQ checks a whole record.
struct SavedWpn {
    std::string id, uid;
    int lv = 0, pos = -1;
    bool isNew = false, fav = false;
    std::vector<SavedMod> modList;
    bool operator==(const SavedWpn&) const = default;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(SavedWpn, id, uid, lv, pos, isNew, fav, modList)
};

// Gives a default that differs from an empty record, so a test can tell "the default came back"
// from "a blank record was built".
SavedWpn Named(const char* id) {
    SavedWpn w;
    w.id = id;
    return w;
}

// Fixture for tests that need a data folder of their own; the helpers below either start the game
// afresh or touch the folder behind FileMgr's back.
class FileMgrTest : public test::TempDataDir {
  protected:
    // Init reads the files, so whatever a test plants on disk must be there before this call.
    // Returning by value needs FileMgr to stay movable or copyable after Init.
    FileMgr Fresh() {
        FileMgr f;
        f.Init<SaveFileName>();
        return f;
    }
    // Bypasses FileMgr to plant exact bytes. The folder is made first because ofstream doesn't
    // create one, and the temporary stream is flushed and closed at the end of its statement, so
    // the next line can already read the file.
    void WriteRaw(const std::string& category, const std::string& bytes) {
        fs::create_directories(dataDir());
        std::ofstream(fileOf(category), std::ios::binary) << bytes;
    }
    // Lists the full paths of the copies moved aside for one category. A missing folder gives an
    // empty list, as directory_iterator would throw on it.
    std::vector<std::string> Corrupted(const std::string& category) {
        std::vector<std::string> out;
        if (!fs::exists(dataDir())) return out;
        for (const auto& e : fs::directory_iterator(dataDir())) {
            const std::string n = e.path().filename().string();
            // rfind with position 0 is a starts-with test: for "Money" it takes
            // "Money.json.corrupt-1" but not "Money.json" or "Money.json.tmp". What follows the
            // dash is left open.
            if (n.rfind(category + ".json.corrupt-", 0) == 0) out.push_back(e.path().string());
        }
        return out;
    }
};

// One saved key of each kind the game stores: save into `f`, check it in a restarted `g`.
struct KeyCase {
    // The value's type is hidden inside the two functions, so cases of different types fit in one
    // vector. The name is used in failure messages and as the key.
    const char* name;
    std::function<void(FileMgr&, SaveFileName)> save;
    std::function<void(const FileMgr&, SaveFileName)> check;
};

// Binds one value to a save and a check. The lambdas copy the value and the default but only the
// pointer of the key, so the key has to be a string literal or something else that outlives the
// case. The default must differ from the value, or a lost key would pass unnoticed.
template <class T>
KeyCase Case(const char* key, T value, T def) {
    return {key, [=](FileMgr& f, SaveFileName c) { f.Save(c, key, value); },
            [=](const FileMgr& f, SaveFileName c) {
                EXPECT_EQ(f.Load(c, key, def), value) << key << " in " << EnumName(c);
            }};
}

// Values are picked to show a lossy round trip. 9007199254740993 is 2^53 + 1, which a double
// cannot hold, so a path through double would bring back 9007199254740992. The lists hold repeats
// and empty strings, which must keep their count and places, and the text holds quotes, a
// backslash and letters past ASCII.
std::vector<KeyCase> AllKeyCases() {
    SavedWpn w{"Wpn12", "0f8e-uid", 7, 3, true, false, {{"AtkUp", 2, 12.5f}, {"HeatDmgPlus", 1, 4.0f}}};
    return {
        Case<int>("INT", -123456, 0),
        Case<int>("INT_MAX", 2147483647, 0),
        Case<std::int64_t>("INT64", 9007199254740993LL, 0),
        Case<float>("FLOAT", 0.7f, 0.5f),
        Case<float>("FLOAT_TINY", 1.0e-7f, 0.5f),
        Case<bool>("BOOL", true, false),
        Case<std::string>("TEXT", std::string("武器 \"quoted\" \\ ok"), std::string()),
        Case<std::vector<int>>("INT_LIST", {0, -1, -1, 5}, {}),
        Case<std::vector<bool>>("BOOL_LIST", {true, false, true, true, true}, {}),
        Case<std::vector<std::string>>("TEXT_LIST", {"", "Shard1", ""}, {}),
        Case<std::array<int, 2>>("INT_ARRAY", {3, 4}, {0, 0}),
        Case<std::map<std::string, int>>("DICT", {{"AtkUp", 3}, {"MHPPlus", 120}}, {}),
        Case<SavedWpn>("RECORD", w, SavedWpn{}),
        Case<std::vector<SavedWpn>>("RECORD_LIST", {w, SavedWpn{"Wpn1", "", 1, -1, false, true, {}}}, {}),
    };
}

TEST_F(FileMgrTest, EveryKeyTypeInEveryCategorySurvivesARestart) {
    const auto cases = AllKeyCases();
    {
        // The block ends the first manager's life before the second starts, so the files are the
        // only link between them.
        FileMgr f = Fresh();
        for (SaveFileName c : EnumValues<SaveFileName>())
            for (const KeyCase& k : cases) k.save(f, c);
        f.Sync(EnumValues<SaveFileName>());
    }
    FileMgr g = Fresh();
    EXPECT_TRUE(g.IsReady);
    for (SaveFileName c : EnumValues<SaveFileName>()) {
        // This holds for Time and Debug as well: each category was saved to above, so each gets
        // its file.
        EXPECT_TRUE(fs::exists(fileOf(EnumName(c)))) << EnumName(c);
        for (const KeyCase& k : cases) k.check(g, c);
    }
}

// Follows one key through both states: after Save it is in memory only, after Sync it is on disk
// too.
TEST_F(FileMgrTest, UnsyncedKeyLoadsButIsNotOnStorage) {
    FileMgr f = Fresh();
    f.Save(SaveFileName::GameStartFlag, "GAME_START", 1);
    EXPECT_EQ(f.Load(SaveFileName::GameStartFlag, "GAME_START", 0), 1);
    EXPECT_FALSE(f.FileExists(SaveFileName::GameStartFlag, "GAME_START"));
    // A second manager reads the disk alone, so it still gets the default while the first one
    // already returns 1.
    EXPECT_EQ(Fresh().Load(SaveFileName::GameStartFlag, "GAME_START", 0), 0);

    f.Sync(std::vector{SaveFileName::GameStartFlag});
    EXPECT_TRUE(f.FileExists(SaveFileName::GameStartFlag, "GAME_START"));
    // FileExists answers for a key, not just for a file: the file is there now, but "OTHER" is not
    // in it. The Money line checks that the same key name in another category is not mixed up with
    // it.
    EXPECT_FALSE(f.FileExists(SaveFileName::GameStartFlag, "OTHER"));
    EXPECT_FALSE(f.FileExists(SaveFileName::Money, "GAME_START"));
}

TEST_F(FileMgrTest, FreshInstallGivesDefaultsAndWritesNothing) {
    FileMgr f = Fresh();
    // The manager holds its files even though none is on disk yet. The same 19 is expected in the
    // test of unreadable categories below, so the two numbers change together.
    EXPECT_EQ(f.fileCount(), 19);
    EXPECT_EQ(f.Load(SaveFileName::PlayerLv, "PLAYER_LV", 1), 1);
    EXPECT_EQ(f.Load(SaveFileName::TaskClearFlags, "TASK_FLAGS", std::vector<int>{0, -1}),
              (std::vector<int>{0, -1}));
    EXPECT_FALSE(f.FileExists(SaveFileName::GameStartFlag, "GAME_START"));
    // Checked last on purpose: neither Init nor Load nor FileExists may create the folder as a
    // side effect.
    EXPECT_FALSE(fs::exists(dataDir()));
}

TEST_F(FileMgrTest, LogLines) {
    FileMgr f = Fresh();
    // Made after Fresh(), so lines from Init cannot enter the count of five below, one for each
    // Save.
    log::LogCapture cap;
    f.Save(SaveFileName::Money, "MONEY_NUM", 5);
    f.Save(SaveFileName::Audio, "VOLUME_BGM", 0.25f);
    f.Save(SaveFileName::GameClear, "GAME_CLEAR", true);
    f.Save(SaveFileName::Map, "MAP_INFOS", std::vector<SavedMod>{});
    f.Save(SaveFileName::Debug, "NOTE", "a literal");
    EXPECT_EQ(cap.Lines().size(), 5u);
    // The literal has to be stored and returned as text. Were Load to return a char pointer,
    // EXPECT_EQ would compare addresses instead of letters.
    EXPECT_EQ(f.Load(SaveFileName::Debug, "NOTE", "none"), "a literal");
    EXPECT_TRUE(cap.Contains("<color=green>SaveData fileName:Money key:MONEY_NUM</color>"));
    EXPECT_TRUE(cap.Contains("<color=green>SaveData fileName:Map key:MAP_INFOS</color>"));

    cap.Clear();
    (void)f.Load(SaveFileName::Money, "MONEY_NUM", 0);
    (void)f.Load(SaveFileName::Money, "ABSENT", 0);
    // Reading is silent both for a key that is there and for one that is absent; only a value of
    // the wrong type earns a line, as a later test shows.
    EXPECT_TRUE(cap.Lines().empty());

    // An empty list is refused with a line and does not mean "all": five saves are waiting at this
    // point, yet the folder is still not created.
    f.Sync(std::vector<SaveFileName>{});
    EXPECT_TRUE(cap.Contains("<color=green>Sync failed. no fileName.</color>"));
    EXPECT_FALSE(fs::exists(dataDir()));

    f.Sync(std::vector{SaveFileName::Money, SaveFileName::Audio});
    EXPECT_TRUE(cap.Contains("<color=green>SyncData :Money,Audio</color>"));
}

TEST_F(FileMgrTest, TimeAndDebugCategoriesWriteNothing) {
    FileMgr f = Fresh();
    // Time and Debug are the two categories left without a save. Sync is then asked for all of
    // them, and the two with nothing to store must get no file. When something is saved to them
    // they do get one, as the restart test shows.
    for (SaveFileName c : EnumValues<SaveFileName>())
        if (c != SaveFileName::Time && c != SaveFileName::Debug) f.Save(c, "K", 1);
    f.Sync(EnumValues<SaveFileName>());
    EXPECT_FALSE(fs::exists(fileOf("Time")));
    EXPECT_FALSE(fs::exists(fileOf("Debug")));
    EXPECT_TRUE(fs::exists(fileOf("Money")));
    EXPECT_EQ(Fresh().Load(SaveFileName::Debug, "K", 0), 0);
}

TEST_F(FileMgrTest, WrongTypeReadsAsDefaultWithALogLine) {
    // Written by hand because Save would not produce these mismatches. HUGE_REC has all the
    // record's members, so its "lv" of 1e11 is the one thing wrong with it. 9e18 is below the
    // int64 maximum of about 9.22e18, yet it must be refused too: the JSON library parses a number
    // with an exponent as a floating one.
    WriteRaw("Money",
             R"({"I":5,"F":5.5,"B":true,"S":"x","BIG":99999999999,"NEG":-1,"L":[1,2],"N":null,)"
             R"("HUGE_LIST":[1e11,2e2],"HUGE_MAP":{"a":-3e10},"HUGE_ARRAY":[1,9e18],)"
             R"("HUGE_REC":{"id":"x","uid":"u","lv":1e11,"pos":0,"isNew":false,"fav":false,"modList":[]}})");
    FileMgr f = Fresh();
    struct Row {
        // Each lambda loads with a default that a forced conversion would not give: 5 as a bool
        // would be true, so the default is false; true as a float would be 1, so the default is 7.
        // In HUGE_LIST the second entry, 2e2, is only 200, but one bad entry makes the whole list
        // read as its default.
        std::function<bool()> readsDefault;
        const char* what;
    };
    const SaveFileName m = SaveFileName::Money;
    const std::vector<Row> rows = {
        {[&] { return f.Load(m, "S", 7) == 7; }, "text as int"},
        {[&] { return f.Load(m, "F", 7) == 7; }, "fraction as int"},
        {[&] { return f.Load(m, "BIG", 7) == 7; }, "int out of range"},
        {[&] { return f.Load(m, "NEG", 7u) == 7u; }, "negative as unsigned"},
        {[&] { return f.Load(m, "I", false) == false; }, "int as bool"},
        {[&] { return f.Load(m, "B", 7.0f) == 7.0f; }, "bool as float"},
        {[&] { return f.Load(m, "I", std::string("d")) == "d"; }, "int as text"},
        {[&] { return f.Load(m, "S", std::vector<int>{9}) == std::vector<int>{9}; }, "text as list"},
        {[&] { return f.Load(m, "L", Named("def")) == Named("def"); }, "list as record"},
        {[&] { return f.Load(m, "N", 3.0f) == 3.0f; }, "null as float"},
        // Whole numbers inside lists, maps and records get the same range check.
        {[&] { return f.Load(m, "HUGE_LIST", std::vector<int>{9}) == std::vector<int>{9}; },
         "fraction past int in a list"},
        {[&] { return f.Load(m, "HUGE_MAP", std::map<std::string, int>{}).empty(); },
         "fraction past int in a map"},
        {[&] {
             return f.Load(m, "HUGE_ARRAY", std::array<std::int64_t, 2>{}) == std::array<std::int64_t, 2>{};
         },
         "fraction in an int64 array"},
        {[&] { return f.Load(m, "HUGE_REC", Named("def")) == Named("def"); },
         "fraction past int in a record"},
    };
    for (const Row& r : rows) {
        // A new capture for each row makes the count exact: one line for a refused read, neither
        // silence nor a line for each element.
        log::LogCapture cap;
        EXPECT_TRUE(r.readsDefault()) << r.what;
        EXPECT_EQ(cap.Lines().size(), 1u) << r.what;
    }
    log::LogCapture cap;
    EXPECT_EQ(f.Load(m, "I", 0), 5);
    EXPECT_EQ(f.Load(m, "I", 0.0f), 5.0f);  // a whole number is a fine float
    EXPECT_TRUE(cap.Lines().empty());
}

// The damage is found when the game starts, before any key is asked for: the moved copy is looked
// up straight after Fresh().
TEST_F(FileMgrTest, UnreadableCategoryIsMovedAsideAndOthersLoad) {
    // The garbage row gives its length of 10 because the text ends in two zero bytes, and a plain
    // literal would stop after 8. The array and the number are valid JSON, but a category has to
    // be an object at the top.
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"truncated", R"({"MONEY_NUM":12)"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
        {"empty", ""},
        {"array", "[1,2,3]"},
        {"number", "42"},
        {"bad utf-8 key", "{\"\xff\xfe\":1}"},
    };
    for (const auto& [what, bytes] : bad) {
        SCOPED_TRACE(what);
        // Clears the copy moved aside in the round before; otherwise the count of one below would
        // fail from the second case on.
        fs::remove_all(dataDir());
        {
            // Both categories are saved soundly first. Money is then overwritten with the bad
            // bytes, while Stone shows that one damaged file does not cost the others their data.
            FileMgr f = Fresh();
            f.Save(SaveFileName::Stone, "STONE_NUM", std::vector<int>{3, 4});
            f.Save(SaveFileName::Money, "MONEY_NUM", 77);
            f.Sync(std::vector{SaveFileName::Stone, SaveFileName::Money});
        }
        WriteRaw("Money", bytes);
        log::LogCapture cap;
        FileMgr g = Fresh();
        const auto aside = Corrupted("Money");
        // ASSERT rather than EXPECT, since aside[0] is read on the next line and an empty vector
        // has no such element.
        ASSERT_EQ(aside.size(), 1u);
        // "?" differs from all the cases' bytes, so a copy that cannot be read fails here even in
        // the row whose content is empty.
        EXPECT_EQ(storage::ReadWholeFile(aside[0]).value_or("?"), bytes);
        EXPECT_TRUE(cap.ContainsPart("moved aside to " + aside[0]));
        EXPECT_EQ(g.Load(SaveFileName::Money, "MONEY_NUM", 0), 0);
        EXPECT_EQ(g.Load(SaveFileName::Stone, "STONE_NUM", std::vector<int>{}), (std::vector<int>{3, 4}));

        // A later save writes a fresh file and leaves the moved copy alone.
        g.Save(SaveFileName::Money, "MONEY_NUM", 5);
        g.Sync(std::vector{SaveFileName::Money});
        EXPECT_EQ(Fresh().Load(SaveFileName::Money, "MONEY_NUM", 0), 5);
        EXPECT_EQ(storage::ReadWholeFile(aside[0]).value_or("?"), bytes);
    }
}

// Something other than a file where a category's file belongs: moved aside whole and named for
// what it is; the category starts empty and saves afresh. A pipe is never waited on.
TEST_F(FileMgrTest, ANonFileInPlaceOfACategoryIsMovedAsideAndNamed) {
    // Each row pairs the wording expected in the log with a function that plants the entry. No
    // process holds the pipe's other end, so a plain open for reading would block and hang the
    // test. The link points at nothing, so a check that follows links would take the place for
    // free.
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> rows = {
        {"is a folder, not a file",
         [](const std::string& p) {
             fs::create_directories(p);
             std::ofstream(p + "/notes.txt") << "kept";
         }},
        {"is not a regular file", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"is not a regular file", [](const std::string& p) { fs::create_symlink(p + ".nowhere", p); }},
    };
    for (const auto& [what, make] : rows) {
        SCOPED_TRACE(what);
        fs::remove_all(dataDir());
        fs::create_directories(dataDir());
        make(fileOf("Money"));
        log::LogCapture cap;
        FileMgr f = Fresh();
        const auto aside = Corrupted("Money");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(cap.ContainsPart("Money.json " + std::string(what) + "; moved aside to " + aside[0]));
        // A folder, a pipe or a dead link must not be reported as a file without content.
        EXPECT_FALSE(cap.ContainsPart("empty file"));
        // Only the folder has content to compare. symlink_status looks at the moved entry itself
        // and does not follow a link.
        if (fs::is_directory(fs::symlink_status(aside[0]))) {
            EXPECT_EQ(storage::ReadWholeFile(aside[0] + "/notes.txt"), "kept");
        }
        EXPECT_EQ(f.Load(SaveFileName::Money, "MONEY_NUM", -1), -1);
        f.Save(SaveFileName::Money, "MONEY_NUM", 5);
        f.Sync(std::vector{SaveFileName::Money});
        EXPECT_EQ(Fresh().Load(SaveFileName::Money, "MONEY_NUM", 0), 5);
    }
}

// A file the store cannot read at all is kept as it is and never saved over. (Permissions are
// covered as an unprivileged user by the bad-saves play test; here the path itself fails.)
TEST_F(FileMgrTest, AnUnreadableCategoryIsKeptAndNotSavedOver) {
    // A plain file takes the place of the DATA folder, so the path of each category runs through
    // something that is not a directory and cannot be opened, whoever runs the test.
    fs::create_directories(root());
    std::ofstream(root() + "/DATA") << "a file where the folder belongs";
    log::LogCapture cap;
    FileMgr f = Fresh();
    EXPECT_TRUE(
        cap.Contains("Save file " + fileOf("Money") +
                     " cannot be read (Not a directory); kept as it is; Money starts from defaults and is "
                     "not saved until the game starts with it readable"));
    // One obstacle hits all 19 categories. With none left out of the list, Money's position in it,
    // 9, does not shift.
    ASSERT_EQ(f.UnreadableFiles().size(), 19u);
    EXPECT_EQ(f.UnreadableFiles()[9], "Money.json");
    EXPECT_TRUE(f.FileAt(9)->blocked());
    // The save is accepted in memory and Sync is asked to write it, but a blocked file refuses
    // with a line instead of replacing what it could not read.
    f.Save(SaveFileName::Money, "MONEY_NUM", 5);
    f.Sync(std::vector{SaveFileName::Money});
    EXPECT_TRUE(cap.Contains("Save file " + fileOf("Money") +
                             " was not written: the unreadable file there was kept"));
    EXPECT_EQ(storage::ReadWholeFile(root() + "/DATA"), "a file where the folder belongs");
    EXPECT_TRUE(Corrupted("Money").empty());
}

// A big value of a plain file stays text until it is asked for: the category then reads as
// the full parser reads the file, and a file that is not plain, or is damaged, goes the
// parser's way as any file does.
TEST_F(FileMgrTest, ABigValueStaysTextUntilAskedAndReadsAsTheParserReadsIt) {
    // Some 100 KB of weapons, each with a member that varies by case.
    auto big = [](const std::string& member) {
        std::string s = "[";
        for (int i = 0; i < 1500; ++i)
            s += (i ? "," : "") + std::string(R"({"id":"Sword)") + std::to_string(i % 13) + R"(","lv":)" +
                 std::to_string(i % 999 + 1) + R"(,"isNew":)" + (i % 2 ? "true" : "false") +
                 R"(,"modList":[{"modID":"DefPlus","lv":3,"val":-7}],"x":null)" + member + "}";
        return s + "]";
    };
    // Within this test the name hides the Case() template above.
    struct Case {
        const char* what;
        std::string text;
        bool asText;  // the big value left as text at the start
    };
    // The first three rows keep to what may stay text: ASCII, one-letter escapes and whole numbers
    // of at most 18 digits, which always fit a signed 64-bit integer. Each other row breaks one of
    // those limits, or repeats a key, and must be parsed at once although the file is sound.
    const std::vector<Case> sound = {
        {"plain", R"({"MONEY_NUM":12,"WPN_LIST":)" + big("") + "}", true},
        {"blanks and one-letter escapes",
         " {\n\t\"MONEY_NUM\" : 12 ,\r\n \"WPN_LIST\" : " + big(R"(,"uid":"a\n\"b\\c\/")") + " }\n", true},
        {"nothing else in the file", R"({"WPN_LIST":)" + big("") + "}", true},
        {"a \\u escape", R"({"WPN_LIST":)" + big(R"(,"uid":"\u00e9")") + "}", false},
        {"letters past ASCII", R"({"WPN_LIST":)" + big(R"(,"uid":"剣")") + "}", false},
        {"fractions", R"({"WPN_LIST":)" + big(R"(,"q":1.5)") + "}", false},
        {"an integer past 18 digits", R"({"WPN_LIST":)" + big(R"(,"q":12345678901234567890)") + "}", false},
        {"a key twice", R"({"WPN_LIST":[],"WPN_LIST":)" + big("") + "}", false},
    };
    for (const Case& c : sound) {
        SCOPED_TRACE(c.what);
        WriteRaw("WpnList", c.text);
        log::LogCapture cap;
        storage::KvFile f(fileOf("WpnList"), "WpnList");
        // The full parser's result is the yardstick for all the comparisons below.
        const std::optional<storage::Json> parsed = storage::ParseCategory(c.text);
        ASSERT_TRUE(parsed);
        // Has to come before Find, because asking for the value parses it and the text is then
        // gone.
        EXPECT_EQ(f.Unparsed("WPN_LIST").has_value(), c.asText);
        if (c.asText) {
            EXPECT_EQ(storage::Json::parse(*f.Unparsed("WPN_LIST")), parsed->at("WPN_LIST"));
            EXPECT_FALSE(f.Unparsed("MONEY_NUM")) << "small values are parsed at once";
        }
        ASSERT_NE(f.Find("WPN_LIST"), nullptr);
        EXPECT_EQ(*f.Find("WPN_LIST"), parsed->at("WPN_LIST"));
        EXPECT_FALSE(f.Unparsed("WPN_LIST")) << "parsed once asked for";
        EXPECT_EQ(f.data(), *parsed);
        EXPECT_TRUE(Corrupted("WpnList").empty());
        // Going through the parser is not damage: a sound file is neither moved nor mentioned in
        // the log.
        EXPECT_FALSE(cap.ContainsPart("Save file"));
    }

    // A value still text that is written over, and one that is left alone.
    WriteRaw("WpnList", R"({"MONEY_NUM":12,"WPN_LIST":)" + big("") + R"(,"ZZ":)" + big("") + "}");
    {
        storage::KvFile f(fileOf("WpnList"), "WpnList");
        ASSERT_TRUE(f.Unparsed("WPN_LIST") && f.Unparsed("ZZ"));
        // Slot hands out the place to write to, so the old text is dropped rather than parsed for
        // nothing. The caller gets null and must fill it.
        storage::Json& slot = f.Slot("WPN_LIST");
        EXPECT_TRUE(slot.is_null()) << "a value still text is written afresh";
        slot = storage::Json::array({1, 2});
        EXPECT_TRUE(f.Unparsed("ZZ"));
        // Flush has to write three kinds of value together: the new list, the small value parsed
        // at the start and ZZ, which nobody asked for and which is still text.
        ASSERT_TRUE(f.Flush());
    }
    const std::optional<storage::Json> after =
        storage::ParseCategory(*storage::ReadWholeFile(fileOf("WpnList")));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->at("WPN_LIST"), storage::Json::array({1, 2}));
    EXPECT_EQ(after->at("MONEY_NUM"), 12);
    EXPECT_EQ(after->at("ZZ"), storage::Json::parse(big("")));

    // The damage sits in or after the big value, so it must be noticed at load, not when the value
    // is asked for. Each of the 1500 records takes at least 92 characters, so a cut at 90000 falls
    // inside the list.
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"cut short", R"({"WPN_LIST":)" + big("").substr(0, 90000)},
        {"text after the object", R"({"WPN_LIST":)" + big("") + "}x"},
        {"a comma too many", R"({"WPN_LIST":)" + big(",") + "}"},
        {"bad utf-8", R"({"WPN_LIST":)" + big(",\"uid\":\"\xff\"") + "}"},
        {"a leading zero", R"({"WPN_LIST":)" + big(R"(,"q":01)") + "}"},
    };
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        fs::remove_all(dataDir());
        WriteRaw("WpnList", bytes);
        log::LogCapture cap;
        storage::KvFile f(fileOf("WpnList"), "WpnList");
        const auto aside = Corrupted("WpnList");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(storage::ReadWholeFile(aside[0]).value_or("?"), bytes);
        EXPECT_FALSE(f.Unparsed("WPN_LIST"));
        EXPECT_EQ(f.Find("WPN_LIST"), nullptr);
    }
}

// A write cut short leaves "<file>.tmp": removed once its category has loaded, whatever the
// category held; a folder of that name is not ours to remove.
TEST_F(FileMgrTest, AStaleTempFileIsRemovedAfterItsCategoryLoads) {
    WriteRaw("Money", R"({"MONEY_NUM":12})");
    // Stone is damaged, so it is moved aside at load; its temporary file must go all the same.
    WriteRaw("Stone", "damaged");
    std::ofstream(fileOf("Money") + ".tmp") << R"({"MONEY_NUM":9)";
    std::ofstream(fileOf("Stone") + ".tmp") << "";
    std::ofstream(fileOf("Area") + ".tmp") << "{}";  // no file beside it
    fs::create_directories(fileOf("Map") + ".tmp");
    log::LogCapture cap;
    FileMgr f = Fresh();
    // 12 comes from the real file. The temporary one held 9 and was cut short, and must not be
    // taken for the newer state.
    EXPECT_EQ(f.Load(SaveFileName::Money, "MONEY_NUM", 0), 12);
    for (const char* c : {"Money", "Stone", "Area"}) {
        EXPECT_FALSE(fs::exists(fileOf(c) + ".tmp")) << c;
        EXPECT_TRUE(cap.Contains("Removed " + fileOf(c) + ".tmp, left by an interrupted save of " + c)) << c;
    }
    EXPECT_TRUE(fs::is_directory(fileOf("Map") + ".tmp"));
    EXPECT_EQ(storage::ReadWholeFile(fileOf("Money")), R"({"MONEY_NUM":12})");
}

TEST_F(FileMgrTest, DeleteAllDataRemovesOnlyTheDataFolder) {
    {
        FileMgr f = Fresh();
        f.Save(SaveFileName::GameStartFlag, "GAME_START", 1);
        f.Save(SaveFileName::Money, "MONEY_NUM", 100);
        f.Sync(std::vector{SaveFileName::GameStartFlag, SaveFileName::Money});
        // Lies beside the DATA folder, to show that the delete stops at that folder.
        std::ofstream(root() + "/keep.txt") << "not ours";
        EXPECT_TRUE(FileMgr::DeleteAllData());
        EXPECT_EQ(f.Load(SaveFileName::Money, "MONEY_NUM", 0), 100);  // memory untouched
    }
    // Checked after the manager is gone: its destructor must not write the values it still held
    // back to disk.
    EXPECT_FALSE(fs::exists(dataDir()));
    EXPECT_TRUE(fs::exists(root() + "/keep.txt"));
    FileMgr g = Fresh();
    EXPECT_FALSE(g.FileExists(SaveFileName::GameStartFlag, "GAME_START"));
    EXPECT_EQ(g.Load(SaveFileName::Money, "MONEY_NUM", 0), 0);
    EXPECT_TRUE(FileMgr::DeleteAllData());  // nothing there: fine
}

TEST_F(FileMgrTest, DeleteAllDataRefusesALinkedFolder) {
    const std::string elsewhere = root() + "/elsewhere";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere + "/precious.txt") << "x";
    // DATA is a link here, so deleting through it would reach files that belong to someone else.
    // The call has to refuse, say so and leave the target's content alone.
    fs::create_directory_symlink(elsewhere, root() + "/DATA");
    log::LogCapture cap;
    EXPECT_FALSE(FileMgr::DeleteAllData());
    EXPECT_TRUE(cap.ContainsPart("DeleteAllData refused"));
    EXPECT_TRUE(fs::exists(elsewhere + "/precious.txt"));
}

TEST(FileMgrRoot, WithoutAnyFolderNothingIsWrittenOrDeleted) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // The values are copied because a later setenv or unsetenv may invalidate what getenv
    // returned. After that the pointers serve only to tell "was set" from "was not".
    const std::string savedXdg = xdg ? xdg : "", savedHome = home ? home : "";
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    storage::SetDataRoot("");
    log::LogCapture cap;
    EXPECT_EQ(storage::DataDir(), "");
    EXPECT_FALSE(FileMgr::DeleteAllData());
    EXPECT_TRUE(cap.ContainsPart("DeleteAllData refused"));

    // Saves stay in memory; nothing lands in the working folder.
    char tmpl[] = "/tmp/ad-services-cwd-XXXXXX";
    // mkdtemp writes the final name over the X's, so the template has to be a writable array and
    // not a pointer to a literal.
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const fs::path before = fs::current_path();
    // With no data folder, a path built from an empty prefix would be relative. Moving to an empty
    // folder makes such a stray file show up in the is_empty check below.
    fs::current_path(tmpl);
    {
        FileMgr f;
        f.Init<SaveFileName>();
        EXPECT_TRUE(cap.ContainsPart("No data folder"));
        f.Save(SaveFileName::Money, "MONEY_NUM", 3);
        f.Sync(std::vector{SaveFileName::Money});
        EXPECT_EQ(f.Load(SaveFileName::Money, "MONEY_NUM", 0), 3);
        EXPECT_FALSE(f.FileExists(SaveFileName::Money, "MONEY_NUM"));
        EXPECT_TRUE(cap.Contains("Save file Money was not written: no data folder"));
    }
    EXPECT_TRUE(fs::is_empty(tmpl));
    // Leaves the folder before it is deleted, so the process does not stay in one that no longer
    // exists.
    fs::current_path(before);
    fs::remove_all(tmpl);
    if (xdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (home) ::setenv("HOME", savedHome.c_str(), 1);
}

TEST(FileMgrRoot, DataRootFollowsXdgThenHomeThenTheOverride) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const std::string savedXdg = xdg ? xdg : "", savedHome = home ? home : "";
    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    EXPECT_EQ(storage::DataDir(), "/xdg/data/autodelve/DATA/");
    ::setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
    // HOME gets ".local/share" added, which the XDG path above did not need.
    EXPECT_EQ(storage::DataDir(), "/home/player/.local/share/autodelve/DATA/");
    storage::SetDataRoot("/games/run1/");
    // The override beats both variables, gets no "autodelve" part, and its trailing slash is not
    // doubled.
    EXPECT_EQ(storage::DataDir(), "/games/run1/DATA/");
    storage::SetDataRoot("");
    if (xdg)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    // A variable that was absent before has to be unset again, since this test set both.
    if (home)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

}  // namespace
}  // namespace ad
