#pragma once
// Settings: the music and effect volume sliders and the button that opens the tutorial
// list. The sliders show the sound manager's levels when the panel opens and hand every
// move and release to it (a release saves).
#include <functional>

#include "engine/core/Subject.h"
#include "engine/ui/Widgets.h"
#include "ui/kit/PnlBase.h"

namespace ad {

// A slider that also reports the end of a press or a drag.
class VolumeSlider : public ui::Slider {
  public:
    Subject<void> onReleased;
    void OnPointerUp(const ui::PointerEvent&) override { onReleased.OnNext(); }
};

class SettingsPnl : public PnlBase {
  public:
    ui::Button* showTutorialBtn = nullptr;
    VolumeSlider* bgmSlider = nullptr;
    VolumeSlider* sfxSlider = nullptr;
    // Opens the tutorial list; filled by the tutorial screens.
    static inline std::function<void()> openTutorialList;

  protected:
    void OnStart() override;
    void OnShow() override;
};

}  // namespace ad
