// Taps on the links of a rich text: hit testing against the laid-out link glyphs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "toolkit/TMPLinker.h"
#include "HeadlessUi.h"

namespace {

using namespace ad;

// A wrapped text with two links, the first running onto a second line, in a box that is
// scaled and centred so that the tap has to go through the node's frame.
class TMPLinkerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(h.ok());
        scene.MakeCurrent();
        scene.Build([this](Scene& s) {
            Node* canvas = s.CreateNode("Canvas");
            canvas->rect().StretchToParent();
            Node* holder = canvas->CreateChild("Holder");
            holder->rect().localScale = {1.5f, 1.5f};
            holder->rect().anchoredPosition = {-40.0f, 120.0f};
            Node* n = holder->CreateChild("HelpTMP");
            n->rect().sizeDelta = {300.0f, 240.0f};
            text = n->AddComponent<ui::Text>();
            text->settings.fontSize = 30.0f;
            text->settings.hAlign = gfx::HAlign::Center;
            text->SetText("Read <link=\"terms\">the terms of service</link> or <link=Faq>faq</link> now");
            linker = n->AddComponent<TMPLinker>();
        });
        linker->OnLinkClicked.Subscribe([this](const TMPLink& l) { clicks.push_back(l); });
    }

    const gfx::TextLayout& Layout() {
        const RectFrame f = text->node()->frame();
        return text->Layout(h.fonts, f.localSize, f.scale.y);
    }
    // The scene point at the middle of glyph i (layout units are scaled canvas units).
    Vec2 GlyphCentre(std::size_t i) {
        const gfx::TextLayout& L = Layout();
        const gfx::LaidGlyph& g = L.glyphs.at(i);
        const gfx::LaidLine& line = L.lines.at(static_cast<std::size_t>(g.line));
        const Rect r = text->node()->worldRect();
        float y = line.baseline + (line.descent - line.ascent) / 2.0f;
        return {r.x + g.x + g.advance / 2.0f, r.y + r.height - y};
    }
    // Index of the first glyph of `word` on a line of the layout.
    std::size_t Find(const std::u32string& word) {
        const gfx::TextLayout& L = Layout();
        for (std::size_t i = 0; i + word.size() <= L.glyphs.size(); ++i) {
            bool same = true;
            for (std::size_t k = 0; k < word.size() && same; ++k) same = L.glyphs[i + k].cp == word[k];
            if (same) return i;
        }
        ADD_FAILURE() << "no such word in the layout";
        return 0;
    }

    test::HeadlessUi h;
    Scene scene{"Main"};
    ui::Text* text = nullptr;
    TMPLinker* linker = nullptr;
    std::vector<TMPLink> clicks;
};

