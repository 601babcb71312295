#pragma once
// Speaker table: the ten story speakers "tk0" to "tk9". The talk screen reads only `_name`;
// the portrait index is the speaker id itself.
#include <string>
#include <tuple>

#include "engine/core/Enum.h"
#include "masterdata/MasterTable.h"

namespace ad {

struct MasterTalkerDBRow {
    std::string _key;
    std::string _id;
    int _index = 0;
    int _sprID = 0;
    md::Texts _name;

    static constexpr const char* kFile = "talker";
    static constexpr auto kFields =
        std::make_tuple(AD_FIELD(MasterTalkerDBRow, _key), AD_FIELD(MasterTalkerDBRow, _id),
                        AD_FIELD(MasterTalkerDBRow, _index), AD_FIELD(MasterTalkerDBRow, _sprID),
                        AD_FIELD(MasterTalkerDBRow, _name));
};

struct MasterTalkerDBData : md::TableClass<MasterTalkerDBRow> {};

// The cast's names by speaker id. Nothing converts between these and the rows: the story
// addresses speakers by plain number, and the list predates the table's 7 (the phantom beast)
// and 9 (Minami's second portrait).
AD_ENUM(TalkerType, Kanten, Satsuki, AkitoBlack, Minami, Gidan, Eijin, Porter, MinamiPhantom, MiniGidan)

}  // namespace ad
