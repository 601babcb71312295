// The task list and the risk screen on the town shell: the returns in play for 0 to 4 risks
// (highlight and underline), checking and unchecking, the paid marks from the task flags,
// the reset from the list and the checks kept after a win, the start and its refusal, the
// last layer's four identical risks, and the list's rows from the flags.
#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "engine/core/Log.h"
#include "managers/DngnMgr.h"
#include "managers/SprMgr.h"
#include "ui/tasks/RiskPnl.h"
#include "ui/tasks/TaskPnl.h"

namespace {

using namespace ad;

class TaskScreensTest : public test::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        Boot([](Scene& s) {
            Node* m = s.CreateNode("Managers");
            m->CreateChild("DngnMgr")->AddComponent<DngnMgr>();
            m->CreateChild("SprMgr")->AddComponent<SprMgr>();
        });
        dm = DngnMgr::Inst();
        ASSERT_NE(dm, nullptr);
        dm->taskClearFlags = DngnMgr::DefaultTaskClearFlags();
        port = scene->FindObjectOfType<TaskScreensPort>(true);
        ASSERT_NE(port, nullptr);
        risk = port->riskPnl;
        list = port->taskPnl;
        ASSERT_TRUE(risk && list);
        risk->armIsOwned = [this](const std::string& id) {
            const std::string low = id.rfind('z', 0) == 0 ? id.substr(1) : id;
            return owned.count(low) > 0 || owned.count("z" + low) > 0;
        };
    }

    // Opens the layer from the list, as a player would.
    void OpenFromList(int layer) {
        port->ShowTaskBtn();
        ASSERT_TRUE(port->taskBtn->Click());
        RunFor(0.3);
        ASSERT_TRUE(list->taskBtns.at(static_cast<std::size_t>(layer))->btn()->Click());
        RunFor(0.3);
        ASSERT_TRUE(risk->IsActive());
    }
    void Tap(int riskIndex) {
        ASSERT_TRUE(risk->riskBtns.at(static_cast<std::size_t>(riskIndex))->btn()->Click());
    }
    // One letter per row whose mark shows, a dot per row whose mark is hidden ("HH..." style).
    template <class Row>
    static std::string Marks(const std::vector<Row*>& rows, Node* Row::*mark, char shown) {
        std::string s;
        for (const Row* r : rows) s += (r->*mark)->activeSelf() ? shown : '.';
        return s;
    }
    std::string Highlights() const { return Marks(risk->returnBtns, &ReturnBtn::_onImg, 'H'); }
    std::string Underlines() const { return Marks(risk->returnBtns, &ReturnBtn::_line, 'U'); }
    std::string PaidMarks() const { return Marks(risk->returnBtns, &ReturnBtn::_comp, 'P'); }
    std::string Checks() const { return Marks(risk->riskBtns, &RiskBtn::_checkmark, 'X'); }

    DngnMgr* dm = nullptr;
    TaskScreensPort* port = nullptr;
    RiskPnl* risk = nullptr;
    TaskPnl* list = nullptr;
    std::set<std::string> owned{"Arm0", "Arm8", "Arm16", "Arm24"};
};

TEST_F(TaskScreensTest, EachCheckedRiskPutsOneMoreReturnInPlayAndUnderlinesTheLast) {
    struct Case {
        int risks;
        const char* highlights;
        const char* underline;
    };
    const Case cases[] = {
        {0, "H....", "U...."}, {1, "HH...", ".U..."}, {2, "HHH..", "..U.."},
        {3, "HHHH.", "...U."}, {4, "HHHHH", "....U"},
    };
    OpenFromList(0);
    EXPECT_EQ(risk->layerTMP->text(), "Layer I");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.risks);
        if (c.risks > 0) Tap(c.risks - 1);
        EXPECT_EQ(risk->CheckedRiskCount(), c.risks);
        EXPECT_EQ(Highlights(), c.highlights);
        EXPECT_EQ(Underlines(), c.underline);
        EXPECT_EQ(risk->GetTaskReturns(c.risks).size(), static_cast<std::size_t>(c.risks + 1));
        EXPECT_TRUE(risk->canStart);
        // The underline ends back where it was laid out, whatever its punch.
        RunFor(0.5);
        for (const ReturnBtn* b : risk->returnBtns)
            EXPECT_FLOAT_EQ(b->_line->rect().anchoredPosition.y, -50.0f);
    }
    EXPECT_EQ(risk->GetTaskReturnsHighGradeArmIDOnly(4),
              (std::vector<std::string>{"zArm0", "zArm8", "zArm16", "zArm24"}));
}

