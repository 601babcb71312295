/*
 * Builds the title screen and runs its two buttons. BuildTitleScene creates the nodes, adds a
 * TitleMgr to the root and hands it the parts it drives; Start then subscribes to the buttons and
 * writes the version. A press on the start button runs LoadMain as a routine, which shows the
 * panel, follows the load frame by frame and finally lets the new scene in. TitlePictures and
 * TitleLetters list what the first frame draws, from the same constants the builder uses, so a
 * changed size or picture reaches both.
 */
#include "services/TitleMgr.h"

#include <algorithm>
#include <memory>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/platform/Device.h"
#include "engine/render/RichText.h"
#include "masterdata/GameArt.h"
#include "services/UiLabels.h"

namespace ad {

std::function<bool(const std::string&)> TitleMgr::openUrl = platform::OpenUrl;

namespace {
// The title's texts and their sizes (its first frame's letters are drawn ahead from these).
constexpr const char* kName = "<style=h0>autodelve</style>";
// These tags wrap the start label both in the scene and in TitleLetters; if the two differed, the
// letters prepared ahead would not be the ones drawn.
constexpr const char* kH0 = "<style=h0>";
constexpr const char* kH0End = "</style>";
constexpr float kNameSize = 88.0f, kStartSize = 44.0f, kSmallSize = 22.0f;
std::string VersionText() {
    return "ver " + platform::AppVersion();
}
}  // namespace

// Each part is checked before use, so a title with unfilled fields still starts. The subscriptions
// are tied to this component's lifetime because their handlers capture this.
void TitleMgr::Start() {
    if (ui::Button* b = startBtn.get()) {
        b->onClick
            .Subscribe([this] {
                // The loading panel covers the button from the first press; one load only.
                if (loading_) return;
                loading_ = true;
                StartRoutine(LoadMain());
            })
            .AddTo(lifetime());
    }
    if (ui::Button* b = privacyBtn.get())
        b->onClick.Subscribe([this] { showPrivacyPolicy(); }).AddTo(lifetime());
    if (ui::Text* t = verTMP.get()) t->SetText(VersionText());
}

void TitleMgr::showPrivacyPolicy() {
    // An empty openUrl ends here without a message; the message is only for an opener that
    // returned false.
    if (!openUrl || openUrl(privacyPolicyURL)) return;
    ui::Text* t = linkMsgTMP.get();
    if (!t) return;
    t->SetText(UiText(UiLabel::LinkNotOpened, UiLang()));
    t->node()->SetActive(true);
    // Each showing takes a new number. If links fail at 0 s and again at 3 s, the first timer
    // wakes at 4 s holding 1 while linkMsgs_ is 2 and leaves the text alone; the second hides it
    // at 7 s.
    StartRoutine([this, shown = ++linkMsgs_]() -> Routine {
        co_await WaitSecondsRealtime(kLinkMsgSeconds);
        if (shown != linkMsgs_) co_return;
        // The reference is asked again instead of keeping t across the wait, as the text may have
        // gone in the meantime.
        if (ui::Text* msg = linkMsgTMP.get()) msg->node()->SetActive(false);
    });
}

void TitleMgr::SetBar(float v) {
    if (ui::Slider* s = progressBar.get()) s->SetValue(v);
}

Routine TitleMgr::LoadMain() {
    if (Node* p = loadingPnl.get()) p->SetActive(true);
    App* app = App::Current();
    if (!app) {
        log::Error("[TitleMgr] no app to load the main scene in");
        co_return;
    }
    std::shared_ptr<AsyncSceneLoad> op = app->scenes().LoadSceneAsync(kMainScene);
    // An unregistered scene is logged by the scene manager and never gets anywhere.
    if (op->failed()) co_return;
    // Must be off before the first wait below, or the scene could switch as soon as it is loaded,
    // without the pause at the end.
    op->allowSceneActivation = false;
    // A held load stops at 0.9, so waiting for 1 here would never end.
    while (op->progress() < kHeldProgress) {
        SetBar(op->progress());
        co_await NextFrame();
    }
    // The loop leaves the bar at the last value it read below 0.9; this fills it to the mark, and
    // the wait lets the player see it there before the switch.
    SetBar(kHeldProgress);
    co_await WaitSeconds(kActivationDelay);
    op->allowSceneActivation = true;
}

namespace {

// Searches depth first, children only, and returns the first match. A node with the right name but
// no T does not end the search: its own children and then its siblings are still tried.
template <class T>
T* FindComponentNamed(Node* root, const std::string& name) {
    for (const auto& child : root->children()) {
        if (child->name() == name)
            if (T* c = child->GetComponent<T>()) return c;
        if (T* c = FindComponentNamed<T>(child.get(), name)) return c;
    }
    return nullptr;
}

// Unlike the search above, the first node with the name wins whatever components it has.
Node* FindNodeNamed(Node* root, const std::string& name) {
    for (const auto& child : root->children()) {
        if (child->name() == name) return child.get();
        if (Node* n = FindNodeNamed(child.get(), name)) return n;
    }
    return nullptr;
}

void Report(const std::string& field, bool found) {
    if (found)
        log::Info(field + " : 設定しました");
    else
        log::Info("<color=red>" + field + " : 見つかりません</color>");
}

// On a miss the field keeps what it held, so a reference set by hand survives.
template <class T>
void Fill(Node* root, Ref<T>& field, const std::string& name) {
    T* c = FindComponentNamed<T>(root, name);
    if (c) field = c;
    Report(name, c != nullptr);
}

}  // namespace

void TitleMgr::FindUIParts() {
    Node* root = node();
    // The panel is held as a node, with no component type to look for, so it cannot go through
    // Fill.
    Node* pnl = FindNodeNamed(root, "loadingPnl");
    if (pnl) loadingPnl = pnl;
    Report("loadingPnl", pnl != nullptr);
    Fill(root, startBtn, "startBtn");
    Fill(root, verTMP, "verTMP");
    Fill(root, progressBar, "progressBar");
    Fill(root, privacyBtn, "privacyBtn");
    log::Info("privacyPolicyURL : a text field; not searched for");
}

// --- the scene ---------------------------------------------------------------------------

namespace {

using gfx::Color;
using gfx::SpriteListId;

// The title's pictures: a night sky over the dungeon's mouth, a glow, the keep, and a row of
// icons (the inline list's) under it.
constexpr SpriteId kBackdrop{SpriteListId::DngnBg, 16};
constexpr SpriteId kGlow{SpriteListId::MapIcon, 0};
constexpr SpriteId kKeyArt{SpriteListId::Asset, 34};
// Used both for the nodes' sizes and for the sizes TitlePictures asks for; the two must agree for
// the prepared pictures to fit.
constexpr float kGlowSide = 440.0f, kKeyArtSide = 280.0f;  // both square pictures
constexpr int kIcons[] = {gfx::icon::kStage, gfx::icon::kEqpMenu, gfx::icon::kMagicStone, gfx::icon::kMoney};

// Gives one rich-text line with two spaces between icons: indices 3 and 7 would give "<sprite=3>
// <sprite=7>".
std::string IconRow() {
    std::string row;
    for (int i : kIcons) row += (row.empty() ? "" : "  ") + std::string("<sprite=") + std::to_string(i) + ">";
    return row;
}

// The start label breathes, so the title never looks frozen.
class Breathe : public Component {
  protected:
    void Start() override {
        // The tween grows the label to 1.06 in 0.8 s, shrinks it back and repeats without end. Its
        // lambdas hold a bare node pointer, so the link to the lifetime token is what stops it
        // when this component goes.
        Node* n = node();
        TweenService::Main()
            .To([n] { return n->rect().localScale; }, [n](Vec2 v) { n->rect().localScale = v; },
                Vec2{1.06f, 1.06f}, 0.8f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetLink(lifetimeToken());
    }
};

Node* Stretched(Node* parent, const char* name) {
    Node* n = parent->CreateChild(name);
    n->rect().StretchToParent();
    return n;
}

// A line of text across its parent, centred on y (from the parent's middle).
ui::Text* Label(Node* parent, const char* name, const std::string& text, float y, float size,
                float anchorY = 0.5f) {
    Node* n = parent->CreateChild(name);
    // Both anchors share one height and span the full width, so the width in sizeDelta is a
    // difference from the parent's: -40 leaves 20 free on each side, and a 720 wide parent gives a
    // 680 wide line. With anchorY 0, y counts from the parent's bottom edge instead of its middle.
    n->rect().anchorMin = {0.0f, anchorY};
    n->rect().anchorMax = {1.0f, anchorY};
    n->rect().anchoredPosition = {0.0f, y};
    n->rect().sizeDelta = {-40.0f, size * 1.6f};
    auto* t = n->AddComponent<ui::Text>();
    t->settings.fontSize = size;
    t->settings.hAlign = gfx::HAlign::Center;
    t->settings.vAlign = gfx::VAlign::Middle;
    t->settings.wrap = false;
    t->SetText(text);
    return t;
}

ui::Button* PlateButton(Node* parent, const char* name, Vec2 pos, Vec2 size, Color plate, float radius) {
    Node* n = parent->CreateChild(name);
    n->rect().anchoredPosition = pos;
    n->rect().sizeDelta = size;
    auto* img = n->AddComponent<ui::Image>();
    img->color = plate;
    img->cornerRadius = radius;
    return n->AddComponent<ui::Button>();
}

}  // namespace

TitleMgr* BuildTitleScene(Scene& scene, const std::string& privacyPolicyUrl) {
    Node* root = scene.CreateNode("Title");
    root->rect().StretchToParent();
    Node* canvas = Stretched(root, "Canvas");

    // A night sky over the dungeon's mouth, darkened towards the foot of the screen.
    Stretched(canvas, "Bg")->AddComponent<ui::Image>()->SetSprite(kBackdrop.list, kBackdrop.index);
    Node* glow = canvas->CreateChild("Glow");
    glow->rect().anchoredPosition = {0.0f, 160.0f};
    glow->rect().sizeDelta = {kGlowSide, kGlowSide};
    auto* glowImg = glow->AddComponent<ui::Image>();
    // A drawn disc, made once as a picture: a rounded plate this size is slow to draw.
    glowImg->SetSprite(kGlow.list, kGlow.index);
    glowImg->color = Color::Rgb(0x8A7AE0).WithAlpha(0.16f);

    // The key art: the dungeon's keep under the night sky.
    Node* art = canvas->CreateChild("KeyArt");
    // Shares the glow's centre, so the 440 glow shows as a rim of 80 around the 280 picture.
    art->rect().anchoredPosition = {0.0f, 160.0f};
    art->rect().sizeDelta = {kKeyArtSide, kKeyArtSide};
    auto* artImg = art->AddComponent<ui::Image>();
    artImg->SetSprite(kKeyArt.list, kKeyArt.index);
    artImg->preserveAspect = true;
    ui::Text* name = Label(canvas, "TitleTMP", kName, 380.0f, kNameSize);
    name->color = Color::Rgb(0xFFE9A8);
    auto* outline = name->node()->AddComponent<ui::ColorEffect>();
    outline->outlineWidth = 4.0f;
    outline->outlineColor = Color::Rgb(0x2A1A40);
    Label(canvas, "IconsTMP", IconRow(), -30.0f, 40.0f);

    ui::Button* start =
        PlateButton(canvas, "StartBtn", {0.0f, -210.0f}, {300.0f, 92.0f}, Color::Rgb(0xF4B42A), 28.0f);
    ui::Text* startLabel = Label(start->node(), "Label", "", 0.0f, kStartSize);
    ShowUiLabel(startLabel, UiLabel::Start, kH0, kH0End);
    // Replaces the strip that Label laid out, so the text is centred in the whole plate.
    startLabel->node()->rect().StretchToParent();
    startLabel->color = Color::Rgb(0x3A2418);
    startLabel->node()->AddComponent<Breathe>();

    ui::Button* privacy = PlateButton(canvas, "PrivacyBtn", {0.0f, 0.0f}, {220.0f, 48.0f},
                                      Color(0.0f, 0.0f, 0.0f, 0.45f), 14.0f);
    // Anchors and pivot move to the lower left corner, which changes what the position means, so
    // it is set again afterwards. The button then covers 20 to 240 across and 20 to 68 up.
    privacy->node()->rect().anchorMin = privacy->node()->rect().anchorMax = {0.0f, 0.0f};
    privacy->node()->rect().pivot = {0.0f, 0.0f};
    privacy->node()->rect().anchoredPosition = {20.0f, 20.0f};
    ui::Text* privacyLabel = Label(privacy->node(), "Label", "", 0.0f, kSmallSize);
    ShowUiLabel(privacyLabel, UiLabel::PrivacyPolicy);
    privacyLabel->node()->rect().StretchToParent();

    ui::Text* linkMsg = Label(canvas, "LinkMsgTMP", "", 0.0f, kSmallSize, 0.0f);
    linkMsg->node()->rect().anchoredPosition = {0.0f, 110.0f};
    linkMsg->settings.wrap = true;
    // Wrapping is on for this text, so it gets room for more than one line: 22 x 3.2 = 70.4 high.
    // Centred at 110 it reaches from about 75 to 145, clear of the privacy button's top at 68.
    linkMsg->node()->rect().sizeDelta = {-40.0f, kSmallSize * 3.2f};
    linkMsg->color = Color::Rgb(0xFFE9A8);
    linkMsg->node()->SetActive(false);

    ui::Text* ver = Label(canvas, "VerTMP", "", 0.0f, kSmallSize, 0.0f);
    // The line is 40 narrower than the canvas and moved 20 left, so its right end stands 40 from
    // the edge. Height 44 is the middle of the privacy button (20 + 48 / 2). The text stays empty
    // until TitleMgr's Start fills it.
    ver->node()->rect().anchoredPosition = {-20.0f, 44.0f};
    ver->settings.hAlign = gfx::HAlign::Right;

    // The loading panel swallows further taps while the main scene loads.
    Node* loading = Stretched(canvas, "LoadingPnl");
    loading->AddComponent<ui::InputBlocker>()->color = Color(0.0f, 0.0f, 0.0f, 0.55f);
    ShowUiLabel(Label(loading, "LoadingTMP", "", -300.0f, 30.0f), UiLabel::Loading);
    Node* bar = loading->CreateChild("ProgressBar");
    bar->rect().anchoredPosition = {0.0f, -350.0f};
    bar->rect().sizeDelta = {420.0f, 22.0f};
    auto* barBg = bar->AddComponent<ui::Image>();
    barBg->color = Color(1.0f, 1.0f, 1.0f, 0.2f);
    barBg->raycastTarget = false;
    Node* fill = Stretched(bar, "Fill");
    auto* fillImg = fill->AddComponent<ui::Image>();
    fillImg->color = Color::Rgb(0xF4B42A);
    fillImg->raycastTarget = false;
    auto* slider = bar->AddComponent<ui::Slider>();
    // The bar only displays progress: LoadMain moves it through SetBar, and a player cannot drag
    // it.
    slider->interactable = false;
    slider->SetValueWithoutNotify(0.0f);
    // Hidden once its children are built; LoadMain turns it on.
    loading->SetActive(false);

    // The fields are filled straight from the nodes made above, so this path does not depend on
    // FindUIParts or on node names.
    auto* mgr = root->AddComponent<TitleMgr>();
    mgr->loadingPnl = loading;
    mgr->startBtn = start;
    mgr->verTMP = ver;
    mgr->progressBar = slider;
    mgr->privacyBtn = privacy;
    mgr->linkMsgTMP = linkMsg;
    mgr->privacyPolicyURL = privacyPolicyUrl;
    return mgr;
}

std::vector<gfx::SpriteAhead> TitlePictures() {
    const int glow = static_cast<int>(kGlowSide), art = static_cast<int>(kKeyArtSide);
    std::vector<gfx::SpriteAhead> all{{kBackdrop}, {kGlow, glow, glow}, {kKeyArt, art, art}};
    // The icons are drawn through sprite tags in a text, so they are taken from the inline list by
    // the same indices IconRow writes.
    for (int i : kIcons) all.push_back({{gfx::SpriteLists::InlineList(), i}});
    return all;
}

std::vector<gfx::LetterAhead> TitleLetters(LangType lang) {
    std::vector<gfx::LetterAhead> all;
    // Skips a letter already listed, so one that the privacy label and the version share at size
    // 22 is asked for once.
    auto add = [&all](const std::string& text, float size) {
        for (const gfx::LetterAhead& l : gfx::LettersOf(text, size))
            if (std::find(all.begin(), all.end(), l) == all.end()) all.push_back(l);
    };
    // Only texts visible from the start are listed, each at the size its Label call uses; the
    // loading line and the link message are left out.
    add(kName, kNameSize);
    add(kH0 + UiText(UiLabel::Start, lang) + kH0End, kStartSize);
    add(UiText(UiLabel::PrivacyPolicy, lang), kSmallSize);
    add(VersionText(), kSmallSize);
    return all;
}

}  // namespace ad
