// Every label, title and spoken line of the story fits the talk screen's boxes in every
// language: laid out with the real fonts at each box's size and wrap rules, no line wider
// than the box, no more lines than it holds, no glyph missing, no line broken where its
// language does not break. A text that fails is listed
// so the story can be shortened; the type is never shrunk to make it fit.
#include <iostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/platform/Sdl.h"
#include "engine/render/Fonts.h"
#include "engine/render/RichText.h"
#include "masterdata/MasterStoryDB.h"
#include "masterdata/MasterTalkerDB.h"
#include "services/LangMgr.h"
#include "ui/talk/TalkLayout.h"
#include "ui/talk/TalkPnl.h"
#include "LineBreaks.h"

using namespace ad;

namespace {

// Pairs a widget of the talk panel with the name printed when a text misfits. The pointer is
// borrowed from the panel that SetUp builds, so a Box is good only within one test.
struct Box {
    const char* name;
    ui::Text* text;
};

// Builds the real talk panel once per test and measures texts against its widgets without ever
// setting them: Misfit reads a widget's size and settings and lays the text out on the side.
class StoryFitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sdl_.ok());
        // The panel hangs under a stretched canvas, so its boxes get their sizes from the same
        // layout rules as in a scene; Misfit later reads those sizes as its limits.
        scene_.Build([this](Scene& s) {
            Node* canvas = s.CreateNode("Canvas");
            canvas->rect().StretchToParent();
            pnl_ = BuildTalkPnl(*canvas);
        });
    }
    // Runs while scene_ still exists, so no tween in the shared service outlives the nodes it may
    // drive.
    void TearDown() override { TweenService::Main().KillAll(); }

    // Empty when the text fits; else what is wrong.
    std::string Misfit(const Box& box, const std::string& text, bool japanese) {
        const Vec2 size = box.text->node()->frame().localSize;
        // Works on a copy, so the widget's own settings stay as built for the next text. With
        // autoSize off, a long text shows up as too wide or too high instead of being measured at
        // a smaller size.
        gfx::TextSettings st = box.text->settings;
        st.autoSize = false;
        st.width = size.x;
        st.height = size.y;
        const gfx::TextLayout L = gfx::LayoutRichText(fonts_, text, st);
        const float lineH = fonts_.Line(static_cast<int>(st.fontSize), st.bold).height;
        // A second result beside the returned string: the highest line count since the caller last
        // zeroed it. Misfit itself only raises it.
        usedLines_ = std::max(usedLines_, static_cast<int>(L.lines.size()));
        std::string why;
        // Half a unit of slack absorbs rounding: in a box 400 wide, a line of 400.4 passes and one
        // of 400.6 is reported.
        if (L.width > size.x + 0.5f) why += fmt::format(" a line of {:.0f} in {:.0f}", L.width, size.x);
        if (L.height > size.y + 0.5f)
            why += fmt::format(" {} lines ({:.0f}) in {:.0f} (holds {})", L.lines.size(), L.height, size.y,
                               static_cast<int>(size.y / lineH));
        if (L.missingGlyphs > 0) why += fmt::format(" {} glyphs missing", L.missingGlyphs);
        if (const std::string bad = test::BadLineBreak(L, japanese); !bad.empty()) why += " " + bad;
        return why;
    }

    // Declared first, so the session is constructed before the fonts and the scene and destroyed
    // after them.
    platform::SdlSession sdl_{true};
    gfx::FontLibrary fonts_;
    Scene scene_{"StoryFit"};
    TalkPnl* pnl_ = nullptr;
    int usedLines_ = 0;
};

