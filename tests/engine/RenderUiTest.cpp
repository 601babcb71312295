// Widgets on the scene tree: drawing order, canvas groups, hit testing and the pointer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Sdl.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/GameArt.h"

using namespace ad;
using namespace ad::ui;
using gfx::Color;

namespace {

// Drives a scene by hand, without an app: a test builds nodes under one canvas that fills the 540
// by 960 screen, then runs frames, lays out, draws or sends the pointer, each only when it asks
// for it. Scene points count y from the bottom; the pointer and the surface count it from the top,
// and the helpers convert between them.
class RenderUiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sdl_.ok());
        ASSERT_TRUE(fonts_.SetFace(gfx::FontFace::JP));
        ren_ = gfx::Renderer::CreateHeadless();
        art_ = std::make_unique<gfx::SpriteLists>(*ren_, fonts_);
        ui_ = std::make_unique<UiSystem>(*ren_, fonts_, *art_);
        scene_.Build([&](Scene& s) {
            canvas_ = s.CreateNode("Canvas");
            canvas_->rect().StretchToParent();
        });
    }
    // A node at (x, y) from the canvas's bottom left, w x h, with a plain image.
    Node* Box(Node* parent, const std::string& name, float x, float y, float w, float h, Color c) {
        Node* n = parent->CreateChild(name);
        n->rect().anchorMin = n->rect().anchorMax = {0.0f, 0.0f};
        n->rect().pivot = {0.0f, 0.0f};
        n->rect().anchoredPosition = {x, y};
        n->rect().sizeDelta = {w, h};
        n->AddComponent<Image>()->color = c;
        return n;
    }
    // Takes y from the bottom, so 0 is the surface's last row, 959. The pitch is divided by 4
    // because it is in bytes and the pixels are 32-bit; the point must be on the canvas.
    SDL_Color Pixel(int x, int yUp) {
        SDL_Surface* s = ren_->surface();
        int y = s->h - 1 - yUp;
        SDL_Color c;
        SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    // Runs the components for one frame but draws nothing. A change that a component carries over
    // to its graphic, such as a button's tint, needs this before Draw.
    void Frame() { scene_.RunFrame(); }
    // Clears first, so each drawing shows only the tree as it is now and nothing left from the one
    // before.
    void Draw() {
        ren_->Clear(Color::Black());
        ui_->Draw(scene_);
    }
    // Press and release at a scene point (y up).
    void TapAt(float x, float y) {
        ui_->PointerDown(scene_, x, 960 - y);
        ui_->PointerUp(scene_, x, 960 - y);
    }

    // The scene is declared last and so destroyed first, while the UI, the sprites, the fonts and
    // the renderer are still there. SDL goes last.
    platform::SdlSession sdl_{true};
    gfx::FontLibrary fonts_;
    std::unique_ptr<gfx::Renderer> ren_;
    std::unique_ptr<gfx::SpriteLists> art_;
    std::unique_ptr<UiSystem> ui_;
    Scene scene_{"Main"};
    Node* canvas_ = nullptr;
};

// The alphas of nested groups multiply: 0.5 × 0.5 × 255 is about 64 over black. Once the inner
// group ignores its parents only its own 0.5 counts, which gives 128. The last point, (250, 250),
// is covered by Front alone, so it is black when Front is inactive.
TEST_F(RenderUiTest, SiblingOrderIsDrawOrderAndGroupsMultiplyAlpha) {
    Box(canvas_, "Back", 0, 0, 200, 200, Color::Rgb(0xFF0000));
    Node* front = Box(canvas_, "Front", 100, 100, 200, 200, Color::Rgb(0x0000FF));
    Draw();
    EXPECT_EQ(Pixel(50, 50).r, 255);
    EXPECT_EQ(Pixel(150, 150).b, 255);  // the later sibling is on top
    EXPECT_EQ(Pixel(150, 150).r, 0);

    // Two groups of 0.5 above a white image: a quarter of white.
    Node* outer = canvas_->CreateChild("Outer");
    outer->rect().StretchToParent();
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Node* inner = outer->CreateChild("Inner");
    inner->rect().StretchToParent();
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Box(inner, "White", 400, 400, 50, 50, Color::White());
    Draw();
    EXPECT_NEAR(Pixel(420, 420).r, 64, 2);
    inner->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    Draw();
    EXPECT_NEAR(Pixel(420, 420).r, 128, 2);

    // Inactive nodes draw nothing; neither do their children.
    front->SetActive(false);
    Draw();
    EXPECT_EQ(Pixel(250, 250).b, 0);
}

