#include "masterdata/Tables.h"

#include "masterdata/MasterTable.h"
#include "masterdata/MasterTalkerDB.h"
#include "masterdata/MasterLangDB.h"
#include "masterdata/MasterEnemyDB.h"
#include "masterdata/MasterSklDB.h"
#include "masterdata/MasterEqpDB.h"
#include "masterdata/MasterModDB.h"
#include "masterdata/MasterSignDB.h"
#include "masterdata/MasterMapDB.h"
#include "masterdata/MasterDngnDB.h"
#include "masterdata/MasterOfferDB.h"

// Each table adds its header here and one Entry line below.

namespace ad::md {
namespace {

template <class Data>
TableEntry Entry() {
    using Row = typename Data::RowType;
    return {Row::kFile, [] { return Data::allData().size(); }, [](std::ostream& os) { Data::allData().Dump(os); },
            [] { return Table<Row>(data::Find(Row::kFile)).size(); }};
}

}  // namespace

const std::vector<TableEntry>& AllTables() {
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
        Entry<MasterFieldEffectDBData>(),
        Entry<MapLayoutData>(),
    };
    return tables;
}

const TableEntry* FindTable(std::string_view name) {
    for (const auto& t : AllTables())
        if (name == t.name) return &t;
    return nullptr;
}

}  // namespace ad::md
