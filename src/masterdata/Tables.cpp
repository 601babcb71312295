/*
 * Puts the differently typed tables behind one list of plain function pointers, so a caller can
 * count, dump or rebuild a table by name without knowing its row type. AllTables holds the list,
 * and FindTable searches it after turning an alias into a file name.
 */
#include "masterdata/Tables.h"

#include <utility>

#include "masterdata/MasterTable.h"
#include "masterdata/MasterTalkerDB.h"
#include "masterdata/MasterLangDB.h"
#include "masterdata/MasterEnemyDB.h"
#include "masterdata/MasterSklDB.h"
#include "masterdata/MasterEqpDB.h"
#include "masterdata/MasterModDB.h"
#include "masterdata/MasterSignDB.h"
#include "masterdata/MasterMapDB.h"
#include "masterdata/MasterStoryDB.h"
#include "masterdata/MasterDngnDB.h"
#include "masterdata/MasterOfferDB.h"
#include "masterdata/MasterUiLabelDB.h"

// Each table adds its header here and one Entry line below.

namespace ad::md {
namespace {

template <class Data>
TableEntry Entry() {
    using Row = typename Data::RowType;
    // The lambdas capture nothing, which is what lets them convert to the entry's function
    // pointers. No table is parsed until one is called: the first two share the table's single
    // instance, the last parses the data anew on each call.
    return {Row::kFile, [] { return Data::allData().size(); },
            [](std::ostream& os) { Data::allData().Dump(os); },
            [] { return Table<Row>(data::Find(Row::kFile)).size(); }};
}

}  // namespace

const std::vector<TableEntry>& AllTables() {
    // clang-format off
    static const std::vector<TableEntry> tables = {
        Entry<MasterDngnDBData>(),
        Entry<MasterOfferDBData>(),
        Entry<MasterTalkerDBData>(),
        Entry<MasterLangDBData>(),
        Entry<MasterEnemyDBData>(),
        Entry<MasterSklDBData>(),
        Entry<MasterEqpDBData>(),
        Entry<MasterModDBData>(),
        Entry<MasterSignDBData>(),
        Entry<MasterMapDBData>(),
        Entry<MasterStoryDBData>(),
        Entry<MasterFieldEffectDBData>(),
        Entry<MapLayoutData>(),
        Entry<MasterUiLabelDBData>(),
        Entry<MasterUiMsgDBData>(),
    };
    // clang-format on
    return tables;
}

const TableEntry* FindTable(std::string_view name) {
    // The longer names people ask for, beside the data files' own.
    static constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
        {"skill", "skl"},
        {"speaker", "talker"},
    };
    // A replaced name matches no other alias, so "skill" becomes "skl" and stays that way.
    for (const auto& [alias, file] : kAliases)
        if (name == alias) name = file;
    // Bound by reference because `&t` must point into the static list, which lives on after the
    // return.
    for (const auto& t : AllTables())
        if (name == t.name) return &t;
    return nullptr;
}

}  // namespace ad::md
