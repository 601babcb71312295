// Headless play scripts against a small scene.
#include <filesystem>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/platform/Sdl.h"
#include "engine/ui/PlayScript.h"

using namespace ad;
using namespace ad::ui;

namespace {

// Every test starts on a freshly loaded Main scene and drives it with script text, so one script's
// effects show through the clicks, the label's text, the list's position and the output stream.
// Main holds one node for each situation a command can meet: a button, a label that takes no
// click, a hidden node, a scene switch and a scrolled list.
class RenderPlayScriptTest : public ::testing::Test {
  protected:
    // The order matters: the font face is chosen before anything draws, the sprite lists need the
    // renderer, the UI needs both, and the frame needs the UI. The scenes are registered before
    // Main is loaded by name.
    void SetUp() override {
        ASSERT_TRUE(sdl_.ok());
        ASSERT_TRUE(fonts_.SetFace(gfx::FontFace::JP));
        ren_ = gfx::Renderer::CreateHeadless();
        art_ = std::make_unique<gfx::SpriteLists>(*ren_, fonts_);
        ui_ = std::make_unique<UiSystem>(*ren_, fonts_, *art_);
        frame_ = std::make_unique<UiFrame>(app_, *ui_, false);
        // The builder runs when the scene is loaded, not here. It captures the fixture, which
        // outlives the app, so the click handlers may count into clicks_ and load scenes later.
        app_.scenes().Register("Main", [this](Scene& s) {
            Node* canvas = s.CreateNode("Canvas");
            canvas->rect().StretchToParent();
            Node* btn = canvas->CreateChild("Start Btn");
            btn->rect().sizeDelta = {200, 80};
            btn->AddComponent<Image>();
            Node* label = canvas->CreateChild("Label");
            label->rect().anchoredPosition = {0, 200};
            auto* text = label->AddComponent<Text>();
            text->SetText("<#F4B42A>ready</color>");
            // The new text carries the count, so a script can prove by expect-text that a click
            // arrived, and how many did: "clicked 1", then "clicked 2".
            btn->AddComponent<Button>()->onClick.Subscribe([this, text] {
                ++clicks_;
                text->SetText("clicked " + std::to_string(clicks_));
            });
            Node* lines = canvas->CreateChild("Lines");
            // This text holds a real line break and then a backslash followed by an n. A script
            // must write the first as \n and the second as \\n, so the two escapes cannot be mixed
            // up unnoticed.
            lines->AddComponent<Text>()->SetText("two\nlines \\n");
            Node* hidden = canvas->CreateChild("Hidden");
            hidden->SetActive(false);
            Node* go = canvas->CreateChild("Go");
            go->rect().anchoredPosition = {0, -300};
            go->AddComponent<Image>();
            // The handler replaces the very scene its button belongs to, which is the case the
            // scene switching test runs.
            go->AddComponent<Button>()->onClick.Subscribe([this] { app_.scenes().LoadScene("Other"); });
            // A scrolled list: a 100-high view over 400 of content.
            Node* list = canvas->CreateChild("List");
            list->rect().anchoredPosition = {0, 350};
            list->rect().sizeDelta = {200, 100};
            list->AddComponent<Image>();
            content_ = list->CreateChild("Content");
            // Anchored and pivoted at the top, the content starts with its top edge on the view's
            // top edge. Scrolling towards the end raises anchoredPosition.y, and 400 of content in
            // a 100 high view leaves 300 to travel.
            content_->rect().anchorMin = content_->rect().anchorMax = {0.5f, 1.0f};
            content_->rect().pivot = {0.5f, 1.0f};
            content_->rect().sizeDelta = {200, 400};
            list->AddComponent<ScrollList>()->content = content_;
        });
        // The root has another name than Main's, so after the switch a path beginning with Canvas
        // finds nothing.
        app_.scenes().Register("Other", [](Scene& s) { s.CreateNode("OtherCanvas"); });
        app_.scenes().LoadScene("Main");
    }
    // Runs against the same app, scene and output each time: what one script changed is still
    // there for the next one in the test. Line numbers start again at 1, and messages begin with
    // the name given here, "t.play".
    PlayScriptResult Run(const std::string& script) {
        return RunPlayScript(script, "t.play", app_, *ui_, *frame_, out_);
    }