// The point (150, 150) lies on both buttons and (50, 50) only on the lower one, so the counts tell
// which of them took the tap.
TEST_F(RenderUiTest, ButtonsClickThroughHitTestingInReverseDrawOrder) {
    Node* under = Box(canvas_, "Under", 0, 0, 300, 300, Color::Rgb(0x808080));
    auto* underBtn = under->AddComponent<Button>();
    Node* over = Box(canvas_, "Over", 100, 100, 100, 100, Color::White());
    auto* overBtn = over->AddComponent<Button>();
    int underClicks = 0, overClicks = 0;
    underBtn->onClick.Subscribe([&] { ++underClicks; });
    overBtn->onClick.Subscribe([&] { ++overClicks; });
    Frame();

    TapAt(150, 150);
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);
    TapAt(50, 50);
    EXPECT_EQ(underClicks, 1);
    TapAt(400, 400);  // nothing there
    EXPECT_EQ(underClicks + overClicks, 2);

    // A label on the button does not steal the click; a label that catches rays goes to
    // its nearest handler up the tree, the button.
    Node* label = over->CreateChild("Label");
    label->rect().StretchToParent();
    label->AddComponent<Text>()->SetText("OK");
    TapAt(150, 150);
    EXPECT_EQ(overClicks, 2);
    label->GetComponent<Text>()->raycastTarget = true;
    TapAt(150, 150);
    EXPECT_EQ(overClicks, 3);
    // The hit is the label itself; the click still goes to the button, because the handler is
    // looked for from the hit node upwards.
    EXPECT_EQ(ui_->HitTest(scene_, {150, 150}), label);

    // Released somewhere else: no click.
    ui_->PointerDown(scene_, 150, 960 - 150);
    ui_->PointerUp(scene_, 50, 960 - 50);
    EXPECT_EQ(overClicks, 3);
    EXPECT_EQ(underClicks, 1);
}

// A button's own flag stops taps as well as direct calls to Click. A group that is not
// interactable stops the click too, while a group that does not block raycasts removes its nodes
// from hit testing altogether.
TEST_F(RenderUiTest, DisabledButtonsAndGroupsRefuseClicksAndGreyOut) {
    Node* n = Box(canvas_, "Btn", 0, 0, 100, 100, Color::White());
    auto* b = n->AddComponent<Button>();
    int clicks = 0;
    b->onClick.Subscribe([&] { ++clicks; });
    Frame();
    b->interactable = false;
    TapAt(50, 50);
    EXPECT_FALSE(b->Click());
    EXPECT_EQ(clicks, 0);
    Frame();  // the state tint follows
    Draw();
    // White is tinted to 0.78 and shown at half strength over the cleared black: 0.78 × 0.5 × 255
    // is about 99.
    EXPECT_NEAR(Pixel(50, 50).r, 0.78 * 0.5 * 255, 3);

    b->interactable = true;
    auto* cg = canvas_->AddComponent<CanvasGroup>();
    cg->interactable = false;
    TapAt(50, 50);
    EXPECT_EQ(clicks, 0);
    cg->interactable = true;
    cg->blocksRaycasts = false;  // the pointer passes through
    EXPECT_EQ(ui_->HitTest(scene_, {50, 50}), nullptr);
    TapAt(50, 50);
    EXPECT_EQ(clicks, 0);
    cg->blocksRaycasts = true;
    TapAt(50, 50);
    EXPECT_EQ(clicks, 1);
}

