#pragma once
// The screens' own labels (data/uilabel.tsv) and the texts the code builds into the battle
// log, notices and marks (data/uimsg.tsv): one row a label, keyed by its name in UiLabel or
// UiMsg (services/UiLabels.h), a text a language, in language order.
#include <string>
#include <tuple>

#include "masterdata/MasterTable.h"

namespace ad {

// A row of one of the two files; File gives its name.
template <class File>
struct MasterLabelRow {
    std::string _key;
    md::Texts _text;

    static constexpr const char* kFile = File::kName;
    static constexpr auto kFields =
        std::make_tuple(AD_FIELD(MasterLabelRow, _key), AD_FIELD(MasterLabelRow, _text));
};

struct UiLabelFile {
    static constexpr const char* kName = "uilabel";
};
struct UiMsgFile {
    static constexpr const char* kName = "uimsg";
};
using MasterUiLabelDBRow = MasterLabelRow<UiLabelFile>;
using MasterUiMsgDBRow = MasterLabelRow<UiMsgFile>;

struct MasterUiLabelDBData : md::TableClass<MasterUiLabelDBRow> {};
struct MasterUiMsgDBData : md::TableClass<MasterUiMsgDBRow> {};

}  // namespace ad
