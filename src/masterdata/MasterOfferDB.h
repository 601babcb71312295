#pragma once
// Offer table: 80 client offers "A0" to "H9", ten per client A to H. Only the offer
// record reads it, and nothing in the game makes an offer yet.
#include <string>
#include <tuple>
#include <vector>

#include "masterdata/MasterTable.h"

namespace ad {

struct MasterOfferDBRow {
    std::string _key;  // client letter + index
    std::string _tag;  // client letter
    int _index = 0;
    md::Texts _title;
    md::Texts _body;
    int _unlockClient = 0;  // number of the next client, or 0
    int _sprID = 0;         // client number, A = 0
    int _dngn = 0;
    std::string _offerType;          // OfferType name
    std::vector<int> _exStats;       // six values
    int _reward = 0;                 // money
    std::vector<std::string> _item;  // equipment keys

    static constexpr const char* kFile = "offer";
    static constexpr auto kFields =
        std::make_tuple(AD_FIELD(MasterOfferDBRow, _key), AD_FIELD(MasterOfferDBRow, _tag),
                        AD_FIELD(MasterOfferDBRow, _index), AD_FIELD(MasterOfferDBRow, _title),
                        AD_FIELD(MasterOfferDBRow, _body), AD_FIELD(MasterOfferDBRow, _unlockClient),
                        AD_FIELD(MasterOfferDBRow, _sprID), AD_FIELD(MasterOfferDBRow, _dngn),
                        AD_FIELD(MasterOfferDBRow, _offerType), AD_FIELD(MasterOfferDBRow, _exStats),
                        AD_FIELD(MasterOfferDBRow, _reward), AD_FIELD(MasterOfferDBRow, _item));
};

struct MasterOfferDBData : md::TableClass<MasterOfferDBRow> {};

}  // namespace ad