    // Members are destroyed from last to first. SDL is declared first and so goes last, and the
    // renderer and fonts outlive the sprite lists, the UI, the app and the frame that were built
    // on them.
    platform::SdlSession sdl_{true};
    gfx::FontLibrary fonts_;
    std::unique_ptr<gfx::Renderer> ren_;
    std::unique_ptr<gfx::SpriteLists> art_;
    std::unique_ptr<UiSystem> ui_;
    // Virtual time moves with the frames that are run and not with the wall clock, so a script's
    // wait has an exact, repeatable length.
    App app_{FrameClock::Virtual()};
    std::unique_ptr<UiFrame> frame_;
    std::ostringstream out_;
    int clicks_ = 0;
    // Belongs to the Main scene's tree and is set when that scene is built; use it only while Main
    // is loaded.
    Node* content_ = nullptr;
};

// The label's text matches both as it reads and with its colour tags. Quotes are needed around a
// path with a space, while "clicked 2" passes without them as the rest of the line. The tap has no
// path and still gives the button its second click.
TEST_F(RenderPlayScriptTest, ClicksWaitsAndExpectations) {
    PlayScriptResult r =
        Run("# a comment\n"
            "\n"
            "expect-text Canvas/Label ready\n"
            "expect-text Canvas/Label <#F4B42A>ready</color>\n"
            "click \"Canvas/Start Btn\"\n"
            "expect-text Canvas/Label \"clicked 1\"\n"
            "tap\n"
            "expect-text Canvas/Label clicked 2\n"
            "frames 10\n"
            "wait 1.5\n"
            "expect-active Canvas/Label\n"
            "expect-inactive Canvas/Hidden\n"
            "expect-text Canvas/Lines \"two\\nlines \\\\n\"\n");
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(clicks_, 2);
    // One frame after each tap, ten frames, then 1.5 s at 30 frames a second.
    EXPECT_NEAR(app_.time().unscaledTimeAsDouble(), 12.0 / 30.0 + 1.5, 0.04);
}

// A negative number of notches goes towards the end of the list. The second script starts where
// the first left the content, so equal notches the other way must land exactly on the start.
TEST_F(RenderPlayScriptTest, ScrollTurnsTheWheelOverTheListUnderTheNode) {
    const float start = content_->rect().anchoredPosition.y;
    PlayScriptResult r = Run("scroll Canvas/List -2\n");
    ASSERT_TRUE(r.ok) << r.message;
    const float down = content_->rect().anchoredPosition.y;
    EXPECT_GT(down, start);
    EXPECT_TRUE(Run("scroll Canvas/List 2\n").ok);
    EXPECT_FLOAT_EQ(content_->rect().anchoredPosition.y, start);
}

// The second line already looks at the new scene, so the switch has to be complete when the click
// command returns. The second run then shows that the old tree is gone.
TEST_F(RenderPlayScriptTest, AClickThatSwitchesScenesLandsInsideAFrame) {
    PlayScriptResult r = Run("click Canvas/Go\nexpect-active OtherCanvas\n");
    EXPECT_TRUE(r.ok) << r.message;
    PlayScriptResult gone = Run("expect-active Canvas\n");
    EXPECT_EQ(gone.message, "t.play:1: expect-active Canvas: no such node");
}

TEST_F(RenderPlayScriptTest, TheFirstFailingLineStopsTheRunAndSaysWhich) {
    struct Case {
        const char* script;
        int line;
        const char* message;
    };
    // All cases share one scene, so none may change it. The click with extra words names a button
    // that would take it, and the count stays 0: the whole line is checked before the command
    // acts.
    const Case cases[] = {
        {"frames 1\nexpect-text Canvas/Label nope\nclick \"Canvas/Start Btn\"\n", 2,
         "t.play:2: expect-text Canvas/Label: got \"<#F4B42A>ready</color>\", want \"nope\""},
        {"expect-active Canvas/Hidden\n", 1, "t.play:1: expect-active Canvas/Hidden: not active"},
        {"expect-inactive Canvas/Label\n", 1, "t.play:1: expect-inactive Canvas/Label: active"},
        {"expect-inactive Canvas/Nowhere\n", 1, "t.play:1: expect-inactive Canvas/Nowhere: no such node"},
        {"expect-text Canvas/Lines \"two lines\"\n", 1,
         "t.play:1: expect-text Canvas/Lines: got \"two\nlines \\n\", want \"two lines\""},
        {"click Canvas/Nowhere\n", 1, "t.play:1: click Canvas/Nowhere: no such node"},
        {"click Canvas/Hidden\n", 1, "t.play:1: click Canvas/Hidden: not active"},
        {"click Canvas/Label\n", 1, "t.play:1: click Canvas/Label: covered by nothing that takes it"},
        {"scroll Canvas/List\n", 1, "t.play:1: scroll: a number of notches is missing"},
        {"scroll Canvas/List far\n", 1, "t.play:1: scroll: bad number of notches 'far'"},
        {"scroll Canvas/Hidden 1\n", 1, "t.play:1: scroll Canvas/Hidden: not active"},
        {"jump 3\n", 1, "t.play:1: unknown command 'jump'"},
        {"wait soon\n", 1, "t.play:1: wait: bad number of seconds 'soon'"},
        {"frames -2\n", 1, "t.play:1: frames: bad frame count '-2'"},
        {"expect-text\n", 1, "t.play:1: expect-text: a path is missing"},
        {"expect-text Canvas/Start\n", 1, "t.play:1: expect-text Canvas/Start: no such node"},
        {"expect-text \"Canvas/Start Btn\" x\n", 1,
         "t.play:1: expect-text Canvas/Start Btn: the node has no text"},
        // A number that is none, or a word more than the command takes, is a mistake in the line.
        {"wait nan\n", 1, "t.play:1: wait: bad number of seconds 'nan'"},
        {"wait inf\n", 1, "t.play:1: wait: bad number of seconds 'inf'"},
        {"scroll Canvas/List nan\n", 1, "t.play:1: scroll: bad number of notches 'nan'"},
        {"frames 1.5\n", 1, "t.play:1: frames: bad frame count '1.5'"},
        {"click \"Canvas/Start Btn\" extra words\n", 1, "t.play:1: click: unexpected 'extra words'"},
        {"frames 1\nwait 1 2\n", 2, "t.play:2: wait: unexpected '2'"},
        {"tap now\n", 1, "t.play:1: tap: unexpected 'now'"},
        {"screenshot a.png b.png\n", 1, "t.play:1: screenshot: unexpected 'b.png'"},
    };
    for (const Case& c : cases) {
        PlayScriptResult r = Run(c.script);
        EXPECT_FALSE(r.ok) << c.script;
        EXPECT_EQ(r.line, c.line) << c.script;
        EXPECT_EQ(r.message, c.message) << c.script;
    }
    EXPECT_EQ(clicks_, 0);  // nothing after a failed line runs
}

TEST_F(RenderPlayScriptTest, ScreenshotsAndTreeDumps) {
    auto png = std::filesystem::temp_directory_path() / "ad_play_shot.png";
    // A picture left by an earlier run would make the check for the file pass without anything
    // being written.
    std::filesystem::remove(png);
    PlayScriptResult r = Run("screenshot " + png.string() + "\ndump-tree\n");
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(std::filesystem::exists(png));
    std::filesystem::remove(png);
    // The dump goes through each node before its children, in the order they were created. Text is
    // printed raw, with tags and real line breaks, and an inactive node is listed with a mark.
    EXPECT_EQ(out_.str(),
              "Canvas\nCanvas/Start Btn\nCanvas/Label \"<#F4B42A>ready</color>\"\n"
              "Canvas/Lines \"two\nlines \\n\"\nCanvas/Hidden [inactive]\n"
              "Canvas/Go\nCanvas/List\nCanvas/List/Content\n");
    PlayScriptResult bad = Run("screenshot /nonexistent-dir/x.png\n");
    EXPECT_EQ(bad.message, "t.play:1: screenshot /nonexistent-dir/x.png: not written");
    // A full disk shows only when the file is closed.
    PlayScriptResult full = Run("screenshot /dev/full\n");
    EXPECT_EQ(full.message, "t.play:1: screenshot /dev/full: not written");
    PlayScriptResult missing = RunPlayScriptFile("/nonexistent-dir/x.play", app_, *ui_, *frame_, out_);
    EXPECT_EQ(missing.message, "/nonexistent-dir/x.play:0: cannot read the script");
}

}  // namespace
