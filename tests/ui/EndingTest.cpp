// The story's last talk on the town shell: its lines, the credits over the open talk, the
// credits' end clearing the game (saved once) and the four end dialogs every time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "engine/core/Log.h"
#include "managers/DngnMgr.h"
#include "managers/SaveMgr.h"
#include "masterdata/MasterStoryDB.h"
#include "services/LangMgr.h"
#include "ui/shell/CreditPnl.h"
#include "ui/shell/DialogPnl.h"
#include "ui/talk/TalkPlay.h"
#include "ui/talk/TalkPnl.h"

namespace {

using namespace ad;

constexpr int kEn = static_cast<int>(LangType::en);
const char* const kGameClearSync = "<color=green>SyncData :GameClear</color>";

class EndingTest : public test::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        Boot([](Scene& s) {
            Node* m = s.CreateNode("Managers");
            m->CreateChild("SaveMgr")->AddComponent<SaveMgr>();
            m->CreateChild("DngnMgr")->AddComponent<DngnMgr>();
        });
        vm->hooks.hideMapPnl = [this] { ++mapHides; };
        talk = vm->talkPnl;
        dngn = DngnMgr::Inst();
        ASSERT_NE(dngn, nullptr);
    }
    double Now() const { return scene->time().unscaledTimeAsDouble(); }
    void RunTo(double t) { RunFor(t - Now()); }

    // Plays talk 28 and taps through its lines; returns the lines typed and leaves the
    // clock at the tap that played the credit step.
    std::vector<std::string> PlayToTheCredits() {
        PlayTalkFromTable(*talk, 28, kEn);
        std::vector<std::string> lines;
        for (int i = 0; i < 200 && !vm->creditPnl->IsActive(); ++i) {
            if (talk->crntTalk && talk->crntTalk->type == TalkType::Talk &&
                (lines.empty() || lines.back() != talk->cinemaTalkTMP->text()))
                lines.push_back(talk->cinemaTalkTMP->text());
            talk->nextBtn->Click();
            if (!vm->creditPnl->IsActive()) RunFor(0.01);
        }
        return lines;
    }

    TalkPnl* talk = nullptr;
    DngnMgr* dngn = nullptr;
    int mapHides = 0;
};

TEST_F(EndingTest, TheLastTalkRollsTheCreditsThenClearsTheGameOnceAndShowsFourDialogs) {
    std::vector<std::string> story;
    for (int order = 4; order <= 24; ++order)
        story.push_back(MasterStoryDBData::Get("st_28_" + std::to_string(order))->_talk.At(kEn));
    const std::vector<std::pair<std::string, std::string>> pages = {
        {"UI_GameCleared", "UI_ThankYouForPlaying"},
        {"UI_ClearReward", "UI_ClearReward1"},
        {"UI_ClearReward", "UI_ClearReward2"},
        {"UI_ClearReward", "UI_ClearReward3"},
    };
    struct Case {
        const char* round;
        bool clearedBefore;
        int maxSpeedAfter;  // the unlock raises it only the first time
    };
    log::LogCapture cap;
    for (const Case c : {Case{"first ending", false, 3}, Case{"second ending", true, 2}}) {
        SCOPED_TRACE(c.round);
        mapHides = 0;
        dngn->MAX_SPEED = 2;
        EXPECT_EQ(PlayToTheCredits(), story);
        ASSERT_TRUE(vm->creditPnl->IsActive());
        EXPECT_TRUE(talk->IsCinemaMode());
        EXPECT_TRUE(talk->talkQueue.empty());
        const double t0 = Now();
        const double end = t0 + CreditPnl::kRollTime;

        // The credits roll over the open talk; nothing ends before the roll does.
        RunTo(end - 0.05);
        EXPECT_TRUE(talk->IsActive());
        EXPECT_TRUE(Active("Main/Canvas/TalkPnl"));
        EXPECT_EQ(mapHides, 0);
        EXPECT_EQ(dngn->gameClearFlag, c.clearedBefore);
        EXPECT_EQ(cap.Count(kGameClearSync), c.clearedBefore ? 1 : 0);
        EXPECT_FALSE(vm->dialogPnl->IsActive());

        // The roll's end: talk and map close at once, the game is cleared, the credits fade.
        RunTo(end + 0.02);
        EXPECT_FALSE(Active("Main/Canvas/TalkPnl"));
        EXPECT_EQ(mapHides, 1);
        EXPECT_TRUE(dngn->gameClearFlag);
        EXPECT_EQ(dngn->MAX_SPEED, c.maxSpeedAfter);
        EXPECT_EQ(cap.Count(kGameClearSync), 1);  // saved the first time only
        EXPECT_TRUE(Active("Main/Canvas/CreditPnl"));
        EXPECT_FALSE(vm->dialogPnl->IsActive());
        RunTo(end + 0.18);
        EXPECT_FALSE(vm->dialogPnl->IsActive());

        // 0.2 s later the credits are gone and the four dialogs come, in order.
        RunTo(end + 0.23);
        EXPECT_FALSE(Active("Main/Canvas/CreditPnl"));
        ASSERT_TRUE(vm->dialogPnl->IsActive());
        EXPECT_EQ(vm->dialogPnl->dialogQueue.size(), 3u);
        for (const auto& [title, msg] : pages) {
            SCOPED_TRACE(msg);
            EXPECT_EQ(TextAt("Main/Canvas/DialogPnl/Bg/titleTMP"), LangText(title, LangType::en, false));
            EXPECT_EQ(TextAt("Main/Canvas/DialogPnl/Bg/msgTMP"), LangText(msg, LangType::en, false));
            RunFor(0.45);
            EXPECT_TRUE(vm->dialogPnl->closeBtn.at(0)->Click());
        }
        RunFor(0.3);
        EXPECT_FALSE(Active("Main/Canvas/DialogPnl"));
        EXPECT_EQ(cap.Count(kGameClearSync), 1);
        EXPECT_TRUE(SaveMgr::Inst()->FileExists(SaveFileName::GameClear, "GAME_CLEAR"));
    }
}

}  // namespace
