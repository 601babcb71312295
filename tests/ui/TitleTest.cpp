// The title scene on the virtual clock: the bar, the held activation, the version label and
// the privacy button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "engine/platform/Sdl.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "masterdata/GameArt.h"
#include "services/LangMgr.h"
#include "services/TitleMgr.h"

namespace {

using namespace ad;

// Ten milliseconds a frame, so the waits below can be counted in frames: 0.1 s is 10 frames and a
// loop of 200 frames covers 2 s.
constexpr std::int64_t kFrameMicros = 10'000;
constexpr const char* kPrivacyUrl = "https://privacy.example/autodelve";

// Each test gets a fresh App with the title loaded through the scene registry. "Main" is a stub
// holding one node, so its arrival can be seen by name and its builds counted without the real
// main scene.
class TitleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app.scenes().Register("Title", [](Scene& s) { BuildTitleScene(s, kPrivacyUrl); });
        app.scenes().Register("Main", [this](Scene& s) {
            ++mainBuilds;
            s.CreateNode("MainRoot");
        });
        app.scenes().LoadScene("Title");
        // The tests look nodes up in the active scene as soon as SetUp returns, so the load gets
        // one frame first.
        app.RunFrame();
    }
    // openUrl is static and outlives the fixture. Some tests put in lambdas that capture their
    // locals by reference, and leaving one there would let a later call reach variables that no
    // longer exist.
    void TearDown() override { TitleMgr::openUrl = savedOpener; }

    Node* Find(const std::string& path) const { return app.activeScene()->Find(path); }
    bool OnTitle() const { return app.activeScene()->name() == "Title"; }
    float Bar() const {
        return Find("Title/Canvas/LoadingPnl/ProgressBar")->GetComponent<ui::Slider>()->value();
    }
    // The ASSERTs return from this helper only. After a failed click the test is marked as failed,
    // but its body still goes on to the next statement.
    void Click(const std::string& path) {
        Node* n = Find(path);
        ASSERT_NE(n, nullptr) << path;
        ASSERT_TRUE(n->GetComponent<ui::Button>()->Click()) << path;
    }

    App app{FrameClock::Virtual(kFrameMicros)};
    int mainBuilds = 0;
    // Initialised when the fixture is constructed, before any test body can replace the opener.
    std::function<bool(const std::string&)> savedOpener = TitleMgr::openUrl;
};

TEST_F(TitleTest, VersionLabelReadsVerAndTheAppVersion) {
    const auto* t = Find("Title/Canvas/VerTMP")->GetComponent<ui::Text>();
    EXPECT_EQ(t->text(), std::string("ver ") + AD_VERSION);
    EXPECT_FALSE(Find("Title/Canvas/LoadingPnl")->activeSelf());  // hidden until start
}

TEST_F(TitleTest, BarHoldsAtPointNineAndTheSwitchComesAFifthOfASecondLater) {
    Click("Title/Canvas/StartBtn");
    EXPECT_TRUE(Find("Title/Canvas/LoadingPnl")->activeInHierarchy());
    // Negative means "not seen yet"; the virtual clock gives no negative times, so both can be
    // checked with >= 0 after the loop.
    double reached = -1.0, switched = -1.0;
    for (int frame = 0; frame < 200 && switched < 0.0; ++frame) {
        app.RunFrame();
        const double now = app.time().unscaledTimeAsDouble();
        // This check has to come before Bar(): once the stub main scene is active there is no
        // ProgressBar node, and Bar() would dereference null.
        if (!OnTitle()) {
            switched = now;
            break;
        }
        const float bar = Bar();
        EXPECT_LE(bar, TitleMgr::kHeldProgress) << "frame " << frame;
        // Exact float equality is intended, as the bar has to stop on the constant itself and not
        // near it. Only the first such frame is kept, so the hold is timed from its start.
        if (bar == TitleMgr::kHeldProgress && reached < 0.0) reached = now;
        // A second press while loading changes nothing.
        if (frame == 3) {
            Find("Title/Canvas/StartBtn")->GetComponent<ui::Button>()->Click();
        }
    }
    ASSERT_GE(reached, 0.0) << "the bar never reached 0.9";
    ASSERT_GE(switched, 0.0) << "the main scene never came";
    // Both times are read at the same point after RunFrame, so any offset within a frame cancels
    // out. A fifth of a second is 20 frames of 10 ms, which leaves only rounding for the tolerance
    // to absorb.
    EXPECT_NEAR(switched - reached, TitleMgr::kActivationDelay, 1e-6);
    // One build in spite of the second press at frame 3: that press must not queue another load.
    EXPECT_EQ(mainBuilds, 1);
    EXPECT_NE(Find("MainRoot"), nullptr);
}

