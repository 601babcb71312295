/*
 * Starts talks by number on a booted map and checks the calls that reach the talk screen, which
 * the fixture's talk object records as strings in order. One helper clears that record, runs a
 * talk and shortens its spoken lines, so that whole talks can be compared as lists of steps. Other
 * tests read the raw record to check the wording, or capture the log to see what a talk does
 * besides drawing. The current language is shared state, so it is set before a talk starts and put
 * back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapTestSupport.h"
#include "engine/core/Log.h"
#include "masterdata/MasterStoryDB.h"
#include "model/Texts.h"

namespace ad {
namespace {

class StoryRunnerTest : public test::MapTest {
  protected:
    void SetUp() override {
        MapTest::SetUp();
        // The expected titles below are the texts of language 1, so a test that changes the
        // language must set it back before it compares them.
        texts::SetCrntLang(1);
        BootMap();
    }
    void TearDown() override {
        texts::SetCrntLang(0);
        MapTest::TearDown();
    }

    // The talk screen's calls with the spoken lines cut to their speaker ("SetTalk 1").
    std::vector<std::string> Steps(int talkID) {
        // Drops what booting or an earlier talk recorded, so that the result holds this talk
        // alone.
        talk.calls.clear();
        map->StartTalk(talkID);
        std::vector<std::string> out;
        for (const std::string& c : talk.calls) {
            // The trailing space in the prefix keeps "SetTalker 1 0 true" and "SetTalkMode Normal
            // true" whole. The prefix is 8 characters long, so in "SetTalk 1 Hello?" the search
            // from 8 finds the space at 9 and leaves "SetTalk 1".
            if (c.rfind("SetTalk ", 0) == 0) {
                out.push_back(c.substr(0, c.find(' ', 8)));
            } else {
                out.push_back(c);
            }
        }
        return out;
    }
};

std::vector<std::string> Lines(std::initializer_list<int> speakers) {
    std::vector<std::string> out;
    for (int s : speakers) out.push_back("SetTalk " + std::to_string(s));
    return out;
}

// Appends the lists in the order given, so a spoken run from Lines can sit between literal steps.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(StoryRunnerTest, TalksBecomeTheTalkScreensStepsInOrder) {
    struct Case {
        int talkID;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases = {
        {0, Join({{"InitTalk", "SetTalker 1 0 true", "SetTalker 6 1 true"},
                  Lines({1, 6, 1, 6, 1, 1, 6, 1, 6, 1}),
                  {"SetWelcome", "SetTitle Conversation | Prologue", "SetTalkMode Cinematic true"}})},
        {10, Join({{"InitTalk", "SetTalker 1 0 true", "SetTalker 3 1 true"},
                   Lines({1, 1, 3, 3, 1, 3, 1, 1, 3, 3, 1, 3, 1, 3, 1, 1, 1, 1, 3, 1, 1, 3, 1}),
                   {"SetTitle Conversation | Decision", "SetTalkMode Sepia true"}})},
        {19, Join({{"InitTalk", "SetTalker 1 0 true", "SetTalker 2 1 true", "SetBlink 1"},
                   Lines({2, 1, 2, 1, 2, 2, 1, 1, 1, 1}),
                   {"ChangeTalker 1 0 false"},
                   Lines({2, 2}),
                   {"SetCharWhiteout 1", "SetCharDisappear 1 false"},
                   Lines({2}),
                   {"SetTitle Conversation | Comrades", "SetTalkMode Normal true"}})},
        {28, Join({{"InitTalk", "SetTalker 1 1 true"},
                   Lines({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}),
                   {"SetCredit", "SetTitle Talking to myself | Wish", "SetTalkMode Cinematic true"}})},
        // A talk without rows still resets the screen and opens it, with empty texts.
        {29, {"InitTalk", "SetTitle  | ", "SetTalkMode Normal true"}},
        {-1, {"InitTalk", "SetTitle  | ", "SetTalkMode Normal true"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.talkID);
        EXPECT_EQ(Steps(c.talkID), c.steps);
    }
}

TEST_F(StoryRunnerTest, LinesAreTheRowsTextsInTheCurrentLanguage) {
    for (int lang : {0, 1, 4}) {
        SCOPED_TRACE(lang);
        texts::SetCrntLang(lang);
        talk.calls.clear();
        map->StartTalk(0);
        // Guards the fixed positions read below: in talk 0, InitTalk and two SetTalker calls come
        // first, so index 3 is the first spoken line, and the title is last but one, before
        // SetTalkMode.
        ASSERT_GE(talk.calls.size(), 4u);
        const MasterStoryDBRow* first = MasterStoryDBData::Get("st_0_5");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(talk.calls[3], "SetTalk 1 " + first->_talk.At(lang));
        EXPECT_EQ(talk.calls[talk.calls.size() - 2],
                  "SetTitle " + MasterStoryDBData::Get("st_0_0")->_talk.At(lang) + " | " +
                      MasterStoryDBData::Get("st_0_1")->_talk.At(lang));
    }
    // A literal text checks the wording itself, where the loop only compares the screen with the
    // table.
    texts::SetCrntLang(1);
    talk.calls.clear();
    map->StartTalk(0);
    EXPECT_EQ(talk.calls[3], "SetTalk 1 Hello?\nSo what's so urgent?");
}

TEST_F(StoryRunnerTest, ItemRowsShowTheItemAndLogIt) {
    // Must exist before the talk runs, or its log lines would not be counted.
    log::LogCapture logs;
    const std::vector<std::string> steps = Steps(9);
    EXPECT_EQ(logs.Count("Item called."), 2);
    std::vector<std::string> items;
    for (const std::string& s : steps)
        if (s.rfind("ShowItem", 0) == 0) items.push_back(s);
    EXPECT_EQ(items, (std::vector<std::string>{"ShowItem 0 true", "ShowItem 0 false"}));
}

TEST_F(StoryRunnerTest, EveryTalkOpensInItsLook) {
    for (int t = 0; t <= 28; ++t) {
        SCOPED_TRACE(t);
        const std::vector<std::string> steps = Steps(t);
        const char* look = (t == 0 || t == 28) ? "SetTalkMode Cinematic true"
                                               : ((t == 10 || t == 27) ? "SetTalkMode Sepia true"
                                                                       : "SetTalkMode Normal true");
        // Stops here on an empty list, since back() and front() need an element.
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back(), look);
        EXPECT_EQ(steps.front(), "InitTalk");
    }
}

TEST_F(StoryRunnerTest, WithoutATalkScreenTheStoryPlaysNowhere) {
    // Talk 9 logs its item twice with a screen, so the same count without one shows that its rows
    // still run.
    map->talkPnl = nullptr;
    log::LogCapture logs;
    map->StartTalk(9);
    EXPECT_EQ(logs.Count("Item called."), 2);
}

}  // namespace
}  // namespace ad
