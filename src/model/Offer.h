#pragma once
// A client offer, filled from one row of the offer table.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Enums.h"

namespace ad {

class Offer {
  public:
    // The inventory's "<sprite=N>name" text of an equipment key, or nothing for an unknown key.
    using EqpNameWithIconFn = std::function<std::optional<std::string>(const std::string& eqpID)>;

    std::string offerName;
    int clientIndex = 0;
    int offerIndex = 0;
    int sprID = 0;
    int unlockClient = 0;
    std::string title;
    std::string body;
    std::string dngnID;
    OfferType offerType = OfferType::Monster;
    std::vector<int> exStats;
    int rewardMoney = 0;
    std::vector<std::string> rewardItem;
    bool isSet = false;

    // Copies the row of offerID, texts at crntLang. An unknown id is logged and changes nothing.
    void SetOffer(std::string_view offerID, int crntLang);

    // "<sprite=24> " + money + " ", then each item's name with its icon, one space between items.
    std::string GetRewardStr(const EqpNameWithIconFn& eqpNameWithIcon) const;
};

}  // namespace ad