TEST_F(StoryFitTest, EveryStoryTextFitsItsBoxInEveryLanguage) {
    // The order matters: maxLines is indexed like this list, and the summary prints entry 0 as the
    // text box and entry 1 as the cinematic box.
    const std::vector<Box> talkBoxes = {{"talkTMP", pnl_->talkTMP}, {"cinemaTalkTMP", pnl_->cinemaTalkTMP}};
    const std::vector<Box> labelBoxes = {{"talkLabelTMP", pnl_->talkLabelTMP},
                                         {"topTalkLabelTMP", pnl_->topTalkLabelTMP}};
    const std::vector<Box> titleBoxes = {{"talkTitleTMP", pnl_->talkTitleTMP},
                                         {"topTalkTitleTMP", pnl_->topTalkTitleTMP}};
    const std::vector<Box> nameBoxes = {{"nameTMP", pnl_->nameTMP}};
    // The type stays readable: nothing here below these sizes.
    EXPECT_GE(pnl_->talkTMP->settings.fontSize, 22.0f);
    EXPECT_GE(pnl_->cinemaTalkTMP->settings.fontSize, 24.0f);
    EXPECT_GE(pnl_->topTalkLabelTMP->settings.fontSize, 16.0f);
    // Misfit switches autoSize off in its copy, so it could not notice a widget that shrinks its
    // type; these two checks cover that.
    EXPECT_FALSE(pnl_->talkTMP->settings.autoSize);
    EXPECT_FALSE(pnl_->cinemaTalkTMP->settings.autoSize);

    std::vector<std::string> misfits;
    int checked = 0;
    for (LangType lang : EnumValues<LangType>()) {
        // Must come before any measuring in this language, since widths, heights and missing
        // glyphs all depend on the face. A failure here ends the test before any misfit is listed.
        ASSERT_TRUE(fonts_.SetFace(LanguageOf(lang).face));
        const int li = static_cast<int>(lang);
        std::vector<int> maxLines(talkBoxes.size(), 0);
        for (const MasterStoryDBRow& row : MasterStoryDBData::allData()) {
            // Labels and titles appear in two places each, so they are tried in both boxes. Rows
            // of other types yield null and are skipped, and do not count as checked.
            const std::vector<Box>* boxes = row._type == "Talk"    ? &talkBoxes
                                            : row._type == "Label" ? &labelBoxes
                                            : row._type == "Title" ? &titleBoxes
                                                                   : nullptr;
            if (!boxes) continue;
            const std::string& text = row._talk.At(li);
            for (std::size_t b = 0; b < boxes->size(); ++b) {
                // Zeroed for each text and box, or a tall text in the first box would also raise
                // the maximum of the second.
                usedLines_ = 0;
                const std::string why = Misfit((*boxes)[b], text, lang == LangType::ja);
                ++checked;
                if (boxes == &talkBoxes) maxLines[b] = std::max(maxLines[b], usedLines_);
                if (!why.empty())
                    misfits.push_back(fmt::format("{} {} {}:{}  \"{}\"", row._key, EnumName(lang),
                                                  (*boxes)[b].name, why, gfx::StripRichText(text)));
            }
        }
        for (const MasterTalkerDBRow& row : MasterTalkerDBData::allData()) {
            const std::string why = Misfit(nameBoxes[0], row._name.At(li), lang == LangType::ja);
            ++checked;
            if (!why.empty())
                misfits.push_back(
                    fmt::format("{} {} nameTMP:{}  \"{}\"", row._key, EnumName(lang), why, row._name.At(li)));
        }
        std::cout << fmt::format("[ fit ] {}: most lines {} in the text box, {} in the cinematic box\n",
                                 EnumName(lang), maxLines[0], maxLines[1]);
    }
    // Five languages, each with 423 story rows in two boxes and 10 speaker names in one: 5 * 856 =
    // 4280. This keeps the test from passing on an empty or partly skipped table, and it must be
    // updated when rows or languages are added.
    EXPECT_EQ(checked, 5 * (423 * 2 + 10));
    // Failures are gathered and printed together, so one run shows every text to shorten.
    for (const std::string& m : misfits) std::cout << "[ misfit ] " << m << "\n";
    EXPECT_TRUE(misfits.empty()) << misfits.size() << " texts do not fit (listed above)";
}

}  // namespace