TEST_F(TitleTest, TheMainSceneIsBuiltInTheBackgroundAndHeldUntilTheDelay) {
    Click("Title/Canvas/StartBtn");
    app.RunFrame();  // built here, held
    EXPECT_EQ(mainBuilds, 1);
    // About 0.11 s after the click the delay is still running; the next 0.2 s bring it to about
    // 0.31 s, past the fifth of a second.
    app.RunForSeconds(0.1);
    EXPECT_TRUE(OnTitle());
    app.RunForSeconds(0.2);
    EXPECT_FALSE(OnTitle());
}

TEST_F(TitleTest, PrivacyButtonOpensTheSettingsUrl) {
    std::vector<std::string> opened;
    TitleMgr::openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    Click("Title/Canvas/PrivacyBtn");
    // Calls the handler directly as well, so the button and the method each add one entry to the
    // list and both must pass on the address given to BuildTitleScene.
    Find("Title")->GetComponent<TitleMgr>()->showPrivacyPolicy();
    EXPECT_EQ(opened, (std::vector<std::string>{kPrivacyUrl, kPrivacyUrl}));
    EXPECT_TRUE(OnTitle());
    EXPECT_FALSE(Find("Title/Canvas/LoadingPnl")->activeSelf());
}

// No browser, no link: the title says so for a while; a later failure starts the while anew.
TEST_F(TitleTest, ALinkThatCannotBeOpenedSaysSo) {
    LangMgr::SetOverride("en");
    bool opens = true;
    // Captures the flag by reference, so changing opens later alters the result without installing
    // another opener.
    TitleMgr::openUrl = [&](const std::string&) { return opens; };
    const Node* msg = Find("Title/Canvas/LinkMsgTMP");
    ASSERT_NE(msg, nullptr);
    Click("Title/Canvas/PrivacyBtn");
    EXPECT_FALSE(msg->activeSelf());  // opened: nothing to say

    opens = false;
    Click("Title/Canvas/PrivacyBtn");
    ASSERT_TRUE(msg->activeSelf());
    EXPECT_EQ(msg->GetComponent<ui::Text>()->text(),
              "The page could not be opened. Check that a web browser is installed and the network is on.");
    // With K for kLinkMsgSeconds: the second failure comes at K - 1 and the next check at K + 0.5,
    // when the first message alone would have ended. The restarted one lasts until 2K - 1, and the
    // final check comes at 2K + 0.5. The middle check needs K above 1.5.
    app.RunForSeconds(TitleMgr::kLinkMsgSeconds - 1.0);
    Click("Title/Canvas/PrivacyBtn");
    app.RunForSeconds(1.5);
    EXPECT_TRUE(msg->activeSelf());  // the second tap's message is still up
    app.RunForSeconds(TitleMgr::kLinkMsgSeconds);
    EXPECT_FALSE(msg->activeSelf());
    LangMgr::SetOverride("");
}

// Uses no fixture, because TitleTest registers "Main" in SetUp and this case needs it absent.
TEST(TitleLoad, AnUnregisteredMainSceneEndsTheRoutineWithALogLine) {
    App app{FrameClock::Virtual(kFrameMicros)};
    app.scenes().Register("Title", [](Scene& s) { BuildTitleScene(s, kPrivacyUrl); });
    app.scenes().LoadScene("Title");
    app.RunFrame();
    log::LogCapture cap;
    app.activeScene()->Find("Title/Canvas/StartBtn")->GetComponent<ui::Button>()->Click();
    // Thirty frames are 0.3 s, longer than the usual hold before a switch, so a switch that was
    // still going to happen would show in the last check.
    app.RunFrames(30);
    EXPECT_TRUE(cap.Contains("Scene Main is not registered"));
    EXPECT_EQ(app.activeScene()->name(), "Title");
}

