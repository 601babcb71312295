/*
 * Runs a button list against a small scene and checks in which frame each row is made, filled,
 * hidden or reported done. The fixture gives the list its `models` vector once; each test then
 * changes that vector in place, starts a pass with UpdateBtns and lets frames run. RowList writes
 * down the fills and clicks, and the fixture writes down the frame in which each pass reports its
 * end. Most checks compare frame numbers, so running an extra frame between an update and its
 * check changes what is tested.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "toolkit/BtnListCreator.h"

namespace {

// The smallest row a list needs: a component that can bind its click.
class RowBtn : public ad::Component {
  public:
    // Handlers are added, not replaced: a row bound twice would call OnClick twice for one Click,
    // and the click test would count it.
    void BindClick(std::function<void()> onClick) { clicks_.push_back(std::move(onClick)); }
    void Click() {
        for (auto& c : clicks_) c();
    }
    // Stays at -1 until the first fill, a value that no test uses as a model.
    int model = -1;

  private:
    std::vector<std::function<void()>> clicks_;
};

// Records every fill as "frame:row=model".
class RowList : public ad::BtnListCreator<RowBtn, int> {
  public:
    std::vector<std::string> fills;
    std::vector<RowBtn*> clicked;

  protected:
    void SetBtn(RowBtn* btn, const int& model) override {
        btn->model = model;
        // New rows are made hidden, so the fill has to switch the row on; ActiveRows counts on
        // this.
        btn->node()->SetActive(true);
        // Filling row 3 with model 13 in frame 8 gives "8:3=13".
        fills.push_back(std::to_string(scene().time().frameCount()) + ":" + std::to_string(IndexOf(btn)) +
                        "=" + std::to_string(model));
    }
    void OnClick(RowBtn* btn) override { clicked.push_back(btn); }

  private:
    // Searches by address; a button outside btnList gives -1, which would show up in the recorded
    // text.
    int IndexOf(RowBtn* btn) const {
        for (std::size_t i = 0; i < btnList.size(); ++i)
            if (btnList[i].get() == btn) return static_cast<int>(i);
        return -1;
    }
};

class BtnListCreatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene.MakeCurrent();
        scene.Build([this](ad::Scene& s) {
            ad::Node* pnl = s.CreateNode("InvPnl");
            content = pnl->CreateChild("Content");
            list = pnl->AddComponent<RowList>();
        });
        list->btnContainer = content;
        list->btnTemplate = [](ad::Node& parent) {
            ad::Node* n = parent.CreateChild("Row");
            // Set away from the origin on purpose, so that the test of new rows can tell that the
            // list moves them to (0, 0).
            n->rect().anchoredPosition = {40.0f, -12.0f};
            n->AddComponent<RowBtn>();
            return n;
        };
        // Called only here. Later assignments to `models` reach the list because it reads this
        // same vector, even after the storage has been reallocated.
        list->SetModelList(models);
        list->OnUpdateDone = [this] { done.push_back(scene.time().frameCount()); };
    }
    // Runs frames until the pass has ended, at most `limit`.
    void Settle(int limit = 20) {
        // Only passes that end after this point count. If the pass already ended inside
        // UpdateBtns, the loop finds no new entry and runs all `limit` frames.
        const std::size_t before = done.size();
        for (int i = 0; i < limit && done.size() == before; ++i) scene.RunFrame();
    }
    std::int64_t Frame() const { return scene.time().frameCount(); }
    int ActiveRows() const {
        int n = 0;
        for (const auto& r : list->btnList)
            if (r && r->node()->activeSelf()) ++n;
        return n;
    }

    ad::Scene scene{"Main"};
    ad::Node* content = nullptr;
    RowList* list = nullptr;
    std::vector<int> models;
    std::vector<std::int64_t> done;
};

TEST_F(BtnListCreatorTest, EmptyModelListHidesEveryRowAndIsDoneAtOnce) {
    models = {7, 8};
    list->UpdateBtns();
    Settle();
    ASSERT_EQ(ActiveRows(), 2);
    done.clear();
    models.clear();
    // No frame runs between this call and the checks, so hiding the rows and reporting done must
    // both happen inside it.
    list->UpdateBtns();
    EXPECT_EQ(done, (std::vector<std::int64_t>{Frame()}));
    EXPECT_EQ(ActiveRows(), 0);
    EXPECT_EQ(list->btnList.size(), 2u);  // rows are kept for reuse
}

TEST_F(BtnListCreatorTest, ExistingRowsFillAtOnceAndEachNewRowCostsAFrame) {
    models = {0, 1, 2};
    list->UpdateBtns();
    Settle();
    ASSERT_EQ(list->btnList.size(), 3u);
    // Drops the three fills of the first pass, so that the final count of 5 belongs to the second
    // pass alone.
    list->fills.clear();
    done.clear();

    models = {10, 11, 12, 13, 14};
    const std::int64_t f = Frame();
    const std::string F0 = std::to_string(f), F1 = std::to_string(f + 1), F2 = std::to_string(f + 2);
    list->UpdateBtns();
    EXPECT_EQ(list->fills, (std::vector<std::string>{F0 + ":0=10", F0 + ":1=11", F0 + ":2=12"}));
    EXPECT_EQ(list->btnList.size(), 4u);  // row 3 made in the calling frame, still hidden
    EXPECT_FALSE(list->btnList[3]->node()->activeSelf());
    scene.RunFrame();
    EXPECT_EQ(list->fills.back(), F1 + ":3=13");
    EXPECT_EQ(list->btnList.size(), 5u);  // row 4 made in the next frame
    EXPECT_TRUE(done.empty());
    scene.RunFrame();
    EXPECT_EQ(list->fills.back(), F2 + ":4=14");
    EXPECT_EQ(done, (std::vector<std::int64_t>{f + 2}));
    EXPECT_EQ(list->fills.size(), 5u);
    EXPECT_EQ(ActiveRows(), 5);
}

TEST_F(BtnListCreatorTest, NewRowsAreMadeAtTheOriginUnderTheContainerHidden) {
    models = {1};
    list->UpdateBtns();
    // No frame has run yet, so row 0 is seen just as it was made, before its first fill.
    ASSERT_EQ(list->btnList.size(), 1u);
    ad::Node* row = list->btnList[0]->node();
    EXPECT_EQ(row->parent(), content);
    EXPECT_EQ(row->rect().anchoredPosition.x, 0.0f);
    EXPECT_EQ(row->rect().anchoredPosition.y, 0.0f);
    EXPECT_FALSE(row->activeSelf());
}

TEST_F(BtnListCreatorTest, RowsPastTheModelCountStayHidden) {
    models = {1, 2, 3};
    list->UpdateBtns();
    Settle();
    models = {5};
    // Needs no Settle: row 0 exists already, so it is refilled and rows 1 and 2 are hidden within
    // the call.
    list->UpdateBtns();
    EXPECT_EQ(ActiveRows(), 1);
    EXPECT_EQ(list->btnList[0]->model, 5);
}

TEST_F(BtnListCreatorTest, SecondUpdateWhileWaitingRestartsFromRowZero) {
    models = {1, 2};
    list->UpdateBtns();
    ASSERT_EQ(list->btnList.size(), 1u);  // row 0 made; the pass waits a frame
    list->fills.clear();
    models = {3, 4};
    const std::string F0 = std::to_string(Frame()), F1 = std::to_string(Frame() + 1);
    list->UpdateBtns();  // the waiting pass ends; row 0 is reused
    EXPECT_EQ(list->fills, (std::vector<std::string>{F0 + ":0=3"}));
    EXPECT_EQ(list->btnList.size(), 2u);
    Settle();
    EXPECT_EQ(list->fills, (std::vector<std::string>{F0 + ":0=3", F1 + ":1=4"}));
    EXPECT_EQ(done.size(), 1u);  // the stopped pass never reports done
    // Had the first pass gone on as well, it could have added a third row here.
    EXPECT_EQ(content->childCount(), 2);
}

TEST_F(BtnListCreatorTest, ModelListShrinkingDuringTheWaitEndsThePass) {
    models = {1, 2, 3};
    list->UpdateBtns();  // row 0 made, waiting
    models.clear();
    // Asks the vector to give up its storage, so a pass that held on to an element across the wait
    // would read freed memory.
    models.shrink_to_fit();
    Settle();
    EXPECT_TRUE(list->fills.empty());
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(ActiveRows(), 0);

    // Row 0 is left from the first half and is filled inside UpdateBtns; clearing the record
    // afterwards leaves only later fills to count.
    models = {1, 2, 3};
    list->UpdateBtns();
    list->fills.clear();
    scene.RunFrame();  // row 0 was filled at once; now row 1 is filled and row 2 made, waiting
    models.resize(1);
    Settle();
    EXPECT_EQ(list->fills.size(), 1u);  // row 1 only: nothing for row 2
    EXPECT_EQ(done.size(), 2u);
    EXPECT_FALSE(list->btnList[2]->node()->activeSelf());
}

TEST_F(BtnListCreatorTest, InsertModelPutsItAtTheIndex) {
    models = {1, 2};
    list->InsertModelToList(9, 0);
    // The list holds three models by now, so 99 is cut down to index 3.
    list->InsertModelToList(8, 99);  // past the end: appended
    EXPECT_EQ(models, (std::vector<int>{9, 1, 2, 8}));
}

TEST_F(BtnListCreatorTest, ClickOnARowCallsOnClickWithThatRow) {
    models = {1, 2};
    list->UpdateBtns();
    Settle();
    // Clicked in reverse order, so handlers that were all bound to one row, or called in row
    // order, would fail.
    list->btnList[1]->Click();
    list->btnList[0]->Click();
    ASSERT_EQ(list->clicked.size(), 2u);
    EXPECT_EQ(list->clicked[0], list->btnList[1].get());
    EXPECT_EQ(list->clicked[1], list->btnList[0].get());
}

TEST_F(BtnListCreatorTest, MissingContainerIsLoggedAndThePassEnds) {
    ad::log::LogCapture cap;
    list->btnContainer = nullptr;
    models = {1};
    list->UpdateBtns();
    // Done is never reported here, so all three frames run; that gives a late report the time to
    // show up.
    Settle(3);
    EXPECT_TRUE(cap.Contains("BtnListCreator: no btnContainer on InvPnl"));
    EXPECT_TRUE(done.empty());
}

}  // namespace
