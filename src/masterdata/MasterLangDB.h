#pragma once
// Interface text table: one row per text key, five texts in language order. Looked up by
// key only; a key without a row is shown as itself by the language manager.
#include <string>
#include <tuple>

#include "masterdata/MasterTable.h"

namespace ad {

struct MasterLangDBRow {
    std::string _key;
    md::Texts _lang;

    static constexpr const char* kFile = "lang";
    static constexpr auto kFields =
        std::make_tuple(AD_FIELD(MasterLangDBRow, _key), AD_FIELD(MasterLangDBRow, _lang));
};

struct MasterLangDBData : md::TableClass<MasterLangDBRow> {};

}  // namespace ad
