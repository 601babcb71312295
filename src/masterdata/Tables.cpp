#include "masterdata/Tables.h"

#include "masterdata/MasterTable.h"

// Each table adds its header here and one AD_TABLE line below.

namespace ad::md {
namespace {

template <class Data>
TableEntry Entry() {
    using Row = typename Data::RowType;
    return {Row::kFile, [] { return Data::allData().size(); }, [](std::ostream& os) { Data::allData().Dump(os); }};
}

}  // namespace

const std::vector<TableEntry>& AllTables() {
    static const std::vector<TableEntry> tables = {
        // Entry<MasterDngnDBData>(),
    };
    return tables;
}

const TableEntry* FindTable(std::string_view name) {
    for (const auto& t : AllTables())
        if (name == t.name) return &t;
    return nullptr;
}

}  // namespace ad::md
