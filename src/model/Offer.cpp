#include "model/Offer.h"

#include "engine/core/Log.h"
#include "masterdata/MasterOfferDB.h"
#include "toolkit/UtilityMgr.h"

namespace ad {

void Offer::SetOffer(std::string_view offerID, int crntLang) {
    const MasterOfferDBRow* row = MasterOfferDBData::Get(offerID);
    if (!row) {
        // Leave the record as it was rather than half-filled from nothing.
        log::Error("offerID:" + std::string(offerID) + " not found.");
        return;
    }
    offerName = std::string(offerID);
    offerIndex = row->_index;
    clientIndex = row->_sprID;
    unlockClient = row->_unlockClient;
    title = row->_title.At(crntLang);
    body = row->_body.At(crntLang);
    sprID = row->_sprID;
    dngnID = "dngn" + std::to_string(row->_dngn);
    offerType = UtilityMgr::StrToEnum<OfferType>(row->_offerType);
    rewardMoney = row->_reward;
    rewardItem = row->_item;
    exStats = row->_exStats;
    isSet = true;
}

std::string Offer::GetRewardStr(const EqpNameWithIconFn& eqpNameWithIcon) const {
    std::string str = "<sprite=24> " + std::to_string(rewardMoney) + " ";
    for (std::size_t i = 0; i < rewardItem.size(); ++i) {
        if (i > 0) str += ' ';
        if (!eqpNameWithIcon) continue;
        if (auto name = eqpNameWithIcon(rewardItem[i])) str += *name;
    }
    return str;
}

}  // namespace ad