TEST_F(TMPLinkerTest, TapsOnEitherLineOfALinkReportItsIdAndText) {
    const gfx::TextLayout& L = Layout();
    ASSERT_GE(L.lines.size(), 2u);
    const std::size_t terms = Find(U"terms"), service = Find(U"service");
    ASSERT_NE(L.glyphs[terms].line, L.glyphs[service].line) << "the first link should wrap";

    struct Case {
        const char* what;
        std::size_t glyph;
        const char* id;  // null: no link there
    };
    const Case cases[] = {
        {"first line of the link", terms + 2, "terms"},
        {"second line of the link", service + 3, "terms"},
        {"the second link", Find(U"faq") + 1, "Faq"},
        {"the word between the links", Find(U" or ") + 1, nullptr},
        {"the word before the links", Find(U"Read") + 1, nullptr},
        {"the word after them", Find(U"now") + 1, nullptr},
    };
    for (const Case& c : cases) {
        clicks.clear();
        const bool hit = linker->Tap(GlyphCentre(c.glyph));
        EXPECT_EQ(hit, c.id != nullptr) << c.what;
        if (!c.id) {
            EXPECT_TRUE(clicks.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(clicks.size(), 1u) << c.what;
        EXPECT_EQ(clicks[0].id, c.id) << c.what;
        EXPECT_EQ(clicks[0].text, c.id == std::string("Faq") ? "faq" : "the terms of service") << c.what;
    }
}

TEST_F(TMPLinkerTest, TapsBesideTheLinkGlyphsDoNothing) {
    const gfx::TextLayout& L = Layout();
    const Rect r = text->node()->worldRect();
    const std::size_t service = Find(U"service");
    const gfx::LaidGlyph& last = L.glyphs[service + 6];  // the 'e' that ends the link
    const gfx::LaidLine& line = L.lines[static_cast<std::size_t>(last.line)];
    const float top = r.y + r.height;
    const Vec2 onLink = GlyphCentre(service + 6);
    const Vec2 misses[] = {
        {r.x + last.x + last.advance + 0.5f, onLink.y},           // just right of the link's end
        {onLink.x, top - (line.baseline + line.descent) - 0.5f},  // just below its line
        {onLink.x, r.y + 1.0f},                                   // the empty box under the text
        {r.x - 20.0f, onLink.y},                                  // left of the box
        {r.x + r.width + 20.0f, top - 20.0f},                     // right of the box
    };
    ASSERT_TRUE(linker->Tap(onLink));
    clicks.clear();
    for (Vec2 p : misses) EXPECT_FALSE(linker->Tap(p)) << p.x << "," << p.y;
    EXPECT_TRUE(clicks.empty());
}

TEST_F(TMPLinkerTest, APointerTapThroughTheUiReachesTheLinker) {
    h.ui->Draw(scene);
    const Vec2 p = GlyphCentre(Find(U"faq"));
    const float y = static_cast<float>(h.ren->height()) - p.y;
    h.ui->PointerDown(scene, p.x, y);
    h.ui->PointerUp(scene, p.x, y);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], (TMPLink{"Faq", "faq"}));
    // A press on plain text of the same text says nothing.
    const Vec2 q = GlyphCentre(Find(U"Read"));
    h.ui->PointerDown(scene, q.x, static_cast<float>(h.ren->height()) - q.y);
    h.ui->PointerUp(scene, q.x, static_cast<float>(h.ren->height()) - q.y);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(TMPLinkerTest, AListenerThatRewritesTheTextIsSafe) {
    // The help page swaps its text on a link tap; the tap must not read the old layout after.
    linker->OnLinkClicked.Subscribe([this](const TMPLink&) { text->SetText("plain"); });
    ASSERT_TRUE(linker->Tap(GlyphCentre(Find(U"terms"))));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].text, "the terms of service");
    EXPECT_FALSE(linker->Tap(GlyphCentre(0)));
}

TEST(TMPLinkerBareTest, WithoutATextOrATextWithoutLinksNothingIsRaised) {
    test::HeadlessUi h;
    ASSERT_TRUE(h.ok());
    Scene scene("Main");
    TMPLinker* bare = nullptr;
    TMPLinker* plain = nullptr;
    scene.Build([&](Scene& s) {
        bare = s.CreateNode("Bare")->AddComponent<TMPLinker>();
        Node* n = s.CreateNode("Plain");
        n->AddComponent<ui::Text>()->SetText("no links here");
        plain = n->AddComponent<TMPLinker>();
    });
    int raised = 0;
    bare->OnLinkClicked.Subscribe([&](const TMPLink&) { ++raised; });
    plain->OnLinkClicked.Subscribe([&](const TMPLink&) { ++raised; });
    const Vec2 centre = scene.Find("Plain")->worldRect().center();
    EXPECT_FALSE(bare->Tap(centre));
    EXPECT_FALSE(plain->Tap(centre));
    EXPECT_EQ(raised, 0);
    // A linked text catches the pointer, or its taps would never arrive.
    EXPECT_TRUE(scene.Find("Plain")->GetComponent<ui::Text>()->raycastTarget);
}

}  // namespace