TEST(TitleFindUIParts, FillsFieldsFromChildrenNamedLikeThemInactiveOnesIncluded) {
    Scene scene("Title");
    scene.MakeCurrent();
    TitleMgr* mgr = nullptr;
    scene.Build([&](Scene& s) {
        Node* root = s.CreateNode("Root");
        mgr = root->AddComponent<TitleMgr>();
        Node* pnl = root->CreateChild("loadingPnl");
        pnl->CreateChild("progressBar")->AddComponent<ui::Slider>();
        // Switched off after its child is added, so both the panel and the slider beneath it have
        // to be found while inactive.
        pnl->SetActive(false);
        root->CreateChild("startBtn")->AddComponent<ui::Button>();
        // The node's name matches but the component is absent. It must be reported just like
        // privacyBtn, which has no node at all, and the field must stay null.
        root->CreateChild("verTMP");  // no text on it
    });
    log::LogCapture cap;
    mgr->FindUIParts();
    EXPECT_TRUE(cap.Contains("loadingPnl : 設定しました"));
    EXPECT_TRUE(cap.Contains("progressBar : 設定しました"));
    EXPECT_TRUE(cap.Contains("startBtn : 設定しました"));
    EXPECT_TRUE(cap.Contains("<color=red>verTMP : 見つかりません</color>"));
    EXPECT_TRUE(cap.Contains("<color=red>privacyBtn : 見つかりません</color>"));
    EXPECT_TRUE(cap.ContainsPart("privacyPolicyURL"));
    EXPECT_EQ(mgr->loadingPnl.get(), scene.Find("Root/loadingPnl"));
    EXPECT_NE(mgr->progressBar.get(), nullptr);
    EXPECT_EQ(mgr->verTMP.get(), nullptr);
}

// The title's letters are drawn while the faces open: its first frame, in every language, takes
// every one of them, draws no other, and looks as it does without them.
TEST(TitleLetters, TheFirstFrameTakesEveryLetterDrawnAheadAndLooksTheSame) {
    platform::SdlSession sdl{true};
    ASSERT_TRUE(sdl.ok());
    struct Frame {
        std::vector<Uint32> px;
        std::size_t left = 0, drawnHere = 0;
    };
    auto first = [](LangType lang, bool ahead) {
        gfx::FontLibrary fonts;
        // The plain run opens the same face with an empty list, so the two runs differ only in
        // which letters are drawn beforehand.
        fonts.OpenAhead(LanguageOf(lang).face, ahead ? TitleLetters(lang) : std::vector<gfx::LetterAhead>{});
        auto ren = gfx::Renderer::CreateHeadless();
        gfx::SpriteLists art(*ren, fonts);
        ui::UiSystem ui(*ren, fonts, art);
        App app{FrameClock::Virtual(kFrameMicros)};
        app.scenes().Register("Title", [](Scene& s) { BuildTitleScene(s, kPrivacyUrl); });
        app.scenes().LoadScene("Title");
        app.RunFrame();
        ren->Clear(gfx::Color::Black());
        ui.Draw(*app.activeScene());
        SDL_Surface* s = ren->ReadPixels();
        // Copies w * h pixels as one block, which relies on 32-bit pixels and rows without
        // padding. The copy must be made before the surface is freed, and the letter counts are
        // read after Draw, once the frame has used its letters.
        Frame f{{static_cast<Uint32*>(s->pixels), static_cast<Uint32*>(s->pixels) + s->w * s->h},
                fonts.lettersAhead(),
                ui.glyphs().lettersDrawnHere()};
        SDL_FreeSurface(s);
        return f;
    };
    for (LangType lang : EnumValues<LangType>()) {
        // The override decides the language the title shows, while the argument to first() picks
        // the face and the letters. Both must name the same language or the counts would not
        // match.
        LangMgr::SetOverride(EnumName(lang));
        EXPECT_GE(TitleLetters(lang).size(), 15u) << EnumName(lang);
        const Frame ahead = first(lang, true), plain = first(lang, false);
        EXPECT_EQ(ahead.left, 0u) << EnumName(lang) << ": letters drawn ahead and never used";
        EXPECT_EQ(ahead.drawnHere, 0u) << EnumName(lang) << ": letters the first frame had to draw itself";
        // Keeps the zero above meaningful: without letters drawn ahead, the same frame has to draw
        // at least 15 itself, so the counter does count.
        EXPECT_GE(plain.drawnHere, 15u) << EnumName(lang);
        EXPECT_TRUE(ahead.px == plain.px) << EnumName(lang);
    }
    LangMgr::SetOverride("");
}

}  // namespace
