// The story talk player on the virtual clock: the story's talks from the table, the looks,
// typing, the timed steps and the end steps.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/render/RichText.h"
#include "managers/MapMgr.h"
#include "masterdata/MasterStoryDB.h"
#include "services/LangMgr.h"
#include "ui/talk/Talk.h"
#include "ui/talk/TalkLayout.h"
#include "ui/talk/TalkPlay.h"
#include "ui/talk/TalkPnl.h"
#include "ui/talk/TalkScreen.h"
#include "model/Texts.h"

using namespace ad;

namespace {

constexpr int kEn = static_cast<int>(LangType::en);

const std::string& StoryText(int talk, int order, int lang = kEn) {
    const MasterStoryDBRow* row =
        MasterStoryDBData::Get("st_" + std::to_string(talk) + "_" + std::to_string(order));
    static const std::string none;
    return row ? row->_talk.At(lang) : none;
}

bool SameColor(gfx::Color a, gfx::Color b) {
    return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f &&
           std::fabs(a.a - b.a) < 1e-3f;
}

class TalkPnlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TweenService::Main().KillAll();
        scene_.MakeCurrent();
        scene_.Build([this](Scene& s) {
            Node* canvas = s.CreateNode("Canvas");
            canvas->rect().StretchToParent();
            pnl = BuildTalkPnl(*canvas);
        });
        pnl->host = &host;
        scene_.RunFrame();
    }
    void TearDown() override { TweenService::Main().KillAll(); }

    void Play(int talk, int lang = kEn) { PlayTalkFromTable(*pnl, talk, lang); }
    // Frames until `seconds` more of unscaled time have gone by.
    void Wait(double seconds) {
        const std::int64_t until = scene_.time().unscaledTimeMicros() + SecondsToMicros(seconds);
        while (scene_.time().unscaledTimeMicros() < until) scene_.RunFrame();
    }
    double Now() const { return scene_.time().unscaledTimeAsDouble(); }
    // 1 ms frames up to `t` of unscaled time, for the timed steps' boundaries.
    void RunTo(double t) {
        while (Now() < t - 1e-9) scene_.RunFrame(1'000);
    }
    // Taps until `type` is the next step and the line before it is shown whole, then the
    // tap that plays it; returns that tap's time (no frame has run since).
    double TapInto(TalkType type) {
        for (int i = 0; i < 200 && (pnl->talkQueue.empty() || pnl->talkQueue.front().type != type); ++i)
            Tap();
        EXPECT_FALSE(pnl->talkQueue.empty());
        while (pnl->Typing()) Tap();
        pnl->nextBtn->Click();
        return Now();
    }
    // One moment of a timeline: what must hold that many seconds after its start.
    struct Mark {
        double at;
        const char* what;
        std::function<bool()> holds;
    };
    void CheckTimeline(double t0, const std::vector<Mark>& marks) {
        for (const Mark& m : marks) {
            RunTo(t0 + m.at);
            EXPECT_TRUE(m.holds()) << "at " << m.at << " s: " << m.what;
        }
    }
    // A tap on the next button, then one frame.
    void Tap() {
        pnl->nextBtn->Click();
        scene_.RunFrame();
    }
    TalkType Current() const { return pnl->crntTalk ? pnl->crntTalk->type : TalkType::Welcome; }
    bool PanelShown() const { return pnl->node()->activeInHierarchy(); }
    int Queued(TalkType type) const {
        int n = 0;
        for (const Talk& t : pnl->talkQueue) n += t.type == type ? 1 : 0;
        return n;
    }
    // Taps until the next step of `type` has played (steps that pass at once are followed
    // by the step after them); false after too many taps.
    bool TapUntil(TalkType type) {
        const int before = Queued(type);
        for (int i = 0; i < 200 && pnl->IsActive(); ++i) {
            if (Queued(type) < before) return true;
            Tap();
        }
        return false;
    }
    ui::Text& Line() const { return pnl->IsCinemaMode() ? *pnl->cinemaTalkTMP : *pnl->talkTMP; }
    bool LineFullyShown() const {
        const ui::Text& t = Line();
        return t.maxVisibleCharacters < 0 || t.maxVisibleCharacters >= gfx::CountVisibleCharacters(t.text());
    }

    Scene scene_{"TalkTest"};
    TalkPnl* pnl = nullptr;
    RecordingTalkHost host;
};

