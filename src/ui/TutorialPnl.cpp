/*
 * Builds the tutorial panel's nodes, writes a translated title on each tutorial button and opens
 * the matching tutorial on a click. A button's place in tutorialBtns doubles as its TutorialType
 * value, and the titles, the clicks and the builder all rest on that. BuildTutorialPnl adds one
 * row per enum value in order and returns the panel hidden. OnStart works on the list the builder
 * filled, so the list must be complete before it runs.
 */
#include "ui/TutorialPnl.h"

#include "engine/core/Enum.h"
#include "engine/render/SpriteLists.h"
#include "model/Enums.h"
#include "services/LangMgr.h"
#include "services/LocalizationTMP.h"
#include "ui/TutorialMgr.h"

namespace ad {

// An index inside the enum gives "Tuto_" plus the enumerator's name. Anything else falls back to
// the number, so -1 gives "Tuto_-1" instead of casting an invalid value.
std::string TutorialPnl::TitleKey(int index) {
    if (index >= 0 && index < static_cast<int>(EnumCount<TutorialType>()))
        return "Tuto_" + EnumName(static_cast<TutorialType>(index));
    return "Tuto_" + std::to_string(index);
}

void TutorialPnl::InitTutorialBtns() {
    LangMgr* lang = LangMgr::Inst();
    for (std::size_t i = 0; i < tutorialBtns.size(); ++i) {
        TutorialBtn* b = tutorialBtns[i];
        // A missing button or title is skipped, but its index still counts, so later buttons keep
        // their own type.
        if (!b || !b->titleTMP) continue;
        const std::string key = TitleKey(static_cast<int>(i));
        // Without a language manager the raw key is shown, so the button is not left blank.
        b->titleTMP->SetText(lang ? lang->GetLang(key, true) : key);
    }
}

// Titles come first, then the clicks. Each subscription is tied to the panel's lifetime, so it
// ends with the panel.
void TutorialPnl::OnStart() {
    InitTutorialBtns();
    for (std::size_t i = 0; i < tutorialBtns.size(); ++i) {
        TutorialBtn* b = tutorialBtns[i];
        if (!b || !b->btn()) continue;
        // Copied into the handler by value, since the loop counter is gone by the time of a click.
        const int type = static_cast<int>(i);
        b->btn()
            ->onClick
            .Subscribe([type] {
                // The manager is looked up at click time, so it need not exist yet when the panel
                // starts.
                if (TutorialMgr* t = TutorialMgr::Inst()) t->ShowTutorialByID(type);
            })
            .AddTo(lifetime());
    }
}

// --- layout ------------------------------------------------------------------------------

namespace {

using gfx::Color;
using gfx::HAlign;
using gfx::VAlign;

// The shell's palette.
constexpr Color kPlate = Color(0.09f, 0.08f, 0.13f, 0.92f);
constexpr Color kPlateLight = Color(0.17f, 0.15f, 0.23f, 1.0f);
constexpr Color kFrame = Color(0.13f, 0.11f, 0.18f, 1.0f);
constexpr Color kGold = Color::Rgb(0xF4B42A);
constexpr Color kText = Color::Rgb(0xF2ECE0);
constexpr Color kDim = Color(0.0f, 0.0f, 0.0f, 0.6f);
constexpr int kCloseIcon = 13;
constexpr int kHelpIcon = 22;

// Both anchors sit on one point, so sizeDelta is the box's actual size and pos is an offset from
// that point.
Node* Box(Node* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    Node* n = parent->CreateChild(name);
    n->rect().anchorMin = n->rect().anchorMax = anchor;
    n->rect().anchoredPosition = pos;
    n->rect().sizeDelta = size;
    return n;
}

Node* Stretch(Node* parent, const char* name) {
    Node* n = parent->CreateChild(name);
    n->rect().StretchToParent();
    return n;
}

ui::Image* Plate(Node* n, Color c, float radius) {
    auto* img = n->AddComponent<ui::Image>();
    img->color = c;
    img->cornerRadius = radius;
    return img;
}

ui::Image* Icon(Node* n, int index) {
    auto* img = n->AddComponent<ui::Image>();
    img->SetSprite(gfx::SpriteListId::Asset, index);
    img->preserveAspect = true;
    // The icon lies on a button, so it must let the tap through to the plate beneath.
    img->raycastTarget = false;
    return img;
}

ui::Text* Label(Node* n, float size, Color c) {
    auto* t = n->AddComponent<ui::Text>();
    t->settings.fontSize = size;
    t->settings.hAlign = HAlign::Center;
    t->settings.vAlign = VAlign::Middle;
    t->color = c;
    return t;
}

}  // namespace

TutorialPnl* BuildTutorialPnl(Node& parent) {
    Node* root = Stretch(&parent, "TutorialPnl");
    root->AddComponent<ui::CanvasGroup>();
    auto* p = root->AddComponent<TutorialPnl>();
    Stretch(root, "Dim")->AddComponent<ui::Image>()->color = kDim;
    const int count = static_cast<int>(EnumCount<TutorialType>());
    const float rowH = 84.0f;
    // At least the settings frame's height, which it opens over.
    Node* frame =
        Box(root, "Bg", {0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 130.0f + rowH * static_cast<float>(count)});
    Plate(frame, kFrame, 22.0f);
    Node* rim = Stretch(frame, "Rim");
    // On a stretched node sizeDelta is added to the parent's size, so the rim is 8 units smaller
    // than the frame each way and the frame colour shows round it.
    rim->rect().sizeDelta = {-8.0f, -8.0f};
    Plate(rim, kPlateLight, 18.0f)->raycastTarget = false;

    Node* title = frame->CreateChild("TitleTMP");
    title->rect().anchorMin = {0.0f, 1.0f};
    title->rect().anchorMax = {1.0f, 1.0f};
    title->rect().pivot = {0.5f, 1.0f};
    title->rect().anchoredPosition = {0.0f, -18.0f};
    // The title stretches across the frame less 120 units: 460 - 120 = 340 wide, which keeps it
    // off the close button's corner.
    title->rect().sizeDelta = {-120.0f, 52.0f};
    ui::Text* t = Label(title, 30.0f, kGold);
    t->settings.bold = true;
    title->AddComponent<LocalizationTMP>("UI_SeeHowToPlay");

    for (int i = 0; i < count; ++i) {
        const std::string name = "TutorialBtn" + std::to_string(i);
        // Rows step down by rowH: row 0 is at -134, row 2 at -134 - 168 = -302. A button is 70
        // high, so 14 units stay free between rows.
        Node* b = Box(frame, name.c_str(), {0.5f, 1.0f}, {0.0f, -134.0f - rowH * static_cast<float>(i)},
                      {380.0f, 70.0f});
        Plate(b, kPlate, 16.0f);
        Icon(Box(b, "Icon", {0.0f, 0.5f}, {34.0f, 0.0f}, {34.0f, 34.0f}), kHelpIcon);
        b->AddComponent<ui::Button>();
        auto* tb = b->AddComponent<TutorialBtn>();
        tb->titleTMP = Label(Stretch(b, "titleTMP"), 26.0f, kText);
        // The push order must follow TutorialType, because OnStart turns the position back into
        // the type.
        p->tutorialBtns.push_back(tb);
    }

    Node* close = Box(frame, "CloseBtn", {1.0f, 1.0f}, {-34.0f, -34.0f}, {52.0f, 52.0f});
    Plate(close, kPlate, 26.0f);
    Icon(Box(close, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {30.0f, 30.0f}), kCloseIcon);
    p->closeBtn.push_back(close->AddComponent<ui::Button>());
    root->SetActive(false);
    return p;
}

}  // namespace ad
