// The game played through its screens by the autopilot, from the title on: a new game in
// English clears area 1, starts again over its save (the same loadout and map), and goes on to
// clear areas 2 and 3 (AD_PILOT_AREA=N: up to area N), filling positions, equipping, breaking,
// levelling up and shopping between runs, without a soft lock. After the last area it waits out
// the credits and wins task layer 0 with one risk (shown over the task demo's open map and won
// fights). In the release build it also plays the whole game to it in English, and the other
// four languages through area 5 (AD_FULLGAME=1: the whole game in each). The progression table is written to
// the build folder (autopilot-<lang>.tsv and .png), with a screenshot at each area's first clear. A loopback
// time server follows the game's clock from one start to the next, so the shop opens and its four-hour
// lineups turn over with game time. The saves go to a folder in memory (/dev/shm where there is one): the
// whole game syncs some ten saves a run, and the store's durability on disk is the storage and file tests' to
// check.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>

#include <stdlib.h>

#include <gtest/gtest.h>

#include "app/Scenes.h"
#include "autopilot/Autopilot.h"
#include "autopilot/ProgressPlot.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/storage/KvStore.h"
#include "managers/GameMgr.h"
#include "services/LangMgr.h"
#include "services/TimeMgr.h"
#include "services/TitleMgr.h"
#include "monetization/AdService.h"
#include "HeadlessUi.h"
#include "SntpResponder.h"
#include "ui/demos/BattleDemo.h"

namespace {

using namespace ad;

constexpr std::int64_t kFirstStart = 1704081600;  // 2024-01-01 04:00 UTC, a shop window's start

// A fresh save folder for one game, in memory when the machine has /dev/shm, else in the
// game's own folder in the build tree; removed with the game.
class SaveFolder {
  public:
    explicit SaveFolder(const std::filesystem::path& fallback) {
        std::string tmpl = "/dev/shm/autopilot-XXXXXX";
        if (std::filesystem::is_directory("/dev/shm") && ::mkdtemp(tmpl.data())) {
            path_ = tmpl;
            owned_ = true;
        } else {
            path_ = fallback;
            std::filesystem::create_directories(path_);
        }
    }
    ~SaveFolder() {
        std::error_code ec;
        if (owned_) std::filesystem::remove_all(path_, ec);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    bool owned_ = false;
};

// One player's game in one language, over one data folder, across starts of the app: a new
// game from the title, or the task demo's main scene. The folder and the table's files are
// autopilot-<lang><tag> in the build folder.
class PilotGame {
  public:
    enum class Start { Title, TaskDemo };

    explicit PilotGame(const std::string& lang, Start from = Start::Title, const std::string& tag = "")
        : lang_(lang),
          start_(from),
          sntp_(kFirstStart),
          dir_(std::filesystem::path(AD_TEST_BIN_DIR) / ("autopilot-" + lang + tag)) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        saves_.emplace(dir_ / "data");
        storage::SetDataRoot(saves_->path().string());
        // Some fifty lines a run: the console keeps warnings and errors (AD_PILOT_TRACE: all).
        if (!std::getenv("AD_PILOT_TRACE")) log::SetConsoleLevel(log::Level::Warn);
        LangMgr::SetOverride(lang);
        GameMgr::StartOptions start;
        start.seed = 1;
        GameMgr::SetStartOptions(start);
        TimeMgr::SetServer("127.0.0.1", sntp_.port());
    }
    ~PilotGame() {
        TimeMgr::SetServer("", 123);
        log::SetConsoleLevel(log::Level::Info);
        TweenService::Main().KillAll();
        LangMgr::SetOverride("");
        GameMgr::SetStartOptions({});
        storage::SetDataRoot("");
    }

