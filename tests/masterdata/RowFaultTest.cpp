/*
 * Checks how the table loader treats a malformed row: it drops the row, logs one error and does
 * not throw. OneRowFile takes a shipped row and writes small files that differ from it in one cell
 * and the key; ExpectCases loads each as a table and looks at the rows kept and the lines logged.
 * Two tests feed it skill effects and enemy act patterns, and the last one loads the full shipped
 * tables and expects silence.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/EmbeddedData.h"
#include "masterdata/MasterEnemyDB.h"
#include "masterdata/MasterSklDB.h"
#include "masterdata/MasterTable.h"
#include "masterdata/Tsv.h"

namespace ad {
namespace {

// A data file of the header and one shipped row, copied once per case with one cell changed.
class OneRowFile {
  public:
    // Copies the header and the matching row out of the parsed file. If no row has the key, row_
    // stays empty and found() reports it, so a renamed key stops the test before any case runs.
    OneRowFile(std::string_view file, std::string_view key) {
        const md::TsvDoc doc = md::ParseTsv(data::Find(file), file);
        header_ = doc.header;
        for (const auto& row : doc.rows)
            if (row[0] == key) row_ = row;
    }
    // The file with the row under newKey and `column` set to the raw cell `value`.
    std::string With(const std::string& newKey, const std::string& column, const std::string& value) const {
        std::string text;
        for (std::size_t i = 0; i < header_.size(); ++i) text += (i ? "\t" : "") + header_[i];
        text += '\n';
        for (std::size_t i = 0; i < row_.size(); ++i) {
            // The first cell takes newKey whatever `column` says. `column` has to match a header
            // name exactly, because without a match the row is copied with only its key changed.
            std::string cell = i == 0 ? newKey : header_[i] == column ? value : row_[i];
            text += (i ? "\t" : "") + cell;
        }
        return text + '\n';
    }
    bool found() const { return !row_.empty(); }

  private:
    // Parallel lists: row_[i] is the cell under header_[i].
    std::vector<std::string> header_, row_;
};

struct Case {
    const char* column;
    const char* value;  // raw cell, lists joined with '|'
    bool sound;
};

// Builds a fresh one-row table per case. Row picks the loader and must belong to the file that the
// OneRowFile was read from. A fatal check returns from this function only, skipping the cases
// left.
template <class Row>
void ExpectCases(const OneRowFile& file, const std::vector<Case>& cases) {
    ASSERT_TRUE(file.found());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = '" + c.value + "'");
        // Must exist before the table is built, since the error is logged during construction.
        log::LogCapture capture;
        const md::Table<Row> table(file.With("probe", c.column, c.value));
        if (c.sound) {
            EXPECT_EQ(table.size(), 1u);
            EXPECT_NE(table.Get("probe"), nullptr);
            EXPECT_TRUE(capture.Lines().empty());
        } else {
            // Left out with one line naming the file, the row and its key; nothing thrown.
            EXPECT_EQ(table.size(), 0u);
            EXPECT_EQ(table.Get("probe"), nullptr);
            ASSERT_EQ(capture.Lines().size(), 1u);
            EXPECT_EQ(capture.Lines()[0].level, log::Level::Error);
            EXPECT_EQ(capture.Lines()[0].text.rfind(std::string(Row::kFile) + ".tsv:2: probe: ", 0), 0u)
                << capture.Lines()[0].text;
        }
    }
}

// An entry is a name, one underscore and a plain decimal number from 0 to 2147483647, the largest
// 32-bit int; one more is refused. Signs, leading zeros, exponents and spaces are refused as well.
// One bad entry drops the whole row, even next to a sound one, as "Poison_100|" shows.
TEST(RowFaults, MalformedSkillEffectEntriesLeaveTheRowOut) {
    const OneRowFile file("skl", "e65B");  // two target entries
    ExpectCases<MasterSklDBRow>(file, {
                                          {"_targetFx", "Poison_100|Slow_110", true},
                                          {"_selfFx", "Heal_25", true},
                                          {"_selfFx", "", true},
                                          {"_targetFx", "Poison_0", true},
                                          {"_targetFx", "Poison_2147483647", true},
                                          {"_targetFx", "Poison100", false},
                                          {"_targetFx", "Poison_", false},
                                          {"_targetFx", "_100", false},
                                          {"_targetFx", "Poison_-5", false},
                                          {"_targetFx", "Poison_+5", false},
                                          {"_targetFx", "Poison_007", false},
                                          {"_targetFx", "Poison_1_2", false},
                                          {"_targetFx", "Poison_2147483648", false},
                                          {"_targetFx", "Poison_99999999999", false},
                                          {"_targetFx", "Poison _100", false},
                                          {"_targetFx", "Poison_100|", false},  // an empty entry
                                          {"_selfFx", "Heal_1e2", false},
                                      });
}

// The digits of a main pattern are positions in the sub-pattern list, so the two cells are checked
// together. With three sub-patterns the digits 0 to 2 are valid, and "R0003" fails on its 3.
// Shortening the list to "m|e108A" fails too, because the untouched main patterns still use 2.
// Since the other cell comes from the shipped row, editing enm5_10 can change these results.
// Underscores join the parts of a sub-pattern, and no part may be empty.
TEST(RowFaults, MalformedEnemyActPatternsLeaveTheRowOut) {
    const OneRowFile file("enemy", "enm5_10");  // five main patterns
    ExpectCases<MasterEnemyDBRow>(file, {
                                            {"_mainPattern", "R112|0|0|0|0", true},
                                            {"_mainPattern", "0", true},
                                            {"_mainPattern", "R0001|R00002", true},
                                            {"_mainPattern", "2R", true},
                                            {"_subPattern", "m|m_e108A|e108B", true},
                                            {"_mainPattern", "", false},   // no pattern at all
                                            {"_mainPattern", "R", false},  // nothing to pick from
                                            {"_mainPattern", "R0001|", false},
                                            {"_mainPattern", "R0003", false},  // three sub-patterns
                                            {"_mainPattern", "r0001", false},
                                            {"_mainPattern", "R00x1", false},
                                            {"_mainPattern", "R 0001", false},
                                            {"_subPattern", "m|e108A", false},  // digit 2 names nothing
                                            {"_subPattern", "m|e108A_|e108B", false},
                                            {"_subPattern", "m|_e108A|e108B", false},
                                            {"_subPattern", "m|e108A__m|e108B", false},
                                            {"_subPattern", "|e108A|e108B", false},
                                        });
}

// The shipped rows are all sound: a fresh build logs nothing and keeps every row.
TEST(RowFaults, ShippedTablesHaveNone) {
    // The tables are constructed here rather than taken from allData(), so that their loading
    // falls inside the capture.
    log::LogCapture capture;
    EXPECT_EQ(md::Table<MasterSklDBRow>(data::Find("skl")).size(), 324u);
    EXPECT_EQ(md::Table<MasterEnemyDBRow>(data::Find("enemy")).size(), 165u);
    // Turns each logged line into a failure of its own, so all bad rows are reported in one run.
    // The counts above catch a lost row and need updating when rows are added.
    for (const auto& line : capture.Lines()) ADD_FAILURE() << line.text;
}

}  // namespace
}  // namespace ad