// The state tint follows a group's interactable flag above the button, and lands on the
// graphic that replaced a destroyed one.
TEST_F(RenderUiTest, TheStateTintFollowsGroupsAndANewGraphic) {
    Node* n = Box(canvas_, "Btn", 0, 0, 100, 100, Color::White());
    auto* b = n->AddComponent<Button>();
    auto* cg = canvas_->CreateChild("Wrapper")->AddComponent<CanvasGroup>();
    // The button was made directly under the canvas and is moved below the group here, so the
    // group is found through the present parent and not through the one it was created with.
    n->SetParent(cg->node());
    cg->interactable = false;
    Frame();
    EXPECT_EQ(n->GetComponent<Graphic>()->stateTint, b->disabledColor);
    cg->interactable = true;
    Frame();
    EXPECT_EQ(n->GetComponent<Graphic>()->stateTint, b->normalColor);

    // Destroying takes effect at the end of a frame. The frame that follows removes the old
    // graphic, so the button then has none until the new image is added.
    Destroy(n->GetComponent<Graphic>());
    Frame();
    auto* img = n->AddComponent<Image>();
    b->interactable = false;
    Frame();
    EXPECT_EQ(img->stateTint, b->disabledColor);
}

// A button asks the groups above it every frame: whatever changes above it (a flag, a new or
// destroyed group, a move to other parents) shows at the next ask.
TEST_F(RenderUiTest, AButtonSeesEveryChangeOfTheGroupsAboveIt) {
    Node* outer = canvas_->CreateChild("Outer");
    Node* inner = outer->CreateChild("Inner");
    Node* elsewhere = canvas_->CreateChild("Elsewhere");
    Node* n = Box(inner, "Btn", 0, 0, 100, 100, Color::White());
    auto* b = n->AddComponent<Button>();
    CanvasGroup* innerGroup = nullptr;
    CanvasGroup* outerGroup = nullptr;
    // Each change is applied to the tree the earlier ones left behind, so the order of the table
    // is part of the test.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool interactable;
    };
    // The nearest groups are asked first. An open group does not shield the button from a closed
    // one further up, but one that ignores its parents ends the search, so the button opens.
    // Disabling that group takes it out of the search, and the closed one above counts again.
    const Step steps[] = {
        {"no group", [] {}, true},
        {"a closed group two up",
         [&] { (outerGroup = outer->AddComponent<CanvasGroup>())->interactable = false; }, false},
        {"an open group between", [&] { innerGroup = inner->AddComponent<CanvasGroup>(); }, false},
        {"the nearer group ignores its parents", [&] { innerGroup->ignoreParentGroups = true; }, true},
        {"the nearer group disabled", [&] { innerGroup->SetEnabled(false); }, false},
        {"moved out from under both", [&] { n->SetParent(elsewhere); }, true},
        {"moved back", [&] { n->SetParent(inner); }, false},
        {"the closed group destroyed", [&] { Destroy(outerGroup); }, true},
        {"a closed group on the button itself", [&] { n->AddComponent<CanvasGroup>()->interactable = false; },
         false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        Frame();  // a destroyed group goes at the frame's end
        Frame();
        EXPECT_EQ(b->IsInteractable(), step.interactable);
        // The button's answer must agree with the groups alone, since its own flag is never
        // changed here.
        EXPECT_EQ(b->IsInteractable(), GroupInteractable(n));
        EXPECT_EQ(n->GetComponent<Graphic>()->stateTint,
                  step.interactable ? b->normalColor : b->disabledColor);
    }
}

