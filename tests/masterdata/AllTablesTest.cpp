#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/EmbeddedData.h"
#include "masterdata/MasterTable.h"
#include "masterdata/Tables.h"

namespace ad {
namespace {

// Per-language column groups of one table header: base name -> suffixes in order.
struct TextColumns {
    std::vector<std::string> bases;
    std::vector<std::string> faults;
};

TextColumns ScanHeader(const std::vector<std::string>& header) {
    TextColumns out;
    const std::size_t n = std::size(md::kLangSuffixes);
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string& col = header[i];
        const auto dot = col.rfind('.');
        if (dot == std::string::npos) continue;
        const std::string base = col.substr(0, dot), lang = col.substr(dot + 1);
        if (lang != md::kLangSuffixes[0]) {
            out.faults.push_back(col + " outside a ja..ko group");
            continue;
        }
        for (std::size_t k = 0; k < n; ++k) {
            const std::string want = base + "." + md::kLangSuffixes[k];
            if (i + k >= header.size() || header[i + k] != want) out.faults.push_back("missing " + want);
        }
        out.bases.push_back(base);
        i += n - 1;
    }
    return out;
}

// Every text list of every table holds exactly five whole texts, one per language: a text
// column is a group of five language columns, and no text column is a plain list, which
// could hold a text split at its commas.
TEST(AllTables, EveryTextListHasFiveEntries) {
    const std::set<std::string> textNames = {"_name", "_des", "_talk", "_lang", "_title", "_body", "_text"};
    ASSERT_FALSE(md::AllTables().empty());
    for (const auto& t : md::AllTables()) {
        SCOPED_TRACE(t.name);
        if (!data::Has(t.name)) continue;  // a table whose data has not landed yet
        std::ostringstream os;
        t.dump(os);
        const md::TsvDoc doc = md::ParseTsv(os.str(), t.name);  // throws on a ragged row
        EXPECT_EQ(doc.rows.size(), t.count());
        const TextColumns cols = ScanHeader(doc.header);
        for (const auto& f : cols.faults) ADD_FAILURE() << f;
        const std::set<std::string> bases(cols.bases.begin(), cols.bases.end());
        for (const auto& col : doc.header)
            if (textNames.count(col)) {
                ADD_FAILURE() << col << " is not a five-language text column";
            }
        for (const auto& b : bases) EXPECT_TRUE(b.rfind('_', 0) == 0) << b;
    }
}

TEST(AllTables, FreshBuildMatchesTheSharedTable) {
    for (const auto& t : md::AllTables()) {
        if (!data::Has(t.name)) continue;
        EXPECT_EQ(t.build(), t.count()) << t.name;
    }
}

TEST(AllTables, NamesAreUniqueAndFound) {
    std::set<std::string> names;
    for (const auto& t : md::AllTables()) {
        EXPECT_TRUE(names.insert(t.name).second) << t.name;
        EXPECT_EQ(md::FindTable(t.name), &t);
    }
    EXPECT_EQ(md::FindTable("nosuchtable"), nullptr);
    // The names that the command line documents for two tables stored under shorter ones.
    EXPECT_EQ(md::FindTable("skill"), md::FindTable("skl"));
    EXPECT_EQ(md::FindTable("speaker"), md::FindTable("talker"));
    EXPECT_NE(md::FindTable("skill"), nullptr);
    EXPECT_NE(md::FindTable("speaker"), nullptr);
    EXPECT_EQ(md::FindTable("Skill"), nullptr);
    EXPECT_NE(md::FindTable("dngn"), nullptr);
    EXPECT_NE(md::FindTable("offer"), nullptr);
}

}  // namespace
}  // namespace ad
