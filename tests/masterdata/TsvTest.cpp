/*
 * Parses small tab-separated texts into typed rows and checks what comes out: cell values, lookup
 * by key, the dump back to text, and the errors for broken input. A test joins kHeader or its own
 * header with data lines, builds a Table<FixtureRow> from the text, and inspects the rows or the
 * TsvError. The table learns its columns from FixtureRow's kFields, and kFile shows up as the file
 * name in messages, though no file is opened.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "masterdata/MasterTable.h"

namespace {

struct FixtureRow {
    std::string _key;
    int _num = 0;
    float _rate = 0;
    std::vector<std::string> _list;
    std::vector<int> _ints;
    // One Texts member takes the five _name.* columns; At(0) to At(4) read ja, en, zhcn, zhtw, ko.
    ad::md::Texts _name;
    static constexpr const char* kFile = "fixture";
    static constexpr auto kFields = std::make_tuple(AD_FIELD(FixtureRow, _key), AD_FIELD(FixtureRow, _num),
                                                    AD_FIELD(FixtureRow, _rate), AD_FIELD(FixtureRow, _list),
                                                    AD_FIELD(FixtureRow, _ints), AD_FIELD(FixtureRow, _name));
};

const char* kHeader =
    "_key\t_num\t_rate\t_list\t_ints\t_name.ja\t_name.en\t_name.zhcn\t_name.zhtw\t_name.ko\n";

}  // namespace

TEST(MasterTable, ParsesTypedCellsInTableOrder) {
    // The doubled backslashes put a single one into the cell, so x|\|y| splits into "x", "|y" and
    // a last empty element, because a closing separator still opens one. A wholly empty cell gives
    // an empty list instead, as row a1 shows.
    std::string text = std::string(kHeader) +
                       "b2\t-3\t0.5\tx|\\|y|\t1|2\tあ\ta\\nb\t简\t繁\t한\n"
                       "a1\t7\t1\t\t\tj  j\te\tc\tt\tk\n";
    ad::md::Table<FixtureRow> t(text);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0]._key, "b2");  // file order, not sorted
    const FixtureRow* r = t.Get("b2");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->_num, -3);
    EXPECT_FLOAT_EQ(r->_rate, 0.5f);
    EXPECT_EQ(r->_list, (std::vector<std::string>{"x", "|y", ""}));
    EXPECT_EQ(r->_ints, (std::vector<int>{1, 2}));
    EXPECT_EQ(r->_name.At(1), "a\nb");
    EXPECT_EQ(r->_name.At(4), "한");
    EXPECT_EQ(r->_name.At(5), "");  // out of range reads empty
    EXPECT_EQ(r->_name.At(-1), "");
    EXPECT_TRUE(t.Get("a1")->_list.empty());
    EXPECT_EQ(t.Get("a1")->_name.At(0), "j  j");
    EXPECT_EQ(t.Get("B2"), nullptr);
    EXPECT_EQ(t.Get(""), nullptr);
}

TEST(MasterTable, DumpRoundTrips) {
    std::string text = std::string(kHeader) + "k\t1\t0.1\ta\\|b|c\t5\tx\ty\\\\z\tz\tw\tv\n";
    ad::md::Table<FixtureRow> t(text);
    std::ostringstream os;
    t.Dump(os);
    EXPECT_EQ(os.str(), text);
}

TEST(MasterTable, RejectsBrokenData) {
    // The texts are tried one by one, so each must throw for its own reason. The ragged line has
    // nine cells under ten columns.
    const std::vector<std::string> bad = {
        std::string(kHeader) + "k\tx\t0\t\t\ta\tb\tc\td\te\n",  // int column holds text
        std::string(kHeader) + "k\t1\t0\t\t\ta\tb\tc\td\n",     // ragged line
        std::string(kHeader) + "k\t1\t0\t\t\ta\tb\tc\td\te\nk\t1\t0\t\t\ta\tb\tc\td\te\n",  // duplicate key
        "_key\t_num\n",                                                                     // missing columns
        std::string("_extra\t") + kHeader,                                                  // unknown column
    };
    for (const auto& text : bad) {
        EXPECT_THROW(ad::md::Table<FixtureRow>{text}, ad::md::TsvError) << text;
    }
}

TEST(MasterTable, ErrorsNameFileLineAndColumn) {
    const std::string text =
        std::string(kHeader) + "k\t1\t0\t\t\ta\tb\tc\td\te\nm\t1\t0\t\t1|x\ta\tb\tc\td\te\n";
    try {
        ad::md::Table<FixtureRow> t(text);
        ADD_FAILURE() << "no error";
    } catch (const ad::md::TsvError& e) {
        EXPECT_EQ(std::string(e.what()), "fixture.tsv:3: _ints: not an int: 'x'");
    }
}

TEST(MasterTable, ColumnsMayComeInAnyOrder) {
    const std::string text =
        "_name.ko\t_name.zhtw\t_name.zhcn\t_name.en\t_name.ja\t_ints\t_list\t_rate\t_num\t_key\n"
        "k\tt\tc\te\tj\t4\tz\t2.5\t9\tkey\n";
    ad::md::Table<FixtureRow> t(text);
    const FixtureRow* r = t.Get(std::string_view("key"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->_num, 9);
    // Language order is fixed by the column names: the header lists ko first, yet "j" still lands
    // at index 0.
    EXPECT_EQ(r->_name.v, (std::vector<std::string>{"j", "e", "c", "t", "k"}));
    EXPECT_EQ(r->_ints, (std::vector<int>{4}));
}
