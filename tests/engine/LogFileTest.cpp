// What the console and the log file show: the console warnings and errors unless told
// otherwise, the file every line; both without the screens' markup, which captures keep. The
// file stays within a few files of bounded size.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace ad {
namespace {

namespace fs = std::filesystem;

// Returns just what this one Write sends to stderr, stamp and level included.
std::string Console(log::Level level, const std::string& text) {
    testing::internal::CaptureStderr();
    log::Write(level, text);
    return testing::internal::GetCapturedStderr();
}

// A file that cannot be opened reads as an empty string, so the checks on its text fail rather
// than this helper.
std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The process id in the name keeps test runs side by side apart. The constructor clears leftovers
// but does not make the folder. The destructor closes the log before deleting, and it also runs
// when an ASSERT leaves the test early.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("ad-log-" + std::to_string(getpid()));
    TempDir() { fs::remove_all(path); }
    ~TempDir() {
        log::CloseFile();
        fs::remove_all(path);
    }
};

TEST(LogFileTest, TheConsoleShowsWarningsAndErrorsUnlessEveryLineIsAskedFor) {
    struct Case {
        std::optional<log::Level> consoleLevel;  // none: as the game starts
        log::Level level;
        bool shown;
    };
    const Case cases[] = {
        {std::nullopt, log::Level::Debug, false},     {std::nullopt, log::Level::Info, false},
        {std::nullopt, log::Level::Warn, true},       {std::nullopt, log::Level::Error, true},
        {log::Level::Debug, log::Level::Debug, true}, {log::Level::Debug, log::Level::Info, true},
        {log::Level::Error, log::Level::Warn, false},
    };
    for (const Case& c : cases) {
        // Set anew for each case, so that no level carries over from the one before; a case
        // without a level uses Warn.
        log::SetConsoleLevel(c.consoleLevel.value_or(log::Level::Warn));
        const std::string out = Console(c.level, "a line");
        EXPECT_EQ(out.find("a line") != std::string::npos, c.shown)
            << static_cast<int>(c.level) << ": " << out;
    }
    // The console level is shared by the whole process, so it is put back for the tests that
    // follow.
    log::SetConsoleLevel(log::Level::Warn);
}

TEST(LogFileTest, TheConsoleAndTheFileShowNoMarkupWhileCapturesKeepIt) {
    TempDir dir;
    const fs::path file = dir.path / "state" / "autodelve" / "autodelve.log";
    // OpenFile returns the error as text, and empty means success. The rest of the test needs the
    // file, hence ASSERT.
    ASSERT_EQ(log::OpenFile(file.string()), "");  // makes the folders
    log::LogCapture cap;
    const std::string out = Console(log::Level::Warn, "<color=green>SyncData :Money</color> <not a tag>");
    // The leading "] " ties the match to the end of the level tag, so markup left in front of the
    // text would fail it. Angle brackets that are no known tag stay.
    EXPECT_NE(out.find("] SyncData :Money <not a tag>\n"), std::string::npos) << out;
    EXPECT_TRUE(cap.Contains("<color=green>SyncData :Money</color> <not a tag>"));
    log::Debug("a debug line");
    log::Info("an info line");
    // Closed before reading, so that no line is still waiting in a buffer.
    log::CloseFile();
    const std::string logged = Read(file);
    EXPECT_NE(logged.find("[warning] SyncData :Money <not a tag>\n"), std::string::npos) << logged;
    EXPECT_NE(logged.find("[debug] a debug line\n"), std::string::npos) << logged;
    EXPECT_NE(logged.find("[info] an info line\n"), std::string::npos) << logged;
}

TEST(LogFileTest, TheFileKeepsAFewFilesOfBoundedSize) {
    TempDir dir;
    const fs::path file = dir.path / "autodelve.log";
    ASSERT_EQ(log::OpenFile(file.string()), "");
    const std::string line(1000, 'x');
    // The text alone fills kFileCount + 3 files, and stamps and levels add to that, so the oldest
    // files have to be dropped. If kFileBytes were 1,000,000, each file's worth would be 1,000
    // lines.
    const std::size_t lines = (log::kFileCount + 3) * log::kFileBytes / line.size();
    for (std::size_t i = 0; i < lines; ++i) log::Debug(line);
    log::CloseFile();
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir.path)) {
        ++files;
        EXPECT_LE(fs::file_size(e.path()), log::kFileBytes) << e.path();
    }
    // An exact count: more would mean that old files pile up, fewer that they go too early.
    EXPECT_EQ(files, log::kFileCount + 1);
}

TEST(LogFileTest, AFileThatCannotBeMadeIsReportedNotThrown) {
    TempDir dir;
    // TempDir leaves the folder unmade, and the stream below cannot create it.
    fs::create_directories(dir.path);
    // A plain file now holds the name "state", so the log's folder cannot be made there. The
    // temporary stream closes at the end of this statement.
    std::ofstream(dir.path / "state") << "a file where the folder should be";
    EXPECT_NE(log::OpenFile((dir.path / "state" / "autodelve" / "autodelve.log").string()), "");
    log::Info("still logging");  // to the console alone
}

TEST(LogFileTest, TheFileLivesInTheStateFolder) {
    struct Case {
        const char* xdg;  // null: unset
        const char* home;
        std::string want;
    };
    // Only an absolute XDG_STATE_HOME counts. Relative, unset and empty ones fall back to the home
    // folder, and with neither variable the path is empty.
    const Case cases[] = {
        {"/st", "/h", "/st/autodelve/autodelve.log"},
        {"relative", "/h", "/h/.local/state/autodelve/autodelve.log"},
        {nullptr, "/h", "/h/.local/state/autodelve/autodelve.log"},
        {"", "/h", "/h/.local/state/autodelve/autodelve.log"},
        {nullptr, nullptr, ""},
    };
    const char* oldXdg = std::getenv("XDG_STATE_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied because setenv and unsetenv may invalidate the pointers from getenv. Afterwards those
    // serve only to tell unset from set.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    for (const Case& c : cases) {
        c.xdg ? setenv("XDG_STATE_HOME", c.xdg, 1) : unsetenv("XDG_STATE_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(log::DefaultFilePath(), c.want) << (c.xdg ? c.xdg : "(unset)");
    }
    // A variable that was unset is unset again rather than left empty.
    oldXdg ? setenv("XDG_STATE_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_STATE_HOME");
    oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace ad