// The scale goes back as soon as the pointer leaves the button, before the release, and the
// release must not change it again.
TEST_F(RenderUiTest, PressScalesAndDraggingOffRestores) {
    Node* n = Box(canvas_, "Btn", 0, 0, 100, 100, Color::White());
    auto* b = n->AddComponent<Button>();
    b->pressedScale = 1.05f;
    Frame();
    ui_->PointerDown(scene_, 50, 960 - 50);
    EXPECT_TRUE(b->pressed());
    EXPECT_FLOAT_EQ(n->rect().localScale.x, 1.05f);
    ui_->PointerMove(scene_, 300, 960 - 300);
    EXPECT_FALSE(b->pressed());
    EXPECT_FLOAT_EQ(n->rect().localScale.x, 1.0f);
    ui_->PointerUp(scene_, 300, 960 - 300);
    EXPECT_FLOAT_EQ(n->rect().localScale.x, 1.0f);
}

// The blocker is a later sibling than the button and so lies above it. Its rect is not set here,
// yet it is hit at (500, 900), far away from the button.
TEST_F(RenderUiTest, InputBlockerSwallowsPressesBelowIt) {
    Node* n = Box(canvas_, "Btn", 0, 0, 100, 100, Color::White());
    int clicks = 0;
    n->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    scene_.Build([&](Scene&) { canvas_->CreateChild("Blocker")->AddComponent<InputBlocker>(); });
    Frame();
    TapAt(50, 50);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui_->HitTest(scene_, {500, 900})->name(), "Blocker");
    // Tapping a node does not go around hit testing: a covered node refuses and the call returns
    // false. With the blocker inactive the same call clicks.
    EXPECT_FALSE(ui_->Tap(scene_, n));  // covered
    scene_.Find("Canvas/Blocker")->SetActive(false);
    EXPECT_TRUE(ui_->Tap(scene_, n));
    EXPECT_EQ(clicks, 1);
}

// The return value tells whether the event was used: Escape is, another key is not, and only
// Escape raises onBack.
TEST_F(RenderUiTest, EscapeIsTheBackButton) {
    int backs = 0;
    ui_->onBack.Subscribe([&] { ++backs; });
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(ui_->HandleEvent(scene_, e));
    e.key.keysym.sym = SDLK_a;
    EXPECT_FALSE(ui_->HandleEvent(scene_, e));
    EXPECT_EQ(backs, 1);

    // The mouse stands in for touch.
    Node* n = Box(canvas_, "Btn", 0, 0, 100, 100, Color::White());
    int clicks = 0;
    n->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    Frame();
    // SDL gives mouse positions from the top, so the button's y of 50 is turned round by hand
    // here. The same event is sent again as the release, at an unchanged position.
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 50;
    m.button.y = 960 - 50;
    ui_->HandleEvent(scene_, m);
    m.type = SDL_MOUSEBUTTONUP;
    ui_->HandleEvent(scene_, m);
    EXPECT_EQ(clicks, 1);
}

TEST_F(RenderUiTest, ImagesShowSpritesTintAndRadialFill) {
    Node* n = Box(canvas_, "Icon", 0, 0, 128, 128, Color::White());
    auto* img = n->GetComponent<Image>();
    {
        log::LogCapture cap;
        img->SetSprite(gfx::SpriteListId::Asset, 500);
        EXPECT_TRUE(cap.Contains("wrong sprite index:500"));
    }
    EXPECT_TRUE(img->isEmptySprite());
    Draw();
    EXPECT_EQ(Pixel(64, 64).r, 0);  // the empty sprite draws nothing

    // Back to the plain box, so that the radial fill can be read from solid white. The points lie
    // 30 away from the node's centre at (64, 64) on both axes, one in each quarter that is
    // checked.
    img->ClearSprite();
    img->fillMethod = FillMethod::Radial360;
    img->fillAmount = 0.25f;
    img->fillOrigin = gfx::RadialOrigin::Top;
    Draw();
    EXPECT_EQ(Pixel(64 + 30, 64 + 30).r, 255);  // upper right quarter
    EXPECT_EQ(Pixel(64 - 30, 64 + 30).r, 0);
    EXPECT_EQ(Pixel(64 + 30, 64 - 30).r, 0);

    img->fillMethod = FillMethod::Simple;
    // Tinting multiplies, so pure red leaves the picture's red and brings green and blue to
    // exactly 0.
    img->SetSprite(gfx::SpriteListId::DngnBg, 1);
    img->color = Color::Rgb(0xFF0000);
    Draw();
    SDL_Color p = Pixel(64, 120);
    EXPECT_GT(p.r, 0);
    EXPECT_EQ(p.g, 0);  // tinted red
    EXPECT_EQ(p.b, 0);
}

