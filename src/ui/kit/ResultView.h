#pragma once
// One counter line of the result and supply screens: a text that counts up to an amount.
#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "engine/ui/Widgets.h"

namespace ad {

class ResultView : public Component {
  public:
    ui::Text* resultTMP = nullptr;

    void InitView();
    // Counts the text from 0 to num with group separators.
    Tween SetView(int num, float duration);
};

}  // namespace ad
