#pragma once
// The task list of a cleared game: one row per task layer, shown once the layer is open,
// with a mark once all its returns are paid; a tap on a row opens the risk screen for it.
// The town's task button opens the list; it shows once the game is cleared.
//
//   TaskScreens t = BuildTaskScreens(*canvas);   // the list, the risk screen, the button, hidden
//   t.port->ShowTaskBtn();                       // the run's call at the end of the credits
//
// Paths (under the canvas): TaskBtn, TaskPnl/Bg/TaskBtn<i>/{nameTMP,_comp}, TaskPnl/Bg/CloseBtn,
// and the risk screen's (RiskPnl.h).
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Widgets.h"
#include "managers/RunPorts.h"
#include "model/Offer.h"
#include "ui/kit/BtnBase.h"
#include "ui/kit/PnlBase.h"
#include "ui/tasks/RiskPnl.h"

namespace ad {

class TaskBtn : public BtnBase {
  public:
    ui::Text* nameTMP = nullptr;
    Node* _comp = nullptr;

    // -1: hidden (locked); otherwise shown, marked once all five returns are paid.
    void SetBtn(int clearFlag);
    void SetName(const std::string& name);
};

// A client's row; the task list has none.
class ClientBtn : public BtnBase {
  public:
    void Show() { node()->SetActive(true); }
    void Hide() { node()->SetActive(false); }
};

// A client offer's row; no list shows one, and SetBtn draws nothing yet.
class OfferBtn : public BtnBase {
  public:
    ui::Image* onImg = nullptr;
    ui::Image* compImg = nullptr;
    ui::Image* arrowImg = nullptr;
    ui::Image* iconImg = nullptr;
    ui::Text* nameTMP = nullptr;
    ui::Text* rewardTMP = nullptr;
    ui::Text* infoTMP = nullptr;
    std::optional<Offer> crntOffer;
    bool wasSelected = false;
    bool wasDngned = false;

    void HideBtn() {
        crntOffer.reset();
        node()->SetActive(false);
    }
    void SetBtn(const Offer& /*offer*/, bool /*isSelected*/) {}
};

// The task list's plate: rows from kTaskListTop, kTaskRowStep apart, kTaskListBottom below
// the last, centred on kTaskPlateMidY of the canvas.
inline constexpr float kTaskListTop = 100.0f;
inline constexpr float kTaskRowStep = 64.0f;
inline constexpr float kTaskListBottom = 36.0f;
inline constexpr float kTaskPlateMidY = 490.0f;

class TaskPnl : public PnlBase {
  public:
    std::vector<TaskBtn*> taskBtns;  // row i: layer i
    bool debugShowAllTask = false;
    RiskPnl* riskPnl = nullptr;
    // The plate and its rim, sized to the rows shown (set by the layout).
    Node* _bg = nullptr;
    Node* _rim = nullptr;

    // "zd101_0" for layer 0 ... "zd110_9" for layer 9.
    static std::string LayerID(int layer);
    void InitTaskBtns();
    // The rows from the dungeon manager's task flags.
    void UpdateTaskBtns();
    void DebugShowAllTasks();

  protected:
    void OnStart() override;

  private:
    void FitPlate();
};

// The run's task port: the town's task button, the list and the risk screen.
class TaskScreensPort : public Component, public IRunTasks {
  public:
    ui::Button* taskBtn = nullptr;
    TaskPnl* taskPnl = nullptr;
    RiskPnl* riskPnl = nullptr;

    void ShowTaskBtn() override;
    std::vector<TaskReturn> GetTaskReturns(int count) override;
    void SetRiskPnl(const std::string& dngnID) override;
    void UpdateTaskList() override;

  protected:
    void Start() override;
};

struct TaskScreens {
    ui::Button* taskBtn = nullptr;
    TaskPnl* taskPnl = nullptr;
    RiskPnl* riskPnl = nullptr;
    TaskScreensPort* port = nullptr;
};

// The task button in town, the task list and the risk screen over it, all hidden, and the
// port on a node of its own ("TaskPort"). Ten rows.
TaskScreens BuildTaskScreens(Node& canvas);

}  // namespace ad
