/*
 * Switches a footer tab between its locked and unlocked looks.
 */
#include "ui/shell/FooterBtn.h"

#include "engine/core/Log.h"

namespace ad {

void FooterBtn::UnlockBtn(bool unlocked) {
    log::Info(std::string("UnlockBtn isUnlocked:") + (unlocked ? "True" : "False"));
    isUnlocked = unlocked;
    if (!_cg) _cg = GetComponent<ui::CanvasGroup>();
    // Adding a group as the last resort gives the alpha a target.
    if (!_cg) _cg = node()->AddComponent<ui::CanvasGroup>();
    _cg->alpha = unlocked ? 1.0f : kLockedAlpha;
    if (_lock) _lock->SetActive(!unlocked);
}

}  // namespace ad