    // Starts the app and lets the pilot act in it; the app ends with the call. The time server
    // tells each start the game time played before it.
    void Session(const std::function<void(test::Autopilot&)>& act) {
        sntp_.SetTime(kFirstStart + static_cast<std::int64_t>(played_));
        {
            App app(FrameClock::Virtual());
            ui::UiFrame frame(app, *h_.ui, false);
            app.scenes().Register("Title", [](Scene& s) { BuildTitleScene(s, ""); });
            if (start_ == Start::Title)
                app.scenes().Register("Main", [](Scene& s) { app::BuildMainScene(s, {}); });
            else
                app.scenes().Register("Main", [](Scene& s) { BuildTaskDemo(s); });
            app.scenes().LoadScene(start_ == Start::Title ? "Title" : "Main");
            app.RunFrame();
            if (!pilot_) {
                test::Autopilot::Options opts;
                opts.shotDir = dir_.string();
                opts.lang = lang_;
                pilot_.emplace(app, *h_.ui, frame, opts);
            } else {
                pilot_->Attach(app, frame);
            }
            act(*pilot_);
            played_ = pilot_->GameTime();
        }
        TweenService::Main().KillAll();
    }

    bool ok() { return h_.ok() && h_.fonts.SetFace(LanguageOf(*LangFromCode(lang_)).face); }

    // The table as TSV and PNG in the build folder; the TSV text, the totals and the findings.
    std::string Report() {
        const std::string tsv = pilot_->TableTsv();
        std::ofstream(dir_.string() + ".tsv") << tsv;
        EXPECT_TRUE(test::SaveProgressPlot(pilot_->table(), h_.fonts, dir_.string() + ".png"));
        std::string out = tsv + pilot_->TotalsLine() + "\nlost most often: " + pilot_->HardStages(5) + "\n";
        for (const std::string& f : pilot_->findings()) out += "[ finding ] " + f + "\n";
        return out;
    }
    const std::vector<std::string>& findings() const { return pilot_->findings(); }

  private:
    std::string lang_;
    Start start_;
    test::SntpResponder sntp_;
    double played_ = 0.0;
    std::filesystem::path dir_;
    std::optional<SaveFolder> saves_;
    test::HeadlessUi h_{kBannerHeight};
    std::optional<test::Autopilot> pilot_;
};

// The area to clear: 3 by default, AD_PILOT_AREA by hand.
int TargetArea() {
    const char* a = std::getenv("AD_PILOT_AREA");
    return a ? std::atoi(a) : 3;
}

int RunBudget(int fallback) {
    const char* runs = std::getenv("AD_PILOT_RUNS");
    return runs ? std::atoi(runs) : fallback;
}

TEST(AutopilotTest, ANewGameClearsTheFirstThreeAreasAcrossASecondStart) {
    PilotGame game("en");
    ASSERT_TRUE(game.ok());
    bool area1 = false, further = false;
    std::string before, after;
    game.Session([&](test::Autopilot& p) {
        area1 = p.PlayUntil([&] { return p.ClearedArea() >= 1; }, RunBudget(60));
        before = p.Snapshot();
    });
    ASSERT_TRUE(area1) << "area 1 was not cleared";
    if (std::getenv("AD_PILOT_TRACE")) std::cout << before;
    game.Session([&](test::Autopilot& p) {
        after = p.Snapshot();
        further = p.PlayUntil([&] { return p.ClearedArea() >= TargetArea(); }, RunBudget(120));
    });
    std::cout << game.Report();
    EXPECT_TRUE(game.findings().empty());
    EXPECT_NE(before.find("reachable area 2"), std::string::npos) << before;
    EXPECT_EQ(before, after) << "the second start shows another loadout or map";
    EXPECT_TRUE(further) << "area " << TargetArea() << " was not cleared";
}

// The end of the game over the task demo (the whole map open, every fight won): the last
// story node read to the credits, the task button, and task layer 0 won with exactly one
// risk checked on its risk screen.
TEST(AutopilotTest, AfterTheCreditsTaskLayerZeroIsWonWithOneRisk) {
    PilotGame game("en", PilotGame::Start::TaskDemo, "-task");
    ASSERT_TRUE(game.ok());
    bool won = false, credits = false;
    int risks = 0;
    game.Session([&](test::Autopilot& p) {
        won = p.PlayUntil([&] { return p.TaskWon(); }, 40);
        credits = p.CreditsSeen();
        risks = p.RisksAtStart();
    });
    std::cout << game.Report();
    EXPECT_TRUE(game.findings().empty());
    EXPECT_TRUE(credits) << "the credits did not show";
    EXPECT_TRUE(won) << "task layer 0 was not won";
    EXPECT_EQ(risks, 1);
}

// The long games play in the release build, where test.sh runs them beside the asan suite.
bool Sanitized() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#else
    return false;
#endif
}
constexpr const char* kReleaseOnly =
    "the long games play in the release build (./test.sh builds and plays them)";

