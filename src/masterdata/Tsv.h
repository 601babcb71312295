#pragma once
// Reading and writing the master-data TSV files.
//
// Format of data/<name>.tsv: UTF-8, LF line ends, one header line of column names, then
// one line per row in table order. Cells are exact (spaces kept). In a cell "\n" is a line
// break, "\t" a tab, "\\" a backslash and "\|" a literal '|'. A list cell joins its entries
// with '|'; an empty cell is an empty list. A text column `_name` is written as one column a
// language, `_name.<column>` in language order (`_name.ja`, `_name.en`, ...; masterdata/Languages.h).
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "masterdata/Languages.h"

namespace ad::md {

class TsvError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Language suffixes of text columns, in text-list order.
inline constexpr auto kLangSuffixes = [] {
    std::array<const char*, kLangCount> out{};
    for (std::size_t i = 0; i < kLangCount; ++i) out[i] = kLanguages[i].column;
    return out;
}();

struct TsvDoc {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;  // raw (escaped) cells
};

// Splits the document into header and raw cells; throws TsvError on a ragged line.
TsvDoc ParseTsv(std::string_view text, std::string_view fileName);

// The same split without copying: views into `text`, which must outlive the result.
struct TsvView {
    std::vector<std::string_view> header;
    std::vector<std::string_view> cells;  // row by row, header.size() per row
    std::size_t rowCount() const { return header.empty() ? 0 : cells.size() / header.size(); }
};
TsvView ParseTsvView(std::string_view text, std::string_view fileName);

std::string UnescapeCell(std::string_view raw);
std::string EscapeCell(std::string_view text, bool inList);
// Splits a raw list cell at unescaped '|' and unescapes each entry.
std::vector<std::string> SplitListCell(std::string_view raw);

int ParseIntCell(std::string_view raw, std::string_view where);
float ParseFloatCell(std::string_view raw, std::string_view where);
std::string FormatFloat(float v);

}  // namespace ad::md
