/*
 * Shows one simulated ad at a time over the whole screen and reports through a callback whether it
 * was watched. Present stores the ad and its callback, Update runs the countdown, and Close or the
 * end of the countdown leads to Finish, which hides the overlay and answers. The stored callback
 * doubles as the showing flag: while it is empty, Update and Close do nothing. BuildAdOverlay
 * creates the nodes and fills in the pointers that ShowCount switches between counting and
 * finished.
 */
#include "monetization/AdOverlay.h"

#include <cmath>

#include "engine/core/Log.h"
#include "services/UiLabels.h"
#include "ui/kit/ShellKit.h"

namespace ad {

namespace {

constexpr int kGiftIcon = 6;

}  // namespace

void AdOverlay::Start() {
    if (closeBtn) closeBtn->onClick.Subscribe([this] { Close(); }).AddTo(lifetime());
}

void AdOverlay::Present(AdKind kind, double countdown, AdShowOutcome outcome,
                        std::function<void(bool watched)> done) {
    // A new ad ends the one on screen, unwatched.
    if (done_) Finish(false);
    kind_ = kind;
    outcome_ = outcome;
    remaining_ = countdown;
    done_ = std::move(done);
    node()->SetActive(true);
    log::Info("[AdOverlay] " + EnumName(kind) + " shown");
    ShowCount();
}

// Counts in unscaled time. With the Player outcome the overlay stays up at zero until Close; any
// other outcome finishes here, and counts as watched only if it is Watched.
void AdOverlay::Update() {
    if (!done_) return;
    if (remaining_ > 0.0) {
        remaining_ -= time().unscaledDeltaTime();
        ShowCount();
        if (remaining_ > 0.0) return;
        remaining_ = 0.0;
        if (outcome_ != AdShowOutcome::Player) Finish(outcome_ == AdShowOutcome::Watched);
    }
}

void AdOverlay::Close() {
    if (!done_) return;
    Finish(outcome_ == AdShowOutcome::Player ? remaining_ <= 0.0 : outcome_ == AdShowOutcome::Watched);
}

void AdOverlay::Finish(bool watched) {
    log::Info(std::string("[AdOverlay] ") + EnumName(kind_) + (watched ? " watched" : " skipped"));
    node()->SetActive(false);
    // done_ is emptied before the call, so the callback runs once and may itself call Present
    // without the new ad being ended or hidden by this one.
    if (auto done = std::exchange(done_, nullptr)) done(watched);
}

void AdOverlay::ShowCount() {
    const bool counting = remaining_ > 0.0;
    const bool rewarded = kind_ == AdKind::Rewarded;
    if (countTMP) {
        // The digits' parent also holds the plate, so both vanish together.
        countTMP->node()->parent()->SetActive(counting);
        // Rounds up, so 4.2 left reads 5 and the count shows 1 until the end. The 1e-9 keeps a
        // tiny excess from rounding up: 3.0000000001 reads 3, not 4.
        countTMP->SetText(std::to_string(static_cast<int>(std::ceil(remaining_ - 1e-9))));
    }
    auto show = [](Node* n, bool on) {
        if (n) n->SetActive(on);
    };
    show(rewardHint, counting && rewarded);
    show(endHint, counting && !rewarded);
    show(earned, !counting && rewarded);
    show(mayClose, !counting);
}

namespace {

Node* Hint(Node* root, const char* name, float y, UiLabel label, gfx::Color c) {
    Node* n = Box(root, name, {0.5f, 0.0f}, {0.0f, y}, {460.0f, 44.0f});
    ui::Text* t = ShellText(n, "", 26.0f, gfx::HAlign::Center, gfx::VAlign::Middle, c);
    Shrinking(t, 14.0f);
    ShowUiLabel(t, label);
    n->SetActive(false);
    return n;
}

}  // namespace

AdOverlay* BuildAdOverlay(Node& parent) {
    using gfx::HAlign;
    Node* root = Stretch(&parent, "AdOverlay");
    // Takes every tap: the game under it waits for the ad.
    Plate(root, gfx::Color::Rgb(0x101018), 0.0f);
    auto* o = root->AddComponent<AdOverlay>();
    Node* tag = Box(root, "AdTag", {0.0f, 1.0f}, {60.0f, -44.0f}, {84.0f, 40.0f});
    TapThroughPlate(tag, palette::kGold, 8.0f);
    ShowUiLabel(LineText(Stretch(tag, "Label"), 22.0f, HAlign::Center, kShellInk, true), UiLabel::AdTag);
    Node* glow = Box(root, "Glow", {0.5f, 0.5f}, {0.0f, 90.0f}, {320.0f, 320.0f});
    TapThroughPlate(glow, gfx::Color(1.0f, 0.93f, 0.7f, 0.16f), 160.0f);
    Icon(Box(root, "Picture", {0.5f, 0.5f}, {0.0f, 90.0f}, {220.0f, 220.0f}), kGiftIcon);
    ui::Text* sample = ShellText(Box(root, "SampleTMP", {0.5f, 0.5f}, {0.0f, -100.0f}, {460.0f, 100.0f}), "",
                                 32.0f, HAlign::Center, gfx::VAlign::Middle, palette::kText);
    sample->settings.bold = true;
    ShowUiLabel(sample, UiLabel::AdSample);
    Node* count = Box(root, "CountTMP", {0.5f, 0.0f}, {0.0f, 230.0f}, {120.0f, 120.0f});
    TapThroughPlate(Stretch(count, "Plate"), palette::kPlateLight, 60.0f);
    o->countTMP =
        ShellText(Stretch(count, "Seconds"), "", 56.0f, HAlign::Center, gfx::VAlign::Middle, palette::kGold);
    o->countTMP->settings.bold = true;
    // The three hints at 150 share one place because ShowCount shows just one of them at a time;
    // EarnedTMP sits higher since it appears together with MayCloseTMP.
    o->rewardHint = Hint(root, "RewardHintTMP", 150.0f, UiLabel::AdRewardIn, palette::kText);
    o->endHint = Hint(root, "EndHintTMP", 150.0f, UiLabel::AdEndsIn, palette::kText);
    o->earned = Hint(root, "EarnedTMP", 200.0f, UiLabel::AdRewardEarned, palette::kGold);
    o->mayClose = Hint(root, "MayCloseTMP", 150.0f, UiLabel::AdMayClose, palette::kText);
    o->closeBtn = CloseCross(root);
    o->closeBtn->node()->rect().anchoredPosition = {-44.0f, -44.0f};
    root->SetActive(false);
    return o;
}

}  // namespace ad