// The whole game in one language, from a new game to the credits and task layer 0 won, with a
// second start after area 13 that shows the same loadout and map.
void PlayTheWholeGame(const std::string& lang) {
    PilotGame game(lang, PilotGame::Start::Title, "-full");
    ASSERT_TRUE(game.ok());
    bool middle = false, end = false, credits = false;
    int risks = 0;
    std::string before, after;
    game.Session([&](test::Autopilot& p) {
        middle = p.PlayUntil([&] { return p.ClearedArea() >= 13; }, RunBudget(20000));
        before = p.Snapshot();
    });
    if (!middle) std::cout << game.Report();
    ASSERT_TRUE(middle) << "area 13 was not reached";
    game.Session([&](test::Autopilot& p) {
        after = p.Snapshot();
        end = p.PlayUntil([&] { return p.TaskWon(); }, RunBudget(20000));
        credits = p.CreditsSeen();
        risks = p.RisksAtStart();
    });
    std::cout << lang << "\n" << game.Report();
    EXPECT_TRUE(game.findings().empty());
    EXPECT_EQ(before, after) << "the second start shows another loadout or map";
    EXPECT_TRUE(credits) << "the credits did not show";
    EXPECT_TRUE(end) << "task layer 0 was not won";
    EXPECT_EQ(risks, 1);
}

// Every language but the whole game's English.
std::vector<std::string> OtherLanguages() {
    std::vector<std::string> out;
    for (const Language& l : kLanguages)
        if (l.type != LangType::en) out.emplace_back(l.code);
    return out;
}

TEST(AutopilotTest, TheWholeGameToTaskLayerZeroAcrossASecondStart) {
    if (Sanitized()) GTEST_SKIP() << kReleaseOnly;
    PlayTheWholeGame("en");
}

// Each of the other languages from a new game through area 5.
TEST(AutopilotTest, EveryOtherLanguagePlaysThroughAreaFive) {
    if (Sanitized()) GTEST_SKIP() << kReleaseOnly;
    for (const std::string& lang : OtherLanguages()) {
        SCOPED_TRACE(lang);
        PilotGame game(lang);
        ASSERT_TRUE(game.ok());
        bool cleared = false;
        game.Session(
            [&](test::Autopilot& p) { cleared = p.PlayUntil([&] { return p.ClearedArea() >= 5; }, 200); });
        std::cout << lang << "\n" << game.Report();
        EXPECT_TRUE(game.findings().empty());
        EXPECT_TRUE(cleared) << "area 5 was not cleared";
    }
}

// By hand (AD_FULLGAME=1): the whole game in each of the other languages as well.
TEST(AutopilotTest, EveryOtherLanguagePlaysTheWholeGame) {
    if (!std::getenv("AD_FULLGAME"))
        GTEST_SKIP() << "set AD_FULLGAME=1 to play the whole game in every language";
    if (Sanitized()) GTEST_SKIP() << kReleaseOnly;
    for (const std::string& lang : OtherLanguages()) {
        SCOPED_TRACE(lang);
        PlayTheWholeGame(lang);
    }
}

}  // namespace
