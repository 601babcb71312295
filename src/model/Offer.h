#pragma once
// A client offer, filled from one row of the offer table (its reward's text is the screens':
// GetRewardStr, ui/kit/TextRecords.h).
#include <string>
#include <string_view>
#include <vector>

#include "model/Enums.h"

namespace ad {

class Offer {
  public:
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
};

}  // namespace ad
