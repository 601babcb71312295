/*
 * Splits TSV text into a header and raw cells, and converts single cells to and from C++ values.
 * Splitting comes first and ignores escapes: an escaped tab or line break is a backslash and a
 * letter, so it cannot pass for a separator. Decoding is left to the cell functions, called when a
 * cell is read. A wrong cell count or a bad number is thrown as TsvError.
 */
#include "masterdata/Tsv.h"

#include <algorithm>
#include <charconv>

namespace ad::md {
namespace {

// Appends one cell more than the line has tabs, so "a\t\tb" gives "a", an empty cell and "b".
// `out` is not cleared, which lets ParseTsvView gather every row in one flat vector.
void SplitTabs(std::string_view line, std::vector<std::string_view>& out) {
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        out.push_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
}

}  // namespace

TsvView ParseTsvView(std::string_view text, std::string_view fileName) {
    TsvView doc;
    std::size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        // Counted before blank lines are skipped, so an error names the line as an editor shows
        // it.
        ++lineNo;
        // Without this, a file with CRLF line ends would carry a '\r' in the last column's name
        // and cells.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (doc.header.empty()) {
            SplitTabs(line, doc.header);
            // A data line always follows some '\n', so their count is an upper bound for the rows
            // and the vector need not grow while well-formed rows are added.
            doc.cells.reserve(doc.header.size() *
                              static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
            continue;
        }
        const std::size_t before = doc.cells.size();
        SplitTabs(line, doc.cells);
        const std::size_t got = doc.cells.size() - before;
        // Equal row widths are what rowCount() and every lookup at row * header size rest on; one
        // short row would shift all the cells after it.
        if (got != doc.header.size()) {
            throw TsvError(std::string(fileName) + ":" + std::to_string(lineNo) + ": " + std::to_string(got) +
                           " cells, header has " + std::to_string(doc.header.size()));
        }
    }
    if (doc.header.empty()) throw TsvError(std::string(fileName) + ": no header line");
    return doc;
}

// Copies every view into a string, so the result does not depend on `text` staying alive. Cells
// are still escaped.
TsvDoc ParseTsv(std::string_view text, std::string_view fileName) {
    const TsvView view = ParseTsvView(text, fileName);
    TsvDoc doc;
    doc.header.assign(view.header.begin(), view.header.end());
    const std::size_t n = view.header.size();
    for (std::size_t r = 0; r < view.rowCount(); ++r)
        doc.rows.emplace_back(view.cells.begin() + static_cast<std::ptrdiff_t>(r * n),
                              view.cells.begin() + static_cast<std::ptrdiff_t>((r + 1) * n));
    return doc;
}

std::string UnescapeCell(std::string_view raw) {
    if (raw.find('\\') == std::string_view::npos) return std::string(raw);
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        // A lone backslash at the very end has no partner and is kept as it is.
        if (c == '\\' && i + 1 < raw.size()) {
            char n = raw[++i];
            switch (n) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '|':
                    out += '|';
                    break;
                default:
                    // An unknown escape keeps its backslash: "\q" stays two characters.
                    out += '\\';
                    out += n;
                    break;
            }
        } else {
            out += c;
        }
    }
    return out;
}

// The inverse of UnescapeCell. `inList` matters only for '|': inside a list entry it must be
// escaped or SplitListCell would cut there, while in a plain cell it separates nothing.
std::string EscapeCell(std::string_view text, bool inList) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '|':
                if (inList)
                    out += "\\|";
                else
                    out += '|';
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

// Works on raw text because unescaping first would make "\|" look like a separator: "a\|b|c" gives
// "a|b" and "c". Empty entries count, so "a|" gives "a" and an empty text.
std::vector<std::string> SplitListCell(std::string_view raw) {
    std::vector<std::string> out;
    if (raw.empty()) return out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\') {
            ++i;  // the escaped character never splits
        } else if (raw[i] == '|') {
            out.push_back(UnescapeCell(raw.substr(start, i - start)));
            start = i + 1;
        }
    }
    out.push_back(UnescapeCell(raw.substr(start)));
    return out;
}

int ParseIntCell(std::string_view raw, std::string_view where) {
    int v = 0;
    auto [p, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), v);
    // from_chars stops at the first character that does not fit, so "12x" parses as 12 and only
    // the end pointer test rejects it. A value outside int sets `ec`; leading spaces and a '+'
    // fail too.
    if (raw.empty() || ec != std::errc() || p != raw.data() + raw.size())
        throw TsvError(std::string(where) + ": not an int: '" + std::string(raw) + "'");
    return v;
}

float ParseFloatCell(std::string_view raw, std::string_view where) {
    float v = 0;
    auto [p, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), v);
    if (raw.empty() || ec != std::errc() || p != raw.data() + raw.size())
        throw TsvError(std::string(where) + ": not a number: '" + std::string(raw) + "'");
    return v;
}

std::string FormatFloat(float v) {
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // 0.1f becomes "0.1" and survives a dump and a new parse.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ec == std::errc() ? p : buf);
}

}  // namespace ad::md
