#pragma once
// The header's money and magic-stone counters: they show what the data manager writes
// into its two text fields (money in the money colour).
#include "engine/ui/Widgets.h"

namespace ad {

class CurrencyView : public Component {
  public:
    ui::Text* moneyTMP = nullptr;
    ui::Text* stoneTMP = nullptr;

    // Connects both counters to the data manager and paints its last texts.
    void Bind();

  protected:
    void Awake() override { Bind(); }
};

}  // namespace ad
