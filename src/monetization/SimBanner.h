#pragma once
// The simulated network's banner: a strip across the bottom of the screen, below the game's
// canvas (in the room BannerAdMgr makes), with a test banner of the standard size in its
// middle. It takes the taps on it, so none reach the game through it.
//
//   SimBanner* strip = BuildSimBanner(scene);   // a root of its own, hidden
//   strip->Attach(net);                         // the network shows and hides it
//
// Paths: SimBanner/Strip/Banner/{Inner, AdTag/Label, Picture, SampleTMP}.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "monetization/SimAdNetwork.h"

namespace ad {

class SimBanner : public Component, public IBannerPresenter {
  public:
    Node* strip = nullptr;

    void Attach(SimAdNetwork* net);
    void ShowBanner(const std::string& unitId) override;
    void HideBanner() override;
    bool shown() const { return strip && strip->activeSelf(); }

  protected:
    void OnDestroy() override;

  private:
    Ref<SimAdNetwork> net_;
};

SimBanner* BuildSimBanner(Scene& scene);

}  // namespace ad
