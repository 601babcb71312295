// The toolkit demo runs its play script headless (what `autodelve --demo toolkit` shows).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "engine/core/App.h"
#include "engine/platform/Sdl.h"
#include "engine/ui/PlayScript.h"
#include "toolkit/ToolkitDemo.h"
#include "HeadlessUi.h"

namespace {

using namespace ad;

TEST(ToolkitDemoTest, ThePlayScriptPassesAndTheScreenshotsAreWritten) {
    test::HeadlessUi h;
    ASSERT_TRUE(h.ok());
    auto& ui = *h.ui;
    App app(FrameClock::Virtual());
    ui::UiFrame frame(app, ui, false);
    // LoadScene refers to the scene by this name, so the builder has to be registered first.
    app.scenes().Register("Main", BuildToolkitDemo);
    app.scenes().LoadScene("Main");

    const auto dir = std::filesystem::path(AD_TEST_BIN_DIR) / "toolkit-demo-out";
    std::filesystem::create_directories(dir);
    const auto old = std::filesystem::current_path();
    // The screenshots are expected in dir, so it is made the working directory while the script
    // runs. The script itself is found through AD_SOURCE_DIR and does not depend on this.
    std::filesystem::current_path(dir);
    std::ostringstream out;
    const ui::PlayScriptResult r = ui::RunPlayScriptFile(
        std::string(AD_SOURCE_DIR) + "/tests/play/toolkit-demo.play", app, ui, frame, out);
    // Restored before the checks, because a failing ASSERT_TRUE below leaves the test early and
    // later tests would inherit the directory.
    std::filesystem::current_path(old);
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(std::filesystem::exists(dir / "toolkit-demo.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "toolkit-demo-later.png"));
    // After 6 s the toasts are gone and the popups keep coming.
    EXPECT_NE(out.str().find("Canvas/Banner [inactive]"), std::string::npos) << out.str();
    auto* demo = app.activeScene()->FindObjectOfType<ToolkitDemo>();
    // Has to be an ASSERT, since the next line dereferences demo.
    ASSERT_TRUE(demo);
    EXPECT_GT(demo->livePopups(), 3);
}

}  // namespace
