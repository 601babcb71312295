#pragma once
// The list of master-data tables by their file names, for --dump-table and tests.
#include <cstddef>
#include <ostream>
#include <string_view>
#include <vector>

namespace ad::md {

struct TableEntry {
    const char* name;  // data file name without ".tsv"
    std::size_t (*count)();
    void (*dump)(std::ostream&);
    std::size_t (*build)();  // parses the data into a fresh table (benchmarks); its row count
};

const std::vector<TableEntry>& AllTables();
// By data file name, or "skill" and "speaker" for skl and talker; null when unknown.
const TableEntry* FindTable(std::string_view name);

}  // namespace ad::md
