/*
 * Copies one offer row into the record, choosing the title and body by the language passed in;
 * isSet turns true only once a row has been copied.
 */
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
    // clientIndex and sprID both come from the _sprID column.
    clientIndex = row->_sprID;
    unlockClient = row->_unlockClient;
    title = row->_title.At(crntLang);
    body = row->_body.At(crntLang);
    sprID = row->_sprID;
    // Builds the dungeon key from its number: 3 becomes dngn3.
    dngnID = "dngn" + std::to_string(row->_dngn);
    offerType = UtilityMgr::StrToEnum<OfferType>(row->_offerType);
    rewardMoney = row->_reward;
    rewardItem = row->_item;
    exStats = row->_exStats;
    isSet = true;
}

}  // namespace ad