TEST_F(TaskScreensTest, UncheckingARiskGivesBackThePreviousReturnsWhicheverRiskItIs) {
    OpenFromList(0);
    Tap(0);
    Tap(2);
    ASSERT_EQ(Highlights(), "HHH..");
    for (int i : {0, 1, 2, 3}) {
        SCOPED_TRACE(i);
        const std::string before = Highlights(), line = Underlines(), checks = Checks();
        Tap(i);
        EXPECT_NE(Checks(), checks);
        EXPECT_NE(Highlights(), before);
        Tap(i);
        EXPECT_EQ(Checks(), checks);
        EXPECT_EQ(Highlights(), before);
        EXPECT_EQ(Underlines(), line);
    }
    // The checked risks go out in button order, the text coloured by its state.
    EXPECT_EQ(risk->CheckedRisks(), (std::vector<RiskType>{RiskType::Hpx2, RiskType::Defx3}));
    EXPECT_EQ(risk->riskBtns[0]->riskTMP->color, RiskBtn::enabledColor);
    EXPECT_EQ(risk->riskBtns[1]->riskTMP->color, RiskBtn::disabledColor);
    EXPECT_EQ(risk->riskBtns[0]->riskTMP->text(), "Max HP ×2");
}

TEST_F(TaskScreensTest, PaidMarksFollowTheLayersFlag) {
    const std::pair<int, const char*> cases[] = {{0, "....."}, {1, "P...."}, {3, "PPP.."}, {5, "PPPPP"}};
    for (const auto& [flag, marks] : cases) {
        SCOPED_TRACE(flag);
        dm->taskClearFlags[2] = flag;
        risk->SetPnl("zd103_2", true);
        EXPECT_EQ(PaidMarks(), marks);
    }
}

TEST_F(TaskScreensTest, TheListClearsTheChecksAndTheScreenAfterAWinKeepsThemWithItsNewMarks) {
    OpenFromList(0);
    Tap(0);
    Tap(1);
    // A won run with two risks: the run pays, then sets the screen up again.
    dm->taskClearFlags[0] = 3;
    dm->taskClearFlags[1] = 0;
    port->UpdateTaskList();
    port->SetRiskPnl("zd101_0");
    EXPECT_EQ(Checks(), "XX..");
    EXPECT_EQ(Highlights(), "HHH..");
    EXPECT_EQ(PaidMarks(), "PPP..");
    EXPECT_EQ(port->GetTaskReturns(2).size(), 3u);
    EXPECT_TRUE(list->taskBtns[1]->node()->activeSelf());

    // Chosen again from the list: every check cleared, the marks kept.
    risk->Hide();
    RunFor(0.3);
    ASSERT_TRUE(list->taskBtns[0]->btn()->Click());
    EXPECT_EQ(Checks(), "....");
    EXPECT_EQ(Highlights(), "H....");
    EXPECT_EQ(PaidMarks(), "PPP..");
}

