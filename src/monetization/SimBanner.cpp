/*
 * Builds the simulated banner and switches it on and off for the ad network. BuildSimBanner lays
 * out a root below the canvas with one strip, hidden at first. Attach registers the component as
 * the network's banner presenter, after which a banner ad's Show and Hide arrive as ShowBanner and
 * HideBanner. Both only toggle the strip, so the layout is made once.
 */
#include "monetization/SimBanner.h"

#include "engine/core/Log.h"
#include "services/UiLabels.h"
#include "ui/kit/ShellKit.h"

namespace ad {

namespace {

constexpr int kGiftIcon = 6;
constexpr gfx::Color kStripColor = gfx::Color::Rgb(0x101018);

}  // namespace

void SimBanner::Attach(SimAdNetwork* net) {
    net_ = net;
    if (net) net->SetBannerPresenter(this);
}

void SimBanner::ShowBanner(const std::string& unitId) {
    if (!strip) return;
    // Over whatever the game has put below its canvas since.
    node()->SetAsLastSibling();
    strip->SetActive(true);
    log::Info("[SimBanner] " + unitId + " on screen");
}

void SimBanner::HideBanner() {
    if (strip) strip->SetActive(false);
}

void SimBanner::OnDestroy() {
    // The network keeps a plain pointer to this presenter, so it is taken back before the
    // component goes away.
    if (SimAdNetwork* net = net_.get()) net->SetBannerPresenter(nullptr);
}

SimBanner* BuildSimBanner(Scene& scene) {
    using gfx::HAlign;
    // Below the canvas: the root's top edge sits on the canvas's bottom edge.
    Node* root = scene.CreateNode("SimBanner");
    // Both anchors lie on the parent's bottom edge and span its width, and the pivot is the root's
    // top edge. At position 0 the root thus hangs kBannerHeight below that edge, and a width delta
    // of 0 means full width.
    RectTransform& r = root->rect();
    r.anchorMin = {0.0f, 0.0f};
    r.anchorMax = {1.0f, 0.0f};
    r.pivot = {0.5f, 1.0f};
    r.anchoredPosition = {0.0f, 0.0f};
    r.sizeDelta = {0.0f, static_cast<float>(kBannerHeight)};
    auto* view = root->AddComponent<SimBanner>();
    view->strip = Stretch(root, "Strip");
    Plate(view->strip, kStripColor, 0.0f);  // takes the strip's taps
    const Vec2 size{static_cast<float>(kBannerWidth), static_cast<float>(kBannerHeight)};
    Node* banner = Box(view->strip, "Banner", {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    TapThroughPlate(banner, palette::kGold, 6.0f);
    Node* inner = Stretch(banner, "Inner");
    // Four units smaller than its parent, which leaves a gold rim of two units on each side.
    inner->rect().sizeDelta = {-4.0f, -4.0f};
    TapThroughPlate(inner, palette::kPlateLight, 4.0f);
    // The parts sit side by side from the left edge: the tag covers 8 to 48, the picture 54 to 90
    // and the text 96 to 312, with gaps of 6. Widening one means moving those after it.
    Node* tag = PivotBox(banner, "AdTag", {0.0f, 0.5f}, {0.0f, 0.5f}, {8.0f, 0.0f}, {40.0f, 24.0f});
    TapThroughPlate(tag, palette::kGold, 5.0f);
    ShowUiLabel(Shrinking(LineText(Stretch(tag, "Label"), 15.0f, HAlign::Center, kShellInk, true), 10.0f),
                UiLabel::AdTag);
    Icon(PivotBox(banner, "Picture", {0.0f, 0.5f}, {0.0f, 0.5f}, {54.0f, 0.0f}, {36.0f, 36.0f}), kGiftIcon);
    ui::Text* sample =
        ShellText(PivotBox(banner, "SampleTMP", {0.0f, 0.5f}, {0.0f, 0.5f}, {96.0f, 0.0f}, {216.0f, 44.0f}),
                  "", 18.0f, HAlign::Center, gfx::VAlign::Middle, palette::kText);
    sample->settings.bold = true;
    Shrinking(sample, 11.0f);
    ShowUiLabel(sample, UiLabel::AdSample);
    view->strip->SetActive(false);
    return view;
}

}  // namespace ad