TEST_F(TalkPnlTest, TheTalkRecordsSetWhatTheirFormsDoNotTake) {
    const Talk set(TalkType::Set, 3, "Minami", 1, true);
    EXPECT_EQ(set.talkerID, 3);
    EXPECT_EQ(set.name, "Minami");
    const Talk flash(TalkType::Flash, true);
    EXPECT_EQ(flash.talkerID, 0);
    EXPECT_EQ(flash.pos, 0);
    EXPECT_EQ(flash.name, "");
    const Talk blink(TalkType::CharBlink, 1);
    EXPECT_EQ(blink.pos, 1);
    EXPECT_FALSE(blink.isVisible);
    const Talk line(6, " ---");
    EXPECT_EQ(line.type, TalkType::Talk);
    EXPECT_FALSE(line.name.has_value());
    EXPECT_EQ(line.talk, " ---");
    EXPECT_EQ(static_cast<int>(TalkType::Welcome), 9);
    EXPECT_EQ(static_cast<int>(TalkMode::Cinematic), 2);
}

// Talk 0: cinematic, ten lines in the cinematic box, and the welcome dialog 1 s after the
// panel closes while the first stage is not cleared.
TEST_F(TalkPnlTest, TheOpeningPlaysCinematicAndEndsOnTheWelcome) {
    struct Case {
        bool cleared;
        bool dialog;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.cleared ? "m1_0 cleared" : "new game");
        host = RecordingTalkHost();
        host.cleared = c.cleared;
        Play(0);
        scene_.RunFrame();
        EXPECT_TRUE(pnl->IsCinemaMode());
        EXPECT_TRUE(PanelShown());
        EXPECT_TRUE(pnl->_cinema->activeInHierarchy());
        EXPECT_FALSE(pnl->_normal->activeInHierarchy());
        EXPECT_EQ(pnl->talkTMP->text(), "");
        // The cinematic look opens at once and is already typing its first line.
        EXPECT_FLOAT_EQ(pnl->_cg->alpha, 1.0f);
        EXPECT_EQ(pnl->cinemaTalkTMP->text(), StoryText(0, 5));
        EXPECT_TRUE(pnl->Typing());

        std::vector<std::string> lines;
        for (int i = 0; i < 100 && PanelShown() && pnl->IsActive(); ++i) {
            if (Current() == TalkType::Talk && (lines.empty() || lines.back() != pnl->cinemaTalkTMP->text()))
                lines.push_back(pnl->cinemaTalkTMP->text());
            Tap();
        }
        ASSERT_EQ(lines.size(), 10u);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], StoryText(0, 5 + i));
        EXPECT_EQ(Current(), TalkType::Welcome);
        for (ui::Image* img : pnl->charImgs) EXPECT_FALSE(img->node()->activeSelf());
        EXPECT_EQ(host.calls, std::vector<std::string>{"CheckMapIsCleared m1_0"});
        Wait(0.3);
        EXPECT_FALSE(PanelShown());
        Wait(0.6);
        EXPECT_EQ(host.calls.size(), 1u);
        Wait(0.2);
        if (c.dialog) {
            EXPECT_EQ(host.calls.back(), "ShowDialogByLangID UI_LetsGoToDngnTitle UI_LetsGoToDngn1");
        } else {
            EXPECT_EQ(host.calls.size(), 1u);
        }
    }
}

TEST_F(TalkPnlTest, EachTalkPlaysInItsLook) {
    for (int talk = 0; talk <= 28; ++talk) {
        Play(talk);
        const TalkMode want = talk == 0 || talk == 28    ? TalkMode::Cinematic
                              : talk == 10 || talk == 27 ? TalkMode::Sepia
                                                         : TalkMode::Normal;
        EXPECT_EQ(pnl->talkMode(), want) << "talk " << talk;
        pnl->HideImmediate();
    }
}