TEST_F(RenderUiTest, UvRectScrollsThePictureEndlessly) {
    // A backdrop: sky at the top, ground at the bottom. Shifted by half a height, the
    // ground shows in the upper half and the sky in the lower.
    Node* n = Box(canvas_, "Scroll", 0, 0, 270, 480, Color::White());
    auto* img = n->GetComponent<Image>();
    img->SetSprite(gfx::SpriteListId::DngnBg, 1);
    Draw();
    // Samples ten pixels inside the top and bottom edges of the unshifted picture, as references
    // for where those parts turn up after the shift.
    SDL_Color skyTop = Pixel(135, 470), groundLow = Pixel(135, 10);
    img->uvRect = {0.0f, 0.5f, 1.0f, 1.0f};
    Draw();
    // The picture's top edge now sits just below the middle, its bottom edge just above.
    SDL_Color below = Pixel(135, 235), above = Pixel(135, 245);
    EXPECT_NEAR(below.b, skyTop.b, 12);
    EXPECT_NEAR(above.g, groundLow.g, 30);
    img->uvRect = {0.25f, 0.0f, 1.0f, 1.0f};
    Draw();
    EXPECT_NEAR(Pixel(5, 470).b, skyTop.b, 12);  // wraps sideways
}

// Tags do not count as characters but a sprite does: a, b, the sprite and c make four.
TEST_F(RenderUiTest, TextTypesAndShrinksWithTheNode) {
    Node* n = canvas_->CreateChild("Label");
    n->rect().sizeDelta = {400, 60};
    auto* t = n->AddComponent<Text>();
    t->SetText("<#FF0000>ab<sprite=24>c</color>");
    EXPECT_EQ(t->characterCount(), 4);
    t->settings.fontSize = 40;
    const gfx::TextLayout& L = t->Layout(fonts_, {400, 60});
    EXPECT_EQ(L.visibleCount, 4);
    EXPECT_EQ(L.glyphs[0].px, 40);
    // A scaled node lays out at its drawn size.
    EXPECT_EQ(t->Layout(fonts_, {400, 60}, 0.5f).glyphs[0].px, 20);

    // Zero hides every character, and -1 sets no limit.
    t->maxVisibleCharacters = 0;
    Draw();
    // The node is 400 by 60 and centred on the canvas, so it covers x 70 to 469 and y 450 to 509.
    // Every second pixel is enough to find red glyphs.
    int red = 0;
    for (int x = 70; x < 470; x += 2)
        for (int y = 450; y < 510; y += 2) red += Pixel(x, y).r > 150;
    EXPECT_EQ(red, 0);
    t->maxVisibleCharacters = -1;
    Draw();
    for (int x = 70; x < 470; x += 2)
        for (int y = 450; y < 510; y += 2) red += Pixel(x, y).r > 150;
    EXPECT_GT(red, 10);
    // A new text is counted afresh.
    t->SetText("<b>x</b><sprite=3>");
    EXPECT_EQ(t->characterCount(), 2);
}

