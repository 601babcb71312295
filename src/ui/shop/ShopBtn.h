#pragma once
// A plain price-list row: a name and a price. The shop draws its rows as InvBtn; nothing
// builds this one.
#include <string>

#include "engine/ui/Widgets.h"
#include "model/DisplayRecords.h"
#include "ui/kit/BtnBase.h"

namespace ad {

class ShopBtn : public BtnBase {
  public:
    ui::Text* nameTMP = nullptr;
    ui::Text* priceTMP = nullptr;
    ShopInfo crntSI;

    // The name, and the price followed by " G".
    void SetView(const ShopInfo& si) {
        crntSI = si;
        if (nameTMP) nameTMP->SetText(si.name);
        if (priceTMP) priceTMP->SetText(std::to_string(si.price) + " G");
    }
};

}  // namespace ad