// Sepia (talks 10 and 27) recolours the normal layout; normal uses white and #505050.
TEST_F(TalkPnlTest, SepiaAndNormalColourThePlatesTextsAndPortraits) {
    for (int talk : {10, 27, 1}) {
        SCOPED_TRACE("talk " + std::to_string(talk));
        Play(talk);
        const bool sepia = talk != 1;
        EXPECT_EQ(pnl->IsSepiaMode(), sepia);
        EXPECT_TRUE(pnl->_normal->activeInHierarchy());
        EXPECT_FALSE(pnl->_cinema->activeInHierarchy());
        EXPECT_TRUE(SameColor(pnl->darkBg->color, sepia ? pnl->sepiaBgCol : pnl->normalBgCol));
        EXPECT_TRUE(SameColor(pnl->talkBg->color, sepia ? pnl->sepiaPanelCol : pnl->normalPanelCol));
        EXPECT_TRUE(SameColor(pnl->nameBg->color, sepia ? pnl->sepiaPanelCol : pnl->normalPanelCol));
        EXPECT_TRUE(SameColor(pnl->talkTMP->color, sepia ? pnl->sepiaTextCol : pnl->normalTextCol));
        EXPECT_TRUE(SameColor(pnl->nameTMP->color, sepia ? pnl->sepiaTextCol : pnl->normalTextCol));
        // Both speakers were placed and the first line types without a tap.
        ASSERT_EQ(Current(), TalkType::Talk);
        EXPECT_EQ(pnl->talkerList.size(), 2u);
        EXPECT_TRUE(pnl->charImgs[0]->node()->activeSelf());
        EXPECT_TRUE(pnl->charImgs[1]->node()->activeSelf());
        const int speaker = pnl->crntTalk->talkerID;
        int speakerPos = -1;
        for (const Talker& t : pnl->talkerList) {
            if (t.talkerID == speaker) speakerPos = t.pos;
        }
        ASSERT_GE(speakerPos, 0);
        EXPECT_EQ(pnl->charImgs[static_cast<std::size_t>(speakerPos)]->spriteIndex(), speaker);
        Wait(0.45);
        for (int i = 0; i < 2; ++i) {
            const bool lit = i == speakerPos;
            const gfx::Color want = sepia ? (lit ? pnl->sepiaCharCol : pnl->sepiaCharDisabledCol)
                                          : (lit ? TalkPnl::enabledColor : TalkPnl::disabledColor);
            EXPECT_TRUE(SameColor(pnl->charImgs[static_cast<std::size_t>(i)]->color, want))
                << "portrait " << i;
        }
        pnl->HideImmediate();
    }
}

// 30 characters a second; the first tap completes the line, the next plays the next step.
TEST_F(TalkPnlTest, TypingAndTaps) {
    Play(1);
    ASSERT_EQ(Current(), TalkType::Talk);
    const std::string first = StoryText(1, 4);
    ASSERT_EQ(pnl->talkTMP->text(), first);
    const int count = gfx::CountVisibleCharacters(first);
    ASSERT_GT(count, 16);
    EXPECT_EQ(pnl->nameTMP->text(), pnl->talkerList.front().talkerID == pnl->crntTalk->talkerID
                                        ? pnl->talkerList.front().name
                                        : pnl->talkerList.back().name);
    Wait(0.5);
    EXPECT_NEAR(pnl->talkTMP->maxVisibleCharacters, 15, 1);
    Tap();
    EXPECT_TRUE(LineFullyShown());
    EXPECT_EQ(pnl->talkTMP->text(), first);
    Tap();
    EXPECT_EQ(pnl->talkTMP->text(), StoryText(1, 5));
    EXPECT_EQ(pnl->talkTMP->maxVisibleCharacters, 1);  // the tap's own frame typed one
    // Left alone, a line finishes typing by itself and then waits for a tap.
    Wait(10.0);
    EXPECT_TRUE(LineFullyShown());
    EXPECT_EQ(pnl->talkTMP->text(), StoryText(1, 5));
}

// A line of n visible characters types linearly for n / 30 s; the count is rounded, so the
// last character shows half a character's time before the typing ends.
TEST_F(TalkPnlTest, ALineTypesAtThirtyCharactersASecond) {
    Play(1);
    double t0 = Now();  // the opening plays the first line at once
    for (int order : {4, 5, 6}) {
        SCOPED_TRACE(order);
        ASSERT_EQ(pnl->talkTMP->text(), StoryText(1, order));
        const int n = gfx::CountVisibleCharacters(StoryText(1, order));
        const double whole = n / 30.0;
        RunTo(t0 + whole / 2);
        EXPECT_NEAR(pnl->talkTMP->maxVisibleCharacters, n / 2.0, 1.0);
        RunTo(t0 + (n - 0.5) / 30.0 - 0.005);
        EXPECT_EQ(pnl->talkTMP->maxVisibleCharacters, n - 1);
        RunTo(t0 + whole - 0.005);
        EXPECT_TRUE(pnl->Typing());
        EXPECT_TRUE(LineFullyShown());
        RunTo(t0 + whole + 0.005);
        EXPECT_FALSE(pnl->Typing());
        EXPECT_TRUE(LineFullyShown());
        pnl->nextBtn->Click();  // the next line starts on this tap
        t0 = Now();
    }
}

