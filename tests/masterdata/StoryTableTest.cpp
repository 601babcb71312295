/*
 * Compares the story table with a compact script of its talks and checks the shape and markup of
 * its texts. Expand() turns one entry of kScripts into the expected rows, and the fixture's Talk()
 * collects the real rows of the same talk, so the two lists can be walked side by side. The text
 * rules tie the languages together by line breaks. The last test starts from the map table and
 * follows its Story nodes back to the talks. The fixture skips these tests when the build has no
 * story data.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/data/EmbeddedData.h"
#include "masterdata/MasterMapDB.h"
#include "masterdata/MasterStoryDB.h"

namespace ad {
namespace {

// Each talk's script: commands by order, "Talk a b c" one row per speaker, "Talk 1x9" nine rows of speaker 1.
struct TalkScript {
    int talk;
    const char* label;
    const char* title;
    const char* script;
};

// Talk 0 expands to Label, Title, Cinema, two Set rows, ten Talk rows and Welcome, 16 rows in all,
// so its keys run from st_0_0 to st_0_15.
const TalkScript kScripts[] = {
    {0, "Conversation", "Prologue", "Cinema;Set 1 0 1;Set 6 1 1;Talk 1 6 1 6 1 1 6 1 6 1;Welcome"},
    {1, "Conversation", "Arrival", "Set 0 0 1;Set 1 1 1;Talk 0 1 0 1 0 0 1 1 0 1"},
    {2, "Conversation", "Supplies", "Set 0 0 1;Set 1 1 1;Talk 0 1 0 1 0 1 1 0 1"},
    {3, "Conversation", "The Porter",
     "Set 1 0 1;Set 6 1 0;Talk 1;Change 6 1 1;Talk 6 6 1 6 1 6 1 6 6 1 6 1 6 1 6"},
    {4, "Talking to myself", "About Nests", "Set 1 1 1;Talk 1x9"},
    {5, "Conversation", "Lord of Nests", "Set 0 0 1;Set 1 1 1;Talk 0 1 0 1 1 0 1 1 0 1 0 0 1"},
    {6, "Talking to myself", "About Linkers", "Set 1 1 1;Talk 1x8"},
    {7, "Conversation", "White and Black", "Set 0 0 1;Set 6 1 1;Talk 6 0 6 0 6 6 0 6 6 6 6 0 6"},
    {8, "Conversation", "Mixed Feelings", "Set 0 0 1;Set 1 1 1;Talk 0 1 0 0 1 0 1 0 1"},
    {9, "Talking to myself", "About Akito and Minami",
     "Set 1 1 1;Talk 1 1;Item 0 0 1;Talk 1 1;Item 0 0 0;Talk 1x9"},
    {10, "Conversation", "Decision",
     "Sepia;Set 1 0 1;Set 3 1 1;Talk 1 1 3 3 1 3 1 1 3 3 1 3 1 3 1 1 1 1 3 1 1 3 1"},
    {11, "Talking to myself", "About Deliveries", "Set 6 1 1;Talk 6x9"},
    {12, "Conversation", "Farewell", "Set 4 0 1;Set 2 1 1;Talk 4 2 4 2 2 4 4 2 4 2 4"},
    {13, "Conversation", "Concern", "Set 1 0 1;Set 6 1 1;Talk 6 1 6 6 1 6 6 6 6 6 1 1 6 1 6"},
    {14, "Conversation", "Message", "Set 0 0 1;Set 1 1 1;Talk 0 1 0 0 1 0 1 0 1 0 0 0 1 0 1"},
    {15, "Talking to myself", "Three Sisters", "Set 1 1 1;Talk 1x12"},
    {16, "Talking to myself", "Lord of Wings", "Set 1 1 1;Talk 1x13"},
    {17, "Talking to myself", "Gidan", "Set 4 1 1;Talk 4x7"},
    {18, "Talking to myself", "Doubts", "Set 1 1 1;Talk 1x8"},
    {19, "Conversation", "Comrades",
     "Set 1 0 1;Set 2 1 1;Blink 0 1 0;Talk 2 1 2 1 2 2 1 1 1 1;Change 1 0 0;Talk 2 2;Whiteout 0 1 "
     "0;Disappear 0 1 0;Talk 2"},
    {20, "Talking to myself", "Minami's Power", "Set 1 1 1;Talk 1x9"},
    {21, "Conversation", "Reunion",
     "Set 1 0 1;Set 9 1 1;Blink 0 1 0;Talk 1 1 9 1 9 1 1 9 1 9 9 9 1 9 1;Flash 0 0 1;Disappear 0 1 1;Flash 0 "
     "0 0;Talk 1 1"},
    {22, "Conversation", "Truth Part 1",
     "Set 1 0 1;Set 8 1 0;Talk 1;Change 8 1 1;Talk 8 1 8 1 8 1 8 1 8 1 8 1 8 8 8 8 1 8 1 8"},
    {23, "Conversation", "Truth Part 2", "Set 1 0 1;Set 8 1 1;Talk 8 8 8 8 8 1 8 1 8 8 8 8 8 8 8 1"},
    {24, "Talking to myself", "Birth", "Set 8 1 1;Talk 8x16"},
    {25, "Conversation", "Meeting", "Set 0 0 1;Set 1 1 1;Talk 0 0 1 1 0 1 0 1;Change 0 0 0;Talk 1 1"},
    {26, "Talking to myself", "Waiting", "Set 1 1 1;Talk 1x8"},
    {27, "Conversation", "Back Then", "Sepia;Set 1 0 1;Set 3 1 1;Talk 1 3 1 1 3 1 3 1 3 1 3"},
    {28, "Talking to myself", "Wish", "Cinema;Set 1 1 1;Talk 1x21;Credit"},
};

// One expected row. The zero defaults matter: a Talk command gives just its speaker, and a command
// without numbers, such as Cinema, gives none, so the table must hold 0 in the columns left out.
struct Cmd {
    std::string type;
    int talkerID = 0, pos = 0, isVisible = 0;
};

std::vector<Cmd> Expand(const TalkScript& s) {
    // Label and Title open every talk and are not written in the scripts, so they are added here
    // as orders 0 and 1.
    std::vector<Cmd> out = {{"Label"}, {"Title"}};
    std::stringstream all(s.script);
    std::string part;
    while (std::getline(all, part, ';')) {
        std::stringstream ps(part);
        std::string type;
        ps >> type;
        if (type == "Talk") {
            std::string tok;
            while (ps >> tok) {
                // 1x9 has its x at index 1, giving speaker 1 nine times. A plain 6 has no x: find
                // returns npos, substr takes the whole token and it counts once.
                auto x = tok.find('x');
                int speaker = std::stoi(tok.substr(0, x));
                int times = x == std::string::npos ? 1 : std::stoi(tok.substr(x + 1));
                for (int i = 0; i < times; ++i) out.push_back({"Talk", speaker});
            }
        } else {
            Cmd c{type};
            ps >> c.talkerID >> c.pos >> c.isVisible;
            out.push_back(c);
        }
    }
    return out;
}

class StoryTable : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the bodies may read the table
        // without checking for it.
        if (!data::Has("story")) GTEST_SKIP() << "story table not in this build";
    }
    static std::vector<const MasterStoryDBRow*> Talk(int t) {
        std::vector<const MasterStoryDBRow*> rows;
        // Keeps table order, and the script test uses the list position as the order number. The
        // pointers lead into the table itself, so it has to outlive the list.
        for (const auto& r : MasterStoryDBData::allData())
            if (r._index == t) rows.push_back(&r);
        return rows;
    }
};

TEST_F(StoryTable, MatchesEveryTalksScript) {
    int total = 0, talkRows = 0, satsuki = 0;
    for (const auto& s : kScripts) {
        SCOPED_TRACE("talk " + std::to_string(s.talk));
        auto expected = Expand(s);
        auto rows = Talk(s.talk);
        ASSERT_EQ(rows.size(), expected.size());
        // Collects the speakers a Set has placed so far in this talk. Visibility is ignored: in
        // talk 3 speaker 6 is set with 0, shown later by a Change, and still counts as placed.
        std::set<int> placed;
        for (std::size_t o = 0; o < rows.size(); ++o) {
            const auto& r = *rows[o];
            const auto& e = expected[o];
            EXPECT_EQ(r._key, "st_" + std::to_string(s.talk) + "_" + std::to_string(o));
            EXPECT_EQ(r._id, "st");
            EXPECT_EQ(r._order, static_cast<int>(o));
            EXPECT_EQ(r._type, e.type) << r._key;
            EXPECT_EQ(r._talkerID, e.talkerID) << r._key;
            EXPECT_EQ(r._pos, e.pos) << r._key;
            EXPECT_EQ(r._isVisible, e.isVisible) << r._key;
            if (r._type == "Set") placed.insert(r._talkerID);
            if (r._type == "Talk") {
                ++talkRows;
                if (r._talkerID == 1) ++satsuki;
                EXPECT_TRUE(placed.count(r._talkerID)) << r._key << ": speaker not placed earlier";
            }
        }
        EXPECT_EQ(rows[0]->_talk.At(1), s.label);
        EXPECT_EQ(rows[1]->_talk.At(1), s.title);
        total += static_cast<int>(rows.size());
    }
    // total sums talks 0 to 28 alone, so its equality with the table size shows that no row
    // belongs to another talk. Adding a line to a talk means updating its script and these counts.
    EXPECT_EQ(total, 488);
    EXPECT_EQ(MasterStoryDBData::allData().size(), 488u);
    EXPECT_EQ(talkRows, 365);
    EXPECT_EQ(satsuki, 200);
    EXPECT_EQ(MasterStoryDBData::Get("st_28_25")->_type, "Credit");
    EXPECT_EQ(MasterStoryDBData::Get("st_29_0"), nullptr);
    EXPECT_EQ(MasterStoryDBData::Get("st_0_16"), nullptr);
}

TEST_F(StoryTable, LabelsAreTheTwoWordingsInEveryLanguage) {
    std::map<std::string, std::vector<std::string>> wording;
    for (const auto& s : kScripts) {
        const auto& texts = Talk(s.talk)[0]->_talk.v;
        // The first talk with a label stores its five texts; emplace leaves a stored entry alone,
        // so later talks with that label are compared with the first.
        auto [it, fresh] = wording.emplace(s.label, texts);
        if (!fresh) {
            EXPECT_EQ(it->second, texts) << "talk " << s.talk;
        }
    }
    EXPECT_EQ(wording["Conversation"],
              (std::vector<std::string>{"会話", "Conversation", "对话", "對話", "대화"}));
    EXPECT_EQ(Talk(1)[1]->_talk.v, (std::vector<std::string>{"到着", "Arrival", "到达", "到達", "도착"}));
}

// Line shape: the count of lines and where the blank lines are.
std::string Shape(const std::string& t) {
    // A line with text gives x and a blank one _, so two paragraphs with a gap give x_x.
    std::string shape;
    std::stringstream ss(t);
    std::string line;
    while (std::getline(ss, line, '\n')) shape += line.empty() ? '_' : 'x';
    // getline does not report the empty line after a final newline, so it is added here: one line
    // ending in a newline becomes x_, not x.
    if (!t.empty() && t.back() == '\n') shape += '_';
    return shape;
}

TEST_F(StoryTable, TextRules) {
    const std::regex tag("<[^>]*>");
    const std::set<std::string> allowedTags = {"<style=h0>",  "</style>", "<size=75%>",
                                               "<alpha=#88>", "</color>", "</size>"};
    for (const auto& r : MasterStoryDBData::allData()) {
        bool text = r._type == "Label" || r._type == "Title" || r._type == "Talk";
        ASSERT_EQ(r._talk.size(), 5u) << r._key;
        for (int l = 0; l < 5; ++l) {
            const std::string& t = r._talk.At(l);
            if (!text) {
                EXPECT_TRUE(t.empty()) << r._key;
                continue;
            }
            SCOPED_TRACE(r._key + " lang " + std::to_string(l));
            EXPECT_FALSE(t.empty());
            EXPECT_NE(t.front(), '\n');
            EXPECT_EQ(t.find("\n\n\n"), std::string::npos) << "two blank lines in a row";
            EXPECT_LE(Shape(t).size(), 5u);
            if (r._type != "Talk") {
                EXPECT_EQ(t.find('\n'), std::string::npos);
            }
            for (auto it = std::sregex_iterator(t.begin(), t.end(), tag); it != std::sregex_iterator();
                 ++it) {
                EXPECT_TRUE(allowedTags.count(it->str())) << it->str();
                if (it->str() == "<style=h0>") {
                    EXPECT_TRUE(l == 0 || l == 4) << "h0 span outside ja/ko";
                }
            }
        }
        if (r._type == "Talk") {
            // Moving a line break in the Japanese text means moving it in the Korean one, and a
            // break in the English text has to move in both Chinese ones.
            EXPECT_EQ(Shape(r._talk.At(4)), Shape(r._talk.At(0))) << r._key << ": ko lines follow ja";
            EXPECT_EQ(Shape(r._talk.At(2)), Shape(r._talk.At(1))) << r._key << ": zhcn lines follow en";
            EXPECT_EQ(Shape(r._talk.At(3)), Shape(r._talk.At(1))) << r._key << ": zhtw lines follow en";
        }
    }
}

TEST_F(StoryTable, EveryStoryNodeNamesATalkWithLabelAndTitle) {
    std::map<int, int> nodesPerTalk;
    for (const auto& r : MasterMapDBData::allData()) {
        if (r._type != "Story") continue;
        int t = std::stoi(r._val);
        nodesPerTalk[t]++;
        // The key is built from the text of _val, not from the number t, so 05 would count for
        // talk 5 but miss its rows.
        const auto* label = MasterStoryDBData::Get("st_" + r._val + "_0");
        const auto* title = MasterStoryDBData::Get("st_" + r._val + "_1");
        ASSERT_NE(label, nullptr) << r._key;
        ASSERT_NE(title, nullptr) << r._key;
        EXPECT_EQ(label->_type, "Label");
        EXPECT_EQ(title->_type, "Title");
    }
    // Indexing the map creates a zero for a talk without a node, which then fails as 0 against 1.
    // Talk 0 must have no node, and count() tests that without creating an entry.
    for (int t = 1; t <= 28; ++t) EXPECT_EQ(nodesPerTalk[t], 1) << "talk " << t;
    EXPECT_EQ(nodesPerTalk.count(0), 0u);
    EXPECT_EQ(MasterStoryDBData::Get("st_2_1")->_talk.At(1), "Supplies");
}

}  // namespace
}  // namespace ad
