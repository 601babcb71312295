/*
 * Connects the settings controls to the sound manager: OnStart binds the handlers, and every show
 * copies the current levels back into the sliders. The manager is looked up at each event rather
 * than kept, so a missing one is simply skipped. The panel stores no volume of its own.
 */
#include "ui/shell/SettingsPnl.h"

#include "services/AudioMgr.h"
#include "ui/shell/TutorialMgr.h"
#include "ui/shell/TutorialPnl.h"

namespace ad {

namespace {
AudioMgr* Audio() {
    return AudioMgr::Inst();
}
}  // namespace

void SettingsPnl::OnStart() {
    if (showTutorialBtn) {
        showTutorialBtn->onClick
            .Subscribe([] {
                // A filled list hook wins; otherwise the tutorial manager's panel is shown
                // directly.
                if (openTutorialList) {
                    openTutorialList();
                } else if (TutorialMgr* t = TutorialMgr::Inst(); t && t->tutorialPnl) {
                    t->tutorialPnl->Show();
                }
                if (AudioMgr* a = Audio()) a->RequestSfx(SfxType::MenuOpen, true);
            })
            .AddTo(lifetime());
    }
    if (bgmSlider) {
        bgmSlider->onValueChanged
            .Subscribe([](const float& v) {
                if (AudioMgr* a = Audio()) a->OnBgmBarChanged(v);
            })
            .AddTo(lifetime());
        bgmSlider->onReleased
            .Subscribe([] {
                if (AudioMgr* a = Audio()) a->OnBgmBarReleased();
            })
            .AddTo(lifetime());
    }
    if (sfxSlider) {
        sfxSlider->onValueChanged
            .Subscribe([](const float& v) {
                if (AudioMgr* a = Audio()) a->OnSfxBarChanged(v);
            })
            .AddTo(lifetime());
        sfxSlider->onReleased
            .Subscribe([] {
                if (AudioMgr* a = Audio()) a->OnSfxBarReleased();
            })
            .AddTo(lifetime());
    }
}

void SettingsPnl::OnShow() {
    AudioMgr* a = Audio();
    if (!a) return;
    // Set silently, or opening the panel would be reported as if the player had moved the slider.
    if (bgmSlider && a->bgmBar) bgmSlider->SetValueWithoutNotify(*a->bgmBar);
    if (sfxSlider && a->sfxBar) sfxSlider->SetValueWithoutNotify(*a->sfxBar);
}

}  // namespace ad