// Talk 3: the porter is placed hidden, then shown by a Change, dimmed until it speaks.
TEST_F(TalkPnlTest, AChangeShowsAHiddenSpeakerDimmed) {
    Play(3);
    ASSERT_EQ(Current(), TalkType::Talk);
    EXPECT_TRUE(pnl->charImgs[0]->node()->activeSelf());
    EXPECT_FALSE(pnl->charImgs[1]->node()->activeSelf());
    Tap();
    Tap();  // the Change, then the porter's line
    EXPECT_TRUE(pnl->charImgs[1]->node()->activeSelf());
    EXPECT_EQ(pnl->charImgs[1]->spriteIndex(), 6);
    EXPECT_EQ(pnl->talkTMP->text(), StoryText(3, 6));
    Wait(0.5);
    EXPECT_TRUE(SameColor(pnl->charImgs[1]->color, TalkPnl::enabledColor));
    EXPECT_TRUE(SameColor(pnl->charImgs[0]->color, TalkPnl::disabledColor));
}

// Talk 9: the package rises in from 16 units low and sinks out again, 0.4 s each way.
TEST_F(TalkPnlTest, TheItemRisesAndSinks) {
    Play(9);
    ASSERT_TRUE(TapUntil(TalkType::Item));
    Node* item = pnl->_item->node();
    EXPECT_TRUE(item->activeSelf());
    EXPECT_EQ(pnl->_item->itemImg->spriteIndex(), 0);
    EXPECT_LT(pnl->_item->_bg->localPosition().y, -8.0f);
    EXPECT_LT(pnl->_item->_cg->alpha, 0.5f);
    EXPECT_EQ(pnl->talkTMP->text(), StoryText(9, 6));  // the next step followed at once
    Wait(0.45);
    EXPECT_FLOAT_EQ(pnl->_item->_bg->localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(pnl->_item->_cg->alpha, 1.0f);
    ASSERT_TRUE(TapUntil(TalkType::Item));
    EXPECT_TRUE(item->activeSelf());
    EXPECT_EQ(pnl->talkTMP->text(), StoryText(9, 9));
    Wait(0.45);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_FLOAT_EQ(pnl->_item->_bg->localPosition().y, TalkItem::kDrop);
}

// Talk 19: a glitch over Akito, then his white-out (taps ignored for its 2 s) and his slow
// disappearance (1 s); he still speaks once more with both portraits gone.
TEST_F(TalkPnlTest, TheWhiteoutIgnoresTapsAndTheDisappearanceFollows) {
    Play(19);
    // Two speakers and the glitch pass at once; the first line is typing.
    EXPECT_EQ(Queued(TalkType::CharBlink), 0);
    EXPECT_EQ(Current(), TalkType::Talk);
    ui::Image* glitch = pnl->charCyberFxImg[1];
    EXPECT_TRUE(glitch->node()->activeSelf());
    EXPECT_EQ(glitch->spriteIndex(), pnl->charImgs[1]->spriteIndex());
    EXPECT_EQ(glitch->spriteIndex(), 2);

    const double t0 = TapInto(TalkType::CharWhiteout);
    ASSERT_EQ(Current(), TalkType::CharWhiteout);
    const std::size_t queued = pnl->talkQueue.size();
    ui::ColorEffect* fx = pnl->charEffects[1];
    ui::CanvasGroup* cg = pnl->charCGs[1];
    auto tapIgnored = [&] {
        pnl->nextBtn->Click();
        return Current() == TalkType::CharWhiteout && pnl->talkQueue.size() == queued;
    };
    CheckTimeline(
        t0, {
                {0.0, "the white-out starts",
                 [&] { return pnl->WhiteoutPlaying() && fx->enabled() && fx->whiteningFactor == 0.0f; }},
                {0.5, "a tap is ignored", tapIgnored},
                {0.99, "the portrait is still fading", [&] { return cg->alpha > 0.0f; }},
                {1.0, "whitening linearly: half way, taps ignored",
                 [&] { return std::fabs(fx->whiteningFactor - 0.5f) < 0.01f && tapIgnored(); }},
                {1.01, "the portrait faded out in 1 s", [&] { return cg->alpha == 0.0f; }},
                {1.99, "still whitening, taps ignored",
                 [&] { return fx->whiteningFactor < 1.0f && tapIgnored(); }},
                {2.01, "2 s on: the slow disappearance, white, with the portrait and glitch gone",
                 [&] {
                     return Current() == TalkType::CharDisappear && fx->enabled() &&
                            fx->whiteningFactor == 1.0f && !pnl->charImgs[1]->node()->activeSelf() &&
                            !glitch->node()->activeSelf() && pnl->_particle->playing();
                 }},
                {2.99, "the disappearance holds its second",
                 [&] { return Current() == TalkType::CharDisappear && fx->enabled(); }},
                {3.01, "then the last line, the effect off",
                 [&] { return Current() == TalkType::Talk && !fx->enabled(); }},
            });
    EXPECT_EQ(pnl->talkTMP->text(), StoryText(19, 20));
    EXPECT_EQ(pnl->crntTalk->talkerID, 2);
    EXPECT_FALSE(pnl->charImgs[0]->node()->activeSelf());
    EXPECT_FALSE(pnl->charImgs[1]->node()->activeSelf());
}

// The white-out's own advance finishes it: on a slowed clock the white-out tween would
// still run when its step's 2 s are up, and the advance would be ignored for good.
TEST_F(TalkPnlTest, TheWhiteoutsAdvanceFinishesTheWhiteoutFirst) {
    Play(19);
    ASSERT_TRUE(TapUntil(TalkType::CharWhiteout));
    scene_.time().SetTimeScale(0.5f);
    Wait(2.1);
    EXPECT_EQ(Current(), TalkType::CharDisappear);
    EXPECT_FALSE(pnl->WhiteoutPlaying());
    EXPECT_FLOAT_EQ(pnl->charEffects[1]->whiteningFactor, 1.0f);
    scene_.time().SetTimeScale(1.0f);
}

// Talk 21: the flash comes in over 0.4 s and holds; 1 s on, the quick disappearance passes
// at once and the flash goes out over 0.8 s; 1 s after that, the next line.
TEST_F(TalkPnlTest, TheFlashTimings) {
    log::LogCapture logs;
    Play(21);
    const double t0 = TapInto(TalkType::Flash);
    ui::CanvasGroup* flash = pnl->_flash;
    ui::ColorEffect* fx = pnl->charEffects[1];
    auto flashOn = [&] { return Current() == TalkType::Flash && pnl->crntTalk->isVisible; };
    auto flashOff = [&] { return Current() == TalkType::Flash && !pnl->crntTalk->isVisible; };
    CheckTimeline(
        t0,
        {
            {0.0, "the flash starts clear",
             [&] {
                 return flashOn() && flash->node()->activeSelf() && flash->alpha == 0.0f &&
                        logs.Contains("DoFlash True");
             }},
            {0.2, "coming in", [&] { return flash->alpha > 0.2f && flash->alpha < 1.0f; }},
            {0.39, "not yet white", [&] { return flash->alpha < 1.0f; }},
            {0.41, "white at 0.4 s", [&] { return flash->alpha == 1.0f; }},
            {0.99, "the flash holds its second",
             [&] { return flashOn() && pnl->charImgs[1]->node()->activeSelf(); }},
            {1.01, "the disappearance passed at once and the flash goes out",
             [&] {
                 return flashOff() && logs.Contains("DoFlash False") &&
                        !pnl->charImgs[1]->node()->activeSelf() && fx->enabled() &&
                        fx->whiteningFactor == 1.0f && flash->alpha < 1.0f;
             }},
            {1.79, "still going out", [&] { return flash->node()->activeSelf() && flash->alpha > 0.0f; }},
            {1.81, "gone 0.8 s later", [&] { return !flash->node()->activeSelf() && flash->alpha == 0.0f; }},
            {1.99, "the flash out holds its second", [&] { return flashOff() && fx->enabled(); }},
            {2.01, "then the next line; the disappearance's effect is off",
             [&] { return Current() == TalkType::Talk && !fx->enabled(); }},
        });
    EXPECT_EQ(pnl->talkTMP->text(), StoryText(21, 23));
}

// A tap in a timed pause plays on at once; the pause's own advance then does nothing, so
// the next step keeps its full time.
TEST_F(TalkPnlTest, ATapCancelsThePendingAdvance) {
    Play(21);
    ASSERT_TRUE(TapUntil(TalkType::Flash));
    Wait(0.3);
    Tap();
    ASSERT_EQ(Current(), TalkType::Flash);
    EXPECT_FALSE(pnl->crntTalk->isVisible);  // the flash out now plays
    Wait(0.8);                               // past the first flash's 1 s
    EXPECT_EQ(Current(), TalkType::Flash);
    Wait(0.3);
    EXPECT_EQ(Current(), TalkType::Talk);
    // Closing the panel from outside drops the advance under way.
    Play(21);
    ASSERT_TRUE(TapUntil(TalkType::Flash));
    pnl->HideImmediate();
    Wait(1.5);
    EXPECT_EQ(Current(), TalkType::Flash);
    EXPECT_TRUE(pnl->crntTalk->isVisible);
}

// Talk 28 ends on the credits: they open and the talk panel stays behind them.
TEST_F(TalkPnlTest, TheLastTalkOpensTheCredits) {
    Play(28);
    EXPECT_TRUE(pnl->IsCinemaMode());
    ASSERT_TRUE(TapUntil(TalkType::Credit));
    EXPECT_EQ(host.calls, std::vector<std::string>{"ShowCredit"});
    EXPECT_TRUE(pnl->talkQueue.empty());
    EXPECT_EQ(pnl->cinemaTalkTMP->text(), "");
    Wait(2.0);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(pnl->IsActive());
    // The credits' end closes it at once.
    pnl->HideImmediate();
    EXPECT_FALSE(PanelShown());
}

TEST_F(TalkPnlTest, ATalkWithoutRowsOpensAndClosesAtOnce) {
    pnl->SetTitle("old", "old");
    Play(29);
    EXPECT_EQ(pnl->talkLabelTMP->text(), "");
    EXPECT_EQ(pnl->topTalkTitleTMP->text(), "");
    EXPECT_FALSE(pnl->IsActive());
    EXPECT_FALSE(pnl->crntTalk.has_value());
    Wait(0.25);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(host.calls.empty());
}

// Rows play by `_order` (stably), whatever order the table holds them in; unknown
// commands pass; a flag counts only when it is exactly 1.
TEST_F(TalkPnlTest, RowsPlayInTheirOrder) {
    auto row = [](int order, const char* type, int talker, int pos, int flag, const char* en) {
        MasterStoryDBRow r;
        r._key = "st_50_" + std::to_string(order);
        r._index = 50;
        r._order = order;
        r._type = type;
        r._talkerID = talker;
        r._pos = pos;
        r._isVisible = flag;
        if (en) r._talk.v = {en, en, en, en, en};
        return r;
    };
    const std::vector<MasterStoryDBRow> rows = {
        row(4, "Talk", 1, 0, 0, "second"), row(5, "Talk", 3, 0, 0, "third"), row(3, "Talk", 1, 0, 0, "first"),
        row(2, "Set", 3, 1, 2, nullptr),   row(2, "Jump", 0, 0, 0, nullptr), row(1, "Title", 0, 0, 0, "T"),
        row(2, "Set", 1, 0, 1, nullptr),   row(0, "Label", 0, 0, 0, "L"),    row(7, "Talk", 9, 0, 0, "x"),
    };
    PlayTalkFromRows(*pnl, rows, 50, kEn);
    EXPECT_EQ(pnl->talkLabelTMP->text(), "L");
    EXPECT_EQ(pnl->talkTitleTMP->text(), "T");
    ASSERT_EQ(pnl->talkerList.size(), 2u);
    EXPECT_EQ(pnl->talkerList[0].talkerID, 3);   // equal orders keep the table's order
    EXPECT_FALSE(pnl->talkerList[0].isVisible);  // flag 2 is not set
    EXPECT_FALSE(pnl->charImgs[1]->node()->activeSelf());
    std::vector<std::string> said;
    for (int i = 0; i < 12 && pnl->IsActive(); ++i) {
        if (Current() == TalkType::Talk && LineFullyShown()) said.push_back(pnl->talkTMP->text());
        Tap();
    }
    // The line of a speaker not on stage shows nothing and the next tap goes on.
    EXPECT_EQ(said, (std::vector<std::string>{"first", "second", "third", ""}));
    EXPECT_FALSE(pnl->IsActive());
}

// Speaker names come from the speaker table in the talk's language; an id without a row
// plays under no name, with a log line.
TEST_F(TalkPnlTest, SpeakerNamesAndAnUnknownSpeaker) {
    log::LogCapture logs;
    pnl->textLang = static_cast<int>(LangType::ko);
    pnl->InitTalk();
    pnl->SetTalker(12, 0, true);
    pnl->SetTalker(3, 1, true);
    EXPECT_TRUE(logs.Contains("[TalkPnl] No talker data found : tk12"));
    ASSERT_EQ(pnl->talkQueue.size(), 2u);
    EXPECT_EQ(pnl->talkQueue[0].name, "");
    EXPECT_FALSE(pnl->talkQueue[1].name->empty());
    pnl->SetTalk(Talk(3, "one"));
    pnl->SetTalk(Talk(12, "two"));
    pnl->SetTitle("L", "T");
    pnl->SetTalkMode(TalkMode::Normal, true);
    EXPECT_EQ(pnl->nameTMP->text(), pnl->talkerList[1].name);
    Tap();
    Tap();
    EXPECT_EQ(pnl->talkTMP->text(), "two");
    EXPECT_EQ(pnl->nameTMP->text(), "");
    // Effects at positions without a portrait are logged and skipped.
    pnl->DoCharBlink(2);
    pnl->DoCharWhiteout(-1);
    pnl->DoCharDisappear(5);
    EXPECT_TRUE(logs.Contains("[TalkPnl] CharBlink: no portrait at position 2"));
    EXPECT_FALSE(pnl->WhiteoutPlaying());
    EXPECT_EQ(pnl->GetTalkData("UI_LetsGoToDngnTitle"),
              LangText("UI_LetsGoToDngnTitle", LangType::ko, false));
    EXPECT_EQ(pnl->GetTalkData("no_such_key"), "no_such_key");
}

// A new look clears the glitch images, the white-out and the portraits' effects.
TEST_F(TalkPnlTest, SettingTheLookResetsThePortraitEffects) {
    Play(19);
    ASSERT_TRUE(TapUntil(TalkType::CharWhiteout));
    Wait(0.5);
    pnl->SetTalkMode(TalkMode::Sepia, false);
    EXPECT_FALSE(pnl->WhiteoutPlaying());
    EXPECT_FALSE(pnl->charCyberFxImg[1]->node()->activeSelf());
    EXPECT_FLOAT_EQ(pnl->charCGs[1]->alpha, 1.0f);
    EXPECT_FALSE(pnl->charEffects[1]->enabled());
    EXPECT_FLOAT_EQ(pnl->charEffects[1]->whiteningFactor, 0.0f);
    Wait(1.0);
    EXPECT_FLOAT_EQ(pnl->charCGs[1]->alpha, 1.0f);
    pnl->DebugSepiaTest();
    EXPECT_TRUE(pnl->IsNormalMode());
}

// The map's story runner reaches the panel through its TalkScreen and plays every talk
// exactly as the table player does.
TEST_F(TalkPnlTest, TheMapsStoryRunnerPlaysTheSameSteps) {
    MapMgr* map = nullptr;
    scene_.Build([&map](Scene& s) { map = s.CreateNode("MapMgr")->AddComponent<MapMgr>(); });
    map->talkPnl = pnl->GetComponent<TalkScreen>();
    ASSERT_NE(map->talkPnl, nullptr);
    const int savedLang = texts::CrntLang();
    texts::SetCrntLang(static_cast<int>(LangType::ko));
    auto state = [this] {
        std::string s = EnumName(pnl->talkMode()) + "|" + pnl->talkLabelTMP->text() + "|" +
                        pnl->topTalkTitleTMP->text() + "|" + Line().text();
        for (const Talker& t : pnl->talkerList)
            s += fmt::format("|{} {} {} {}", t.talkerID, t.name, t.pos, t.isVisible);
        for (const Talk& t : pnl->talkQueue)
            s += fmt::format("|{} {} {} {} {} {}", EnumName(t.type), t.talkerID, t.name.value_or("-"), t.pos,
                             t.isVisible, t.talk);
        return s;
    };
    for (int talk = 0; talk <= 29; ++talk) {
        pnl->textLang.reset();
        map->StartTalk(talk);
        const std::string fromMap = state();
        pnl->HideImmediate();
        PlayTalkFromTable(*pnl, talk, static_cast<int>(LangType::ko));
        EXPECT_EQ(state(), fromMap) << "talk " << talk;
        pnl->HideImmediate();
    }
    texts::SetCrntLang(savedLang);
}

}  // namespace