TEST_F(TaskScreensTest, AStartWithAHighGradeArmOfNoOwnedGradeIsRefused) {
    struct Case {
        const char* what;
        std::set<std::string> owned;
        int risks;
        bool canStart;
    };
    const Case cases[] = {
        {"no arm return in play", {}, 0, true},
        {"the first arm's low grade owned", {"Arm0"}, 1, true},
        {"its high grade owned", {"zArm0"}, 1, true},
        {"the second arm's neither", {"Arm0"}, 2, false},
        {"every grade owned", {"Arm0", "zArm8", "Arm16", "zArm24"}, 4, true},
        {"the last arm missing", {"Arm0", "Arm8", "Arm16"}, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        owned = c.owned;
        risk->SetPnl("zd101_0", true);
        for (int i = 0; i < c.risks; ++i) Tap(i);
        EXPECT_EQ(risk->canStart, c.canStart);
        log::LogCapture cap;
        Find("Main/Canvas/MsgPnl/bgImg/msgTMP")->GetComponent<ui::Text>()->SetText("");
        ASSERT_TRUE(risk->startBtn->Click());
        RunFor(0.1);
        const std::string risks = c.risks == 0   ? ""
                                  : c.risks == 1 ? "Hpx2"
                                  : c.risks == 2 ? "Hpx2/Atkx2"
                                                 : "Hpx2/Atkx2/Defx3/ImmuneToDefDown";
        // A start logs its risks and asks for the layer; a refusal says why and starts nothing.
        EXPECT_EQ(cap.Contains(risks) && cap.ContainsPart("zd101_0"), c.canStart);
        EXPECT_EQ(TextAt("Main/Canvas/MsgPnl/bgImg/msgTMP") == "You don't own one of these arms",
                  !c.canStart);
        RunFor(2.5);  // the note gone
    }
    // A unowned high grade shows its lock; an owned one its grade.
    owned = {"Arm0"};
    risk->SetPnl("zd101_0", true);
    EXPECT_EQ(risk->returnBtns[1]->nameTMP->text(), "<#7D7071>High-Grade </color>Vermilion");
    EXPECT_EQ(risk->returnBtns[2]->nameTMP->text(),
              "<#F47E22><sprite=53 tint></color> <#7D7071>Barbarian</color>");
    EXPECT_EQ(risk->taskReturns[1].notifStr, "Obtained <#7D7071>High-Grade </color>Vermilion");
    EXPECT_EQ(risk->taskReturns[0].notifStr, "<#7D7071>Unlock Layer II</color>");
    EXPECT_EQ(risk->taskReturns[0].nextLayerIndex, 1);
    // Returns are chosen through risks only.
    ASSERT_TRUE(risk->returnBtns[3]->btn()->Click());
    EXPECT_EQ(TextAt("Main/Canvas/MsgPnl/bgImg/msgTMP"), "Choose your risks");
}

TEST_F(TaskScreensTest, TheLastLayersFourHardModesCountOneEach) {
    dm->taskClearFlags[9] = 0;
    OpenFromList(9);
    EXPECT_EQ(risk->layerTMP->text(), "Layer X");
    for (int i = 0; i < 4; ++i) {
        Tap(i);
        EXPECT_EQ(risk->CheckedRiskCount(), i + 1);
    }
    EXPECT_EQ(risk->CheckedRisks(), std::vector<RiskType>(4, RiskType::HardMode));
    EXPECT_EQ(Highlights(), "HHHHH");
    EXPECT_EQ(Underlines(), "....U");
    const std::vector<TaskReturn> r = risk->GetTaskReturns(4);
    ASSERT_EQ(r.size(), 5u);
    EXPECT_TRUE(r[0].isEmpty && r[2].isEmpty && r[3].isEmpty);
    EXPECT_EQ(r[1].armID, "zArm32");
    EXPECT_EQ(r[4].armID, "Arm33");
    EXPECT_FALSE(r[4].IsHighGradeArm());
    EXPECT_EQ(risk->GetTaskReturnsHighGradeArmIDOnly(4), std::vector<std::string>{"zArm32"});
    EXPECT_EQ(risk->returnBtns[0]->nameTMP->text(), "<#7D7071>No Reward</color>");
    EXPECT_FALSE(risk->returnBtns[0]->iconImg->node()->activeSelf());
}

TEST_F(TaskScreensTest, TheListShowsOpenLayersAndMarksThoseFullyPaid) {
    struct Case {
        const char* what;
        std::vector<int> flags;
        const char* rows;  // S shown, M shown with its mark, . hidden
    };
    const Case cases[] = {
        {"a new game", {0, -1, -1, -1, -1, -1, -1, -1, -1, -1}, "S........."},
        {"five paid, four paid", {5, 4, 0, -1, -1, -1, -1, -1, -1, -1}, "MSS......."},
        {"every layer done", std::vector<int>(10, 5), "MMMMMMMMMM"},
        {"a short list", {0, 0}, "SS........"},
        {"no layer open", {}, ".........."},
    };
    // The plate holds its shown rows (one row's room at least), centred where it always is, and
    // the last shown row ends inside it.
    const auto expectPlateFits = [this](int shown) {
        const RectTransform& bg = list->_bg->rect();
        const float top = -bg.anchoredPosition.y;
        EXPECT_FLOAT_EQ(top + bg.sizeDelta.y / 2.0f, kTaskPlateMidY);
        EXPECT_FLOAT_EQ(bg.sizeDelta.y, kTaskListTop + kTaskRowStep * static_cast<float>(std::max(shown, 1)) +
                                            kTaskListBottom);
        EXPECT_FLOAT_EQ(list->_rim->rect().sizeDelta.y, bg.sizeDelta.y - 8.0f);
        EXPECT_LT(kTaskListTop + kTaskRowStep * static_cast<float>(shown), bg.sizeDelta.y);
    };
    port->ShowTaskBtn();
    ASSERT_TRUE(port->taskBtn->Click());
    RunFor(0.3);
    EXPECT_EQ(list->taskBtns[3]->nameTMP->text(), "Layer IV");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dm->taskClearFlags = c.flags;
        port->UpdateTaskList();
        std::string rows;
        for (const TaskBtn* b : list->taskBtns)
            rows += !b->node()->activeSelf() ? '.' : b->_comp->activeSelf() ? 'M' : 'S';
        EXPECT_EQ(rows, c.rows);
        expectPlateFits(
            static_cast<int>(std::count_if(rows.begin(), rows.end(), [](char r) { return r != '.'; })));
    }
    // Shown for the developer: later updates leave every row up.
    list->DebugShowAllTasks();
    expectPlateFits(DngnMgr::TASK_LAYER_COUNT);
    dm->taskClearFlags = DngnMgr::DefaultTaskClearFlags();
    port->UpdateTaskList();
    for (const TaskBtn* b : list->taskBtns) EXPECT_TRUE(b->node()->activeSelf());
}

TEST_F(TaskScreensTest, ClientAndOfferRowsShowAndHide) {
    Node* client = scene->CreateNode("ClientBtn");
    auto* c = client->AddComponent<ClientBtn>();
    c->Hide();
    EXPECT_FALSE(client->activeSelf());
    c->Show();
    EXPECT_TRUE(client->activeSelf());

    Node* row = scene->CreateNode("OfferBtn");
    auto* o = row->AddComponent<OfferBtn>();
    Offer offer;
    offer.SetOffer("A0", 1);
    o->crntOffer = offer;
    o->SetBtn(offer, true);  // draws nothing and keeps the row as it is
    EXPECT_TRUE(row->activeSelf());
    ASSERT_TRUE(o->crntOffer.has_value());
    o->HideBtn();
    EXPECT_FALSE(o->crntOffer.has_value());
    EXPECT_FALSE(row->activeSelf());
}

}  // namespace
