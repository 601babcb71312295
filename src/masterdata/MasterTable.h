#pragma once
// The one access pattern of every master-data table.
//
// A row record is a plain struct with public fields and a field list:
//
//   struct MasterTalkerDBRow {
//       std::string _key, _id;
//       int _index = 0, _sprID = 0;
//       ad::md::Texts _name;
//       static constexpr const char* kFile = "talker";   // data/talker.tsv
//       static constexpr auto kFields = std::make_tuple(
//           AD_FIELD(MasterTalkerDBRow, _key), AD_FIELD(MasterTalkerDBRow, _id), ...);
//   };
//   struct MasterTalkerDBData : ad::md::TableClass<MasterTalkerDBRow> {};
//
// MasterTalkerDBData::Get("tk0") gives the row or nullptr (exact, case-sensitive, no log);
// MasterTalkerDBData::allData() iterates in table order. The table is parsed from the
// embedded TSV on first access and never changes; row references stay valid for the run.
// Field types: std::string, int, float, std::vector of those, and Texts.
//
// A row type may also check what the column types cannot:
//   static std::string Fault(const MasterSklDBRow& row);   // empty when the row is sound
// A row with a fault is logged and left out of the table, so readers meet it as a missing key.
#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/EmbeddedData.h"
#include "masterdata/Tsv.h"

namespace ad::md {

// One text per language in LangType order (masterdata/Languages.h).
struct Texts {
    std::vector<std::string> v;

    // Bounds-checked: an index outside the list reads as an empty text.
    const std::string& At(int lang) const {
        static const std::string empty;
        return lang >= 0 && static_cast<std::size_t>(lang) < v.size() ? v[static_cast<std::size_t>(lang)]
                                                                      : empty;
    }
    const std::string& operator[](int lang) const { return At(lang); }
    std::size_t size() const { return v.size(); }
    bool operator==(const Texts&) const = default;
};

template <class Row>
concept RowWithFaultCheck = requires(const Row& row) {
    { Row::Fault(row) } -> std::convertible_to<std::string>;
};

template <class Row, class T>
struct Field {
    const char* name;
    T Row::*member;
};

template <class Row, class T>
constexpr Field<Row, T> MakeField(const char* name, T Row::*member) {
    return {name, member};
}

#define AD_FIELD(Row, member) ::ad::md::MakeField(#member, &Row::member)

namespace detail {

// Hashes std::string and std::string_view alike, so Get never allocates.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using KeyIndex = std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>>;

// Cells of one row, read in field order: `col` walks the data columns of the row's header.
struct CellReader {
    const std::string_view* cells;
    const std::size_t* col;

    std::string_view Next() { return cells[*col++]; }
};

inline void ReadCell(std::string& out, CellReader& in, const char*) {
    out = UnescapeCell(in.Next());
}
inline void ReadCell(int& out, CellReader& in, const char* name) {
    out = ParseIntCell(in.Next(), name);
}
inline void ReadCell(float& out, CellReader& in, const char* name) {
    out = ParseFloatCell(in.Next(), name);
}
inline void ReadCell(std::vector<std::string>& out, CellReader& in, const char*) {
    out = SplitListCell(in.Next());
}
// Numbers hold no escapes, so a number list splits at every '|'.
template <class T, class Parse>
void ReadNumberList(std::vector<T>& out, std::string_view raw, const char* name, Parse parse) {
    out.clear();
    if (raw.empty()) return;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = raw.find('|', start);
        out.push_back(parse(
            raw.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start), name));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
}
inline void ReadCell(std::vector<int>& out, CellReader& in, const char* name) {
    ReadNumberList(out, in.Next(), name, ParseIntCell);
}
inline void ReadCell(std::vector<float>& out, CellReader& in, const char* name) {
    ReadNumberList(out, in.Next(), name, ParseFloatCell);
}
inline void ReadCell(Texts& out, CellReader& in, const char*) {
    out.v.clear();
    out.v.reserve(std::size(kLangSuffixes));
    for (std::size_t i = 0; i < std::size(kLangSuffixes); ++i) out.v.push_back(UnescapeCell(in.Next()));
}

inline void HeaderOf(std::vector<std::string>& h, const char* name, const Texts*) {
    for (const char* lang : kLangSuffixes) h.push_back(std::string(name) + "." + lang);
}
template <class T>
void HeaderOf(std::vector<std::string>& h, const char* name, const T*) {
    h.emplace_back(name);
}
template <class R, class T>
void HeaderOfField(std::vector<std::string>& h, const Field<R, T>& f) {
    HeaderOf(h, f.name, static_cast<const T*>(nullptr));
}

inline void WriteCell(std::vector<std::string>& out, const std::string& v) {
    out.push_back(EscapeCell(v, false));
}
inline void WriteCell(std::vector<std::string>& out, int v) {
    out.push_back(std::to_string(v));
}
inline void WriteCell(std::vector<std::string>& out, float v) {
    out.push_back(FormatFloat(v));
}
inline void WriteCell(std::vector<std::string>& out, const Texts& v) {
    for (std::size_t i = 0; i < kLangCount; ++i) out.push_back(EscapeCell(v.At(static_cast<int>(i)), false));
}
template <class T>
void WriteCell(std::vector<std::string>& out, const std::vector<T>& v) {
    std::string joined;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) joined += '|';
        std::vector<std::string> one;
        if constexpr (std::is_same_v<T, std::string>)
            one.push_back(EscapeCell(v[i], true));
        else
            WriteCell(one, v[i]);
        joined += one[0];
    }
    out.push_back(joined);
}

}  // namespace detail

