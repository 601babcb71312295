// A child process saves in a loop and is killed with SIGKILL at random moments; every
// category file must still parse and hold a whole earlier write. Saved as one unit, every
// category must also hold the same write once the game starts again.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "engine/core/Log.h"
#include "model/Enums.h"
#include "services/FileMgr.h"

namespace ad {
namespace {

namespace fs = std::filesystem;

// In a memory folder: a kill stops the process, not the machine, so what the files hold after it
// does not hang on their reaching a disk. On a disk shared with busy builds every fsync took up
// to seconds, a kill waits for the one under way, and the test ran past its timeout.
class SaveCrashTest : public test::TempDataDir {
  protected:
    SaveCrashTest() : TempDataDir(true) {}
    void KillWhileSaving(bool asUnit);
};

// Tells the parent through `ready` once its files are open, then saves until killed.
[[noreturn]] void SaveForever(int cycle, bool asUnit, int ready) {
    log::SetConsoleLevel(log::Level::Error);
    FileMgr f;
    f.Init<SaveFileName>();
    const char byte = 1;
    if (::write(ready, &byte, 1) != 1) ::_exit(3);
    for (int j = 0;; ++j) {
        const int v = cycle * 100000 + j;
        FileMgr::Unit unit(asUnit ? &f : nullptr);
        for (SaveFileName c : EnumValues<SaveFileName>()) {
            f.Save(c, "V", v);
            f.Save(c, "P", std::vector<int>(400, v));  // a few kB, so a torn write would show
            f.Sync(std::vector{c});
        }
    }
}

void SaveCrashTest::KillWhileSaving(bool asUnit) {
    // A unit of every category takes longer: fewer, longer cycles, so some units get through.
    const int cycles = (std::getenv("AD_SOAK") ? 10 : 1) * (asUnit ? 100 : 200);
    std::mt19937 rng(20261226);
    std::uniform_int_distribution<int> waitUs(0, asUnit ? 150000 : 25000);
    std::map<std::string, int> last;
    int changed = 0;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) SaveForever(cycle, asUnit, ready[1]);
        ::close(ready[1]);
        // The kill's moment counts from the first save, however long a busy machine takes to
        // start the child.
        char byte = 0;
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (started) ::usleep(static_cast<useconds_t>(waitUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));

        for (SaveFileName c : EnumValues<SaveFileName>()) {
            const std::string name = EnumName(c);
            const std::string path = fileOf(name);
            if (!fs::exists(path)) {
                ASSERT_EQ(last.count(name), 0u) << name << " vanished in cycle " << cycle;
                continue;
            }
            const auto text = storage::ReadWholeFile(path);
            ASSERT_TRUE(text.has_value());
            const auto j = storage::ParseCategory(*text);
            ASSERT_TRUE(j.has_value()) << name << " does not parse after cycle " << cycle;
            const int v = j->at("V").get<int>();
            ASSERT_EQ(j->at("P"), storage::Json(std::vector<int>(400, v))) << name << " mixes two writes";
            // Old or new: never older than what the last check saw.
            auto it = last.find(name);
            if (it != last.end()) {
                ASSERT_GE(v, it->second) << name;
                if (v != it->second) ++changed;
            }
            last[name] = v;
        }
        if (!asUnit) continue;
        FileMgr start;  // finishes or drops the unit the kill cut
        start.Init<SaveFileName>();
        std::set<int> held;
        for (SaveFileName c : EnumValues<SaveFileName>()) {
            const int v = start.Load(c, "V", -1);
            held.insert(v);
            if (v >= 0) last[EnumName(c)] = v;
        }
        ASSERT_EQ(held.size(), 1u) << "the categories of one unit mix writes after cycle " << cycle;
    }
    EXPECT_GT(changed, 0);  // the children did get writes through
    // A fresh start finds nothing to move aside, and clears the temp files the kills left.
    FileMgr f;
    f.Init<SaveFileName>();
    for (int i = 0; i < f.fileCount(); ++i) EXPECT_EQ(f.FileAt(i)->movedAsideTo(), "");
    for (const auto& e : fs::directory_iterator(dataDir()))
        EXPECT_TRUE(e.path().extension() == ".json") << e.path();
}

TEST_F(SaveCrashTest, KilledWhileSavingLeavesEveryFileWhole) {
    KillWhileSaving(false);
}

TEST_F(SaveCrashTest, KilledWhileSavingAUnitLeavesItWholeAfterAStart) {
    KillWhileSaving(true);
}

}  // namespace
}  // namespace ad