// The column hangs from the canvas's top left corner. A ends up at 960 - 5 - 40 = 915 and C at
// 865, as if B were not there, and the fitted height is 5 + 40 + 10 + 40 = 95.
TEST_F(RenderUiTest, LayoutGroupsSkipInactiveChildrenAndFitContent) {
    Node* col = canvas_->CreateChild("Column");
    col->rect().anchorMin = col->rect().anchorMax = {0.0f, 1.0f};
    col->rect().pivot = {0.0f, 1.0f};
    col->rect().sizeDelta = {200, 0};
    auto* v = col->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->paddingTop = 5;
    v->fitContent = true;
    Node* a = Box(col, "A", 0, 0, 50, 40, Color::White());
    Node* b = Box(col, "B", 0, 0, 50, 40, Color::White());
    Node* c = Box(col, "C", 0, 0, 50, 40, Color::White());
    b->SetActive(false);
    ui_->Layout(scene_);
    EXPECT_FLOAT_EQ(a->worldRect().y, 960 - 5 - 40);
    EXPECT_FLOAT_EQ(c->worldRect().y, 960 - 5 - 40 - 10 - 40);  // B is skipped
    EXPECT_FLOAT_EQ(col->rect().sizeDelta.y, 5 + 40 + 10 + 40);

    Node* grid = canvas_->CreateChild("Grid");
    grid->rect().anchorMin = grid->rect().anchorMax = {0.0f, 0.0f};
    grid->rect().pivot = {0.0f, 0.0f};
    grid->rect().sizeDelta = {250, 300};
    auto* g = grid->AddComponent<GridLayoutGroup>();
    // Two cells and the gap between them take 210 of the 250; a third would need 320 and so starts
    // the second row, back at x 0. The cells are created at 1 by 1 and must get their size from
    // the group.
    g->cellSize = {100, 50};
    g->cellSpacing = {10, 10};
    std::vector<Node*> cells;
    for (int i = 0; i < 3; ++i) cells.push_back(Box(grid, "Cell", 0, 0, 1, 1, Color::White()));
    ui_->Layout(scene_);
    EXPECT_FLOAT_EQ(cells[1]->worldRect().x, 110);  // two columns fit in 250
    EXPECT_FLOAT_EQ(cells[2]->worldRect().x, 0);
    EXPECT_FLOAT_EQ(cells[2]->worldRect().y, 300 - 50 - 10 - 50);

    Node* row = canvas_->CreateChild("Row");
    row->rect().sizeDelta = {500, 80};
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 4;
    Node* x1 = Box(row, "X1", 0, 0, 30, 20, Color::White());
    Node* x2 = Box(row, "X2", 0, 0, 30, 20, Color::White());
    ui_->Layout(scene_);
    // The row keeps the width of its children: 30 for the first plus the spacing of 4.
    EXPECT_FLOAT_EQ(x2->worldRect().x - x1->worldRect().x, 34);
}

TEST_F(RenderUiTest, ScrollListMovesClipsAndCancelsTheButtonPress) {
    Node* view = Box(canvas_, "List", 0, 0, 200, 200, Color::Clear());
    auto* list = view->AddComponent<ScrollList>();
    Node* content = view->CreateChild("Content");
    // Stretched across the view and fixed to its top edge, so the rows fill downwards and
    // scrolling moves the content up.
    content->rect().anchorMin = {0.0f, 1.0f};
    content->rect().anchorMax = {1.0f, 1.0f};
    content->rect().pivot = {0.5f, 1.0f};
    content->rect().sizeDelta = {0, 0};
    auto* v = content->AddComponent<VerticalLayoutGroup>();
    v->fitContent = true;
    int clicks = 0;
    // Ten rows of 50 make 500 of content in a view of 200, which leaves 300 to scroll.
    for (int i = 0; i < 10; ++i) {
        Node* r = Box(content, "Row" + std::to_string(i), 0, 0, 200, 50,
                      i % 2 ? Color::Rgb(0x00FF00) : Color::Rgb(0xFF0000));
        r->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    }
    scene_.Build([](Scene&) {});
    Frame();
    ui_->Layout(scene_);
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1.0f);

    // Drag up by 100: rows move up, no click.
    ui_->PointerDown(scene_, 100, 960 - 100);
    ui_->PointerMove(scene_, 100, 960 - 150);
    ui_->PointerMove(scene_, 100, 960 - 200);
    ui_->PointerUp(scene_, 100, 960 - 200);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(content->rect().anchoredPosition.y, 100);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1.0f - 100.0f / 300.0f, 1e-5);

    // Clamped at the end.
    list->OnScroll(-100);
    EXPECT_FLOAT_EQ(content->rect().anchoredPosition.y, 300);
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0.0f);
    list->SetVerticalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(content->rect().anchoredPosition.y, 0);

    // Rows outside the view are clipped and cannot be hit.
    Draw();
    EXPECT_EQ(Pixel(100, 210).r + Pixel(100, 210).g, 0);
    EXPECT_EQ(ui_->HitTest(scene_, {100, 210}), nullptr);
    // Back at the top, the first row covers y 150 to 199.
    TapAt(100, 175);  // the first row
    EXPECT_EQ(clicks, 1);
}

