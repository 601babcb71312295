// The game played through its screens by the autopilot, from the title on: a new game in
// English clears areas 1 and 2 without a soft lock, equipping, breaking and levelling up
// between runs. The progression table is written to the build folder (autopilot-<lang>.tsv and
// .png), with a screenshot at each area's first clear.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <gtest/gtest.h>

#include "app/Scenes.h"
#include "autopilot/Autopilot.h"
#include "autopilot/ProgressPlot.h"
#include "engine/core/Tween.h"
#include "engine/storage/KvStore.h"
#include "managers/GameMgr.h"
#include "services/LangMgr.h"
#include "services/TimeMgr.h"
#include "services/TitleMgr.h"
#include "HeadlessUi.h"

namespace {

using namespace ad;


// Plays a new game in lang until done (or maxRuns runs) and writes the table.
void Play(const std::string& lang, int maxRuns, const std::function<bool(const test::Autopilot&)>& done,
          test::Autopilot::Options& opts, bool& finished, std::string& tsv, std::vector<std::string>& findings) {
    const auto dir = std::filesystem::path(AD_TEST_BIN_DIR) / ("autopilot-" + lang);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    test::HeadlessUi h;
    ASSERT_TRUE(h.ok());
    ASSERT_TRUE(h.fonts.SetFace(gfx::FontFaceFor(lang)));
    storage::SetDataRoot((dir / "data").string());
    LangMgr::SetOverride(lang);
    GameMgr::StartOptions start;
    start.seed = static_cast<int>(opts.seed);
    GameMgr::SetStartOptions(start);
    TimeMgr::SetServer("", 123);
    {
        App app(FrameClock::Virtual());
        ui::UiFrame frame(app, *h.ui, false);
        app.scenes().Register("Title", [](Scene& s) { BuildTitleScene(s, ""); });
        app.scenes().Register("Main", [](Scene& s) { app::BuildMainScene(s, {}); });
        app.scenes().LoadScene("Title");
        app.RunFrame();
        opts.shotDir = dir.string();
        opts.lang = lang;
        test::Autopilot pilot(app, *h.ui, frame, opts);
        finished = pilot.PlayUntil([&] { return done(pilot); }, maxRuns);
        tsv = pilot.TableTsv();
        findings = pilot.findings();
        std::ofstream(std::filesystem::path(AD_TEST_BIN_DIR) / ("autopilot-" + lang + ".tsv")) << tsv;
        EXPECT_TRUE(test::SaveProgressPlot(
            pilot.table(), h.fonts, (std::filesystem::path(AD_TEST_BIN_DIR) / ("autopilot-" + lang + ".png")).string()));
    }
    TweenService::Main().KillAll();
    LangMgr::SetOverride("");
    GameMgr::SetStartOptions({});
    storage::SetDataRoot("");
}

TEST(AutopilotTest, ANewGameClearsTheFirstTwoAreasThroughTheScreens) {
    test::Autopilot::Options opts;
    bool finished = false;
    std::string tsv;
    std::vector<std::string> findings;
    const char* runs = std::getenv("AD_PILOT_RUNS");
    Play("en", runs ? std::atoi(runs) : 150, [](const test::Autopilot& p) { return p.ClearedArea() >= 2; }, opts,
         finished, tsv, findings);
    std::cout << tsv;
    for (const std::string& f : findings) std::cout << "[ finding ] " << f << "\n";
    EXPECT_TRUE(findings.empty());
    EXPECT_TRUE(finished) << "areas 1 and 2 were not cleared";
}

}  // namespace
