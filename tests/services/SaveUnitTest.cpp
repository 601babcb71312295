// Commit units: the categories saved in one unit land together or not at all, whatever step
// of the write a kill stops.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KillAtWritePoint.h"
#include "ServicesTestSupport.h"
#include "engine/core/Log.h"
#include "engine/storage/CommitUnit.h"
#include "model/Enums.h"
#include "services/FileMgr.h"

namespace ad {
namespace {

namespace fs = std::filesystem;

class SaveUnitTest : public test::TempDataDir {
  protected:
    static constexpr SaveFileName kUnit[] = {SaveFileName::Money, SaveFileName::PlayerLv,
                                             SaveFileName::WpnList};

    // Writes v into every category of the unit, as one unit.
    static void SaveUnitOf(int v) {
        FileMgr f;
        f.Init<SaveFileName>();
        EXPECT_TRUE(SaveUnitIn(f, v));
    }
    // Writes v into the categories of f as one unit (all of the unit's by default).
    static bool SaveUnitIn(FileMgr& f, int v,
                           const std::vector<SaveFileName>& cats = {std::begin(kUnit), std::end(kUnit)}) {
        FileMgr::Unit unit(&f);
        for (SaveFileName c : cats) {
            f.Save(c, "V", v);
            f.Save(c, "P", std::vector<int>(200, v));
            f.Sync(std::vector{c});
        }
        return unit.Commit();
    }
    // A folder put in place of `path` as a rename over it begins (the first only, with once),
    // so the rename fails as it would under something a user left there. Counts in renamesFailed.
    void FolderInTheWayOfRenamesOver(const std::string& path, bool once) {
        renamesFailed = 0;
        storage::SetWritePointHook([this, path, once](const char* what, const std::string& at) {
            if ((once && renamesFailed > 0) || std::string(what) != "rename" || at != path) return;
            ++renamesFailed;
            if (fs::is_directory(at)) return;
            fs::remove(at);
            fs::create_directories(at + "/in-the-way");
        });
    }
    void TearDown() override {
        storage::SetWritePointHook({});
        test::TempDataDir::TearDown();
    }
    int renamesFailed = 0;
    // The value each category of the unit holds after a start (-1: no file).
    static std::vector<int> ValuesAfterStart() {
        FileMgr f;
        f.Init<SaveFileName>();
        std::vector<int> out;
        for (SaveFileName c : kUnit) {
            const int v = f.Load(c, "V", -1);
            EXPECT_EQ(f.Load(c, "P", std::vector<int>{}),
                      v < 0 ? std::vector<int>{} : std::vector<int>(200, v));
            out.push_back(v);
        }
        return out;
    }
    // What a start leaves beside the category files: journals, staged and temp files.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dataDir()))
            if (e.path().extension() != ".json") out.push_back(e.path().filename().string());
        return out;
    }
    void Write(const std::string& name, const std::string& text) const {
        fs::create_directories(dataDir());
        std::ofstream(dataDir() + name) << text;
    }
};

TEST_F(SaveUnitTest, KilledAtEveryWritePointTheNextStartsFindAllOldOrAllNew) {
    for (const int before : {-1, 1}) {  // a first save, and one over an earlier unit
        SCOPED_TRACE("before " + std::to_string(before));
        std::set<int> seen;
        int points = 0;
        for (int n = 1;; ++n) {
            if (before < 0)
                fs::remove_all(dataDir());
            else
                SaveUnitOf(before);
            const test::Killed k = test::RunKilledAt(n, [] { SaveUnitOf(2); });
            ASSERT_FALSE(k.failed) << "point " << n;
            // Started twice: the first start finishes or drops the unit, the second agrees.
            const std::vector<int> first = ValuesAfterStart();
            EXPECT_EQ(ValuesAfterStart(), first) << "point " << n;
            EXPECT_TRUE(first == std::vector<int>(3, before) || first == std::vector<int>(3, 2))
                << "point " << n << ": " << first[0] << "," << first[1] << "," << first[2];
            EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << "point " << n;
            seen.insert(first[0]);
            if (!k.killed) break;
            points = n;
        }
        EXPECT_EQ(seen, (std::set<int>{before, 2}));
        // Three staged files, the journal (sync, rename, folder), three renames, the folder, the
        // journal's removal and the folder again.
        EXPECT_EQ(points, 12);
    }
}

TEST_F(SaveUnitTest, OneFileInAUnitIsWrittenAsAPlainSave) {
    FileMgr f;
    f.Init<SaveFileName>();
    std::vector<std::string> steps;
    storage::SetWritePointHook([&](const char* what, const std::string&) { steps.push_back(what); });
    {
        FileMgr::Unit unit(&f);
        f.Save(SaveFileName::Money, "MONEY_NUM", 5);
        f.Sync(std::vector{SaveFileName::Money});
        f.Sync(std::vector{SaveFileName::Money});  // noted once
    }
    storage::SetWritePointHook({});
    EXPECT_EQ(steps, (std::vector<std::string>{"sync", "rename", "sync-folder"}));
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

TEST_F(SaveUnitTest, NestedUnitsCommitWithTheOutermost) {
    FileMgr f;
    f.Init<SaveFileName>();
    log::LogCapture cap;
    f.BeginUnit();
    f.Save(SaveFileName::Money, "MONEY_NUM", 5);
    f.Sync(std::vector{SaveFileName::Money});
    {
        FileMgr::Unit inner(&f);
        f.Save(SaveFileName::PlayerLv, "PLAYER_LV", 3);
        f.Sync(std::vector{SaveFileName::PlayerLv});
        EXPECT_TRUE(inner.Commit());
        EXPECT_FALSE(fs::exists(fileOf("PlayerLv"))) << "the inner unit wrote before the outer closed";
    }
    EXPECT_FALSE(cap.Contains("<color=green>SyncData :Money,PlayerLv</color>"));
    EXPECT_TRUE(f.EndUnit());
    EXPECT_TRUE(cap.Contains("<color=green>SyncData :Money,PlayerLv</color>"));
    FileMgr again;
    again.Init<SaveFileName>();
    EXPECT_EQ(again.Load(SaveFileName::Money, "MONEY_NUM", 0), 5);
    EXPECT_EQ(again.Load(SaveFileName::PlayerLv, "PLAYER_LV", 0), 3);
    EXPECT_FALSE(f.EndUnit());  // none open: refused, logged
}

// A journal that is not whole or names what is no category is ignored: the staged files go, the
// old files stand.
TEST_F(SaveUnitTest, ADamagedJournalIsIgnoredAndTheOldFilesStand) {
    const struct {
        const char* what;
        const char* journal;
    } kCases[] = {
        {"cut short", "{\"files\":[\"Money.json\",\"Play"},
        {"empty", ""},
        {"not an object", "[\"Money.json\"]"},
        {"no files", "{\"files\":[]}"},
        {"a path outside", "{\"files\":[\"Money.json\",\"../PlayerLv.json\"]}"},
        {"not a category", "{\"files\":[\"Money.json\",\"passwd\"]}"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dataDir());
        SaveUnitOf(1);
        Write("Money.json.next", "{\"V\":9}");
        Write("PlayerLv.json.next", "{\"V\":9}");
        Write(storage::kJournalName, c.journal);
        log::LogCapture cap;
        EXPECT_EQ(ValuesAfterStart(), std::vector<int>(3, 1));
        EXPECT_TRUE(cap.ContainsPart("ignored")) << "no log line names the damaged journal";
        EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    }
}

// A unit whose journal is whole but one of whose renames fails (something in the way, an I/O
// error) stays until a start or the next unit finishes it. Until then the category left staged
// is not saved, so no save said to be done is ever undone by the staged bytes landing later.
TEST_F(SaveUnitTest, AUnitThatCannotBeFinishedBlocksItsStagedFilesUntilItIs) {
    const struct {
        const char* what;
        bool atStart;    // the unit was cut by a kill, and the start cannot finish it
        bool unitAfter;  // another unit is saved in the same run
    } kCases[] = {
        {"at the start", true, false},
        {"in a save", false, false},
        {"in a save, then another unit", false, true},
    };
    const std::string blocked = fileOf("PlayerLv");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dataDir());
        SaveUnitOf(1);
        FolderInTheWayOfRenamesOver(blocked, true);
        FileMgr f;
        if (c.atStart) {
            for (SaveFileName cat : kUnit)
                Write(EnumName(cat) + ".json" + storage::kStagedExtension,
                      nlohmann::json{{"V", 2}, {"P", std::vector<int>(200, 2)}}.dump());
            Write(storage::kJournalName, R"({"files":["Money.json","PlayerLv.json","WpnList.json"]})");
            f.Init<SaveFileName>();
        } else {
            f.Init<SaveFileName>();
            EXPECT_FALSE(SaveUnitIn(f, 2));
        }
        storage::SetWritePointHook({});
        ASSERT_EQ(renamesFailed, 1);
        fs::remove_all(blocked);  // the obstacle goes (a start set it aside already)
        EXPECT_TRUE(fs::exists(dataDir() + storage::kJournalName));

        for (SaveFileName cat : kUnit) {
            f.Save(cat, "V", 3);
            f.Save(cat, "P", std::vector<int>(200, 3));
            EXPECT_EQ(f.Sync(std::vector{cat}), cat != SaveFileName::PlayerLv) << EnumName(cat);
        }
        if (c.unitAfter) {
            EXPECT_TRUE(SaveUnitIn(f, 4, {SaveFileName::Money, SaveFileName::WpnList}))
                << "the unit before it was not finished first";
        }
        const int later = c.unitAfter ? 4 : 3;
        EXPECT_EQ(ValuesAfterStart(), (std::vector<int>{later, 2, later}));
        std::vector<std::string> left;
        for (const std::string& n : Leftovers())
            if (n.find(".corrupt-") == std::string::npos) left.push_back(n);
        EXPECT_EQ(left, std::vector<std::string>{});
    }
}