template <class Row>
class Table {
  public:
    static const Table& Instance() {
        static const Table table(data::Find(Row::kFile));
        return table;
    }

    // Parses rows from TSV text; throws TsvError on any fault in the data.
    explicit Table(std::string_view text) {
        const std::string file = std::string(Row::kFile) + ".tsv";
        const TsvView doc = ParseTsvView(text.empty() ? std::string_view("_key\n") : text, file);
        // The header must hold exactly the row's columns, whatever the row count.
        detail::KeyIndex byName;
        for (std::size_t i = 0; i < doc.header.size(); ++i)
            if (!byName.emplace(std::string(doc.header[i]), i).second)
                throw TsvError(file + ": duplicate column " + std::string(doc.header[i]));
        std::vector<bool> used(doc.header.size(), false);
        std::vector<std::size_t> cols;  // data column of each header entry, in field order
        for (const auto& name : Header()) {
            auto it = byName.find(name);
            if (it == byName.end()) throw TsvError(file + ": missing column " + name);
            used[it->second] = true;
            cols.push_back(it->second);
        }
        for (std::size_t i = 0; i < used.size(); ++i)
            if (!used[i]) throw TsvError(file + ": unknown column " + std::string(doc.header[i]));
        const std::size_t rowCount = doc.rowCount();
        rows_.reserve(rowCount);
        index_.reserve(rowCount);
        for (std::size_t r = 0; r < rowCount; ++r) {
            Row row{};
            detail::CellReader in{doc.cells.data() + r * doc.header.size(), cols.data()};
            try {
                std::apply([&](const auto&... f) { (detail::ReadCell(row.*(f.member), in, f.name), ...); },
                           Row::kFields);
            } catch (const TsvError& e) {
                throw TsvError(file + ":" + std::to_string(r + 2) + ": " + e.what());
            }
            if constexpr (RowWithFaultCheck<Row>) {
                if (const std::string fault = Row::Fault(row); !fault.empty()) {
                    log::Error(file + ":" + std::to_string(r + 2) + ": " + row._key + ": " + fault +
                               "; the row is left out");
                    continue;
                }
            }
            if (!index_.emplace(row._key, rows_.size()).second)
                throw TsvError(file + ":" + std::to_string(r + 2) + ": duplicate key " + row._key);
            rows_.push_back(std::move(row));
        }
    }

    const Row* Get(std::string_view key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &rows_[it->second];
    }
    bool Contains(std::string_view key) const { return Get(key) != nullptr; }
    std::size_t size() const { return rows_.size(); }
    std::size_t Count() const { return rows_.size(); }
    const std::vector<Row>& rows() const { return rows_; }
    const Row& operator[](std::size_t i) const { return rows_[i]; }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }

    static std::vector<std::string> Header() {
        std::vector<std::string> h;
        std::apply([&](const auto&... f) { (detail::HeaderOfField(h, f), ...); }, Row::kFields);
        return h;
    }

    // Header, then one line per row in table order, escaped as in the data files.
    void Dump(std::ostream& os) const {
        auto h = Header();
        for (std::size_t i = 0; i < h.size(); ++i) os << (i ? "\t" : "") << h[i];
        os << '\n';
        for (const Row& row : rows_) {
            std::vector<std::string> cells;
            std::apply([&](const auto&... f) { (detail::WriteCell(cells, row.*(f.member)), ...); },
                       Row::kFields);
            for (std::size_t i = 0; i < cells.size(); ++i) os << (i ? "\t" : "") << cells[i];
            os << '\n';
        }
    }

  private:
    std::vector<Row> rows_;
    detail::KeyIndex index_;
};

// Base of the static table classes (MasterDngnDBData and the rest).
template <class Row>
struct TableClass {
    using RowType = Row;
    static const Row* Get(std::string_view key) { return Table<Row>::Instance().Get(key); }
    static const Table<Row>& allData() { return Table<Row>::Instance(); }
};

}  // namespace ad::md
