#pragma once
// The full-screen ad the game draws for the simulated ad network: a countdown and a close
// button. With the player's outcome the close decides: after the countdown the ad counts as
// watched, before it as skipped. A set outcome (settings or script) ends the ad by itself
// when the countdown runs out, and a close before then ends it the same way.
//
// Paths: AdOverlay/{AdTag, Picture, SampleTMP, CountTMP/Seconds (the seconds left), RewardHintTMP,
// EndHintTMP (while it counts, by kind), EarnedTMP (a rewarded ad seen to the end),
// MayCloseTMP, CloseBtn}.
#include <functional>

#include "engine/core/Node.h"
#include "engine/ui/Widgets.h"
#include "monetization/SimAdNetwork.h"

namespace ad {

class AdOverlay : public Component, public IAdPresenter {
  public:
    ui::Text* countTMP = nullptr;
    Node* rewardHint = nullptr;
    Node* endHint = nullptr;
    Node* earned = nullptr;
    Node* mayClose = nullptr;
    ui::Button* closeBtn = nullptr;

    void Present(AdKind kind, double countdown, AdShowOutcome outcome,
                 std::function<void(bool watched)> done) override;
    void Close();
    bool showing() const { return static_cast<bool>(done_); }

  protected:
    void Start() override;
    void Update() override;

  private:
    void Finish(bool watched);
    void ShowCount();

    AdKind kind_ = AdKind::Rewarded;
    AdShowOutcome outcome_ = AdShowOutcome::Player;
    double remaining_ = 0.0;
    std::function<void(bool)> done_;
};

// Lays the overlay over the whole of parent, hidden.
AdOverlay* BuildAdOverlay(Node& parent);

}  // namespace ad