// While a unit before it cannot be finished, a new unit writes nothing.
TEST_F(SaveUnitTest, ANewUnitIsRefusedWhileTheOneBeforeCannotBeFinished) {
    SaveUnitOf(1);
    const std::string blocked = fileOf("PlayerLv");
    FolderInTheWayOfRenamesOver(blocked, false);
    FileMgr f;
    f.Init<SaveFileName>();
    EXPECT_FALSE(SaveUnitIn(f, 2));
    const std::string stone = fileOf("Stone");
    FileMgr::Unit unit(&f);
    f.Save(SaveFileName::Money, "V", 5);
    f.Save(SaveFileName::Stone, "V", 5);
    f.Sync(std::vector{SaveFileName::Money, SaveFileName::Stone});
    log::LogCapture cap;
    EXPECT_FALSE(unit.Commit());
    storage::SetWritePointHook({});
    EXPECT_TRUE(cap.ContainsPart("is not finished"));
    EXPECT_FALSE(fs::exists(stone));
    EXPECT_EQ(f.Load(SaveFileName::Money, "V", 0), 5);  // the memory copy is the game's
    fs::remove_all(blocked);
    EXPECT_EQ(ValuesAfterStart(), (std::vector<int>{2, 2, 2}));
}

}  // namespace
}  // namespace ad