TEST_F(RenderUiTest, SliderFollowsValueAndPointer) {
    Node* n = Box(canvas_, "Bar", 0, 0, 200, 20, Color::Rgb(0x404040));
    Node* fill = n->CreateChild("Fill");
    // Anchored to the left edge with no width of its own, so the width seen later comes only from
    // the slider moving an anchor or a size.
    fill->rect().anchorMin = {0.0f, 0.0f};
    fill->rect().anchorMax = {0.0f, 1.0f};
    fill->rect().sizeDelta = {0, 0};
    fill->AddComponent<Image>();
    Node* knob = n->CreateChild("Handle");
    knob->rect().sizeDelta = {10, 20};
    auto* s = n->AddComponent<Slider>();
    std::vector<float> seen;
    s->onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    Frame();
    // The maximum is raised first, or the value of 30 could be cut to the old one. A quarter of
    // 120 fills 50 of the bar's 200, and the handle's centre sits at that same point.
    s->SetMaxValue(120);
    s->SetValue(30);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(fill->worldRect().width, 50);
    EXPECT_FLOAT_EQ(knob->worldRect().center().x, 50);
    s->SetValue(500);
    EXPECT_FLOAT_EQ(s->value(), 120);
    s->SetMaxValue(60);  // the value follows the smaller maximum
    EXPECT_FLOAT_EQ(s->value(), 60);
    // Lists the value after clamping and not the one asked for, 120 instead of 500. Raising the
    // maximum reports nothing, as the value stays as it was, but lowering it below the value does.
    EXPECT_EQ(seen, (std::vector<float>{30, 120, 60}));
    s->SetMaxValue(100);
    // The pointer sets the value by its place along the bar: 150 of 200 with a maximum of 100 is
    // 75.
    TapAt(150, 10);
    EXPECT_FLOAT_EQ(s->value(), 75);
}

TEST_F(RenderUiTest, ParticlesAndColourEffect) {
    Node* n = Box(canvas_, "Fx", 200, 200, 10, 10, Color::White());
    auto* burst = n->AddComponent<ParticleBurst>();
    burst->lifetime = 0.5f;
    Frame();
    // The particles are all there at once, before any frame runs. They must still be alive after 5
    // frames and gone after 20, when their half second has passed.
    burst->Play();
    EXPECT_EQ(burst->liveCount(), 16u);
    scene_.RunFrames(5);
    EXPECT_TRUE(burst->playing());
    scene_.RunFrames(15);
    EXPECT_FALSE(burst->playing());

    Node* m = Box(canvas_, "Flash", 300, 300, 50, 50, Color::Rgb(0x204080));
    auto* fx = m->AddComponent<ColorEffect>();
    // Full whitening replaces the colour by white, whatever it was. The negative is checked with
    // whitening back at 0, so that it works on the image's own red: 255 - 32 = 223.
    fx->whiteningFactor = 1.0f;
    Draw();
    EXPECT_EQ(Pixel(320, 320).b, 255);
    EXPECT_EQ(Pixel(320, 320).r, 255);
    fx->whiteningFactor = 0.0f;
    fx->negative = true;
    Draw();
    EXPECT_EQ(Pixel(320, 320).r, 255 - 0x20);
}

}  // namespace
