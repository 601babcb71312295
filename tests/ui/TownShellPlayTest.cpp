// The town shell's play script, headless (what `autodelve --demo town` shows).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "engine/core/App.h"
#include "engine/platform/Sdl.h"
#include "engine/storage/KvStore.h"
#include "engine/ui/PlayScript.h"
#include "services/LangMgr.h"
#include "ui/shell/TownShell.h"
#include "monetization/AdService.h"
#include "HeadlessUi.h"

namespace {

using namespace ad;

// Runs the script file against the demo scene on a virtual clock, then judges it by three things:
// the script's own result, the image files it leaves and the text it prints.
TEST(TownShellPlayTest, ThePlayScriptPassesAndTheScreenshotsAreWritten) {
    test::HeadlessUi h{kBannerHeight};
    ASSERT_TRUE(h.ok());
    auto& ui = *h.ui;
    const auto dir = std::filesystem::path(AD_TEST_BIN_DIR) / "town-shell-out";
    // Emptied first, so a screenshot left by an earlier run cannot satisfy the exists() checks,
    // and no saved data carries over into the data folder below.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Set before the App and the scene are created, so nothing they load comes from another data
    // folder.
    storage::SetDataRoot((dir / "data").string());  // a new game
    LangMgr::SetOverride("en");
    App app(FrameClock::Virtual());
    ui::UiFrame frame(app, ui, false);
    app.scenes().Register("Main", BuildTownShellDemo);
    app.scenes().LoadScene("Main");

    const auto old = std::filesystem::current_path();
    // The screenshots are looked for in this folder under bare file names, so the script runs with
    // it as the working directory. The previous directory is put back right after, since it
    // belongs to the whole process and other tests share it.
    std::filesystem::current_path(dir);
    std::ostringstream out;
    const ui::PlayScriptResult r = ui::RunPlayScriptFile(
        std::string(AD_SOURCE_DIR) + "/tests/play/town-shell.play", app, ui, frame, out);
    std::filesystem::current_path(old);
    LangMgr::SetOverride("");
    storage::SetDataRoot("");
    EXPECT_TRUE(r.ok) << r.message;
    for (const char* png :
         {"town-shell-welcome.png", "town-shell.png", "town-shell-locked.png", "town-shell-settings.png"})
        EXPECT_TRUE(std::filesystem::exists(dir / png)) << png;
    // The story, the dialog and the settings are closed again at the end.
    for (const char* closed : {"Main/Canvas/TalkPnl [inactive]", "Main/Canvas/DialogPnl [inactive]",
                               "Main/Canvas/SettingsPnl [inactive]"})
        EXPECT_NE(out.str().find(closed), std::string::npos) << closed;
}

}  // namespace
