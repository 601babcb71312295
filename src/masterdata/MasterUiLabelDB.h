#pragma once
// The screens' own labels (data/uilabel.tsv) and the texts the code builds into the battle
// log, notices and marks (data/uimsg.tsv): one row a label, keyed by its name in UiLabel or
// UiMsg (services/UiLabels.h), five texts in language order.
#include <string>
#include <tuple>

#include "masterdata/MasterTable.h"

namespace ad {

struct MasterUiLabelDBRow {
    std::string _key;
    md::Texts _text;

    static constexpr const char* kFile = "uilabel";
    static constexpr auto kFields =
        std::make_tuple(AD_FIELD(MasterUiLabelDBRow, _key), AD_FIELD(MasterUiLabelDBRow, _text));
};

struct MasterUiMsgDBRow {
    std::string _key;
    md::Texts _text;

    static constexpr const char* kFile = "uimsg";
    static constexpr auto kFields =
        std::make_tuple(AD_FIELD(MasterUiMsgDBRow, _key), AD_FIELD(MasterUiMsgDBRow, _text));
};

struct MasterUiLabelDBData : md::TableClass<MasterUiLabelDBRow> {};
struct MasterUiMsgDBData : md::TableClass<MasterUiMsgDBRow> {};

}  // namespace ad
