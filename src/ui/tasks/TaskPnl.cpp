/*
 * Fills the task list's rows with names, visibility and marks, and opens the risk screen for the
 * row tapped. A row's index ties it together: it gives the layer ID, and with it the master data
 * name, and picks the flag in DngnMgr's taskClearFlags. Each refresh that follows the flags ends
 * by refitting the plate. The port passes the run's calls on to the list and the risk screen.
 */
#include "ui/tasks/TaskPnl.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "managers/DngnMgr.h"
#include "masterdata/MasterDngnDB.h"
#include "model/Texts.h"
#include "services/AudioMgr.h"
#include "ui/kit/UiLayout.h"

namespace ad {

namespace {

void MenuOpenSfx() {
    if (AudioMgr* a = AudioMgr::Inst()) a->RequestSfx(SfxType::MenuOpen, true);
}

}  // namespace

void TaskBtn::SetBtn(int clearFlag) {
    if (clearFlag == -1) {
        node()->SetActive(false);
        return;
    }
    // The mark needs a flag of 5 or more: 4 shows the row without it.
    if (_comp) _comp->SetActive(clearFlag > 4);
    node()->SetActive(true);
}

void TaskBtn::SetName(const std::string& name) {
    if (nameTMP) nameTMP->SetText(name);
}

std::string TaskPnl::LayerID(int layer) {
    return fmt::format("zd{}_{}", 101 + layer, layer);
}

void TaskPnl::OnStart() {
    for (std::size_t i = 0; i < taskBtns.size(); ++i) {
        TaskBtn* b = taskBtns[i];
        if (!b) continue;
        const std::string id = LayerID(static_cast<int>(i));
        // The id is captured by value because it dies with this loop pass, while riskPnl is read
        // at tap time and so may be set after OnStart.
        b->BindClick([this, id] {
            if (riskPnl) riskPnl->SetPnl(id, true);
            MenuOpenSfx();
        });
    }
    InitTaskBtns();
}

void TaskPnl::InitTaskBtns() {
    const int lang = texts::CrntLang();
    for (std::size_t i = 0; i < taskBtns.size(); ++i) {
        const MasterDngnDBRow* row = MasterDngnDBData::Get(LayerID(static_cast<int>(i)));
        if (taskBtns[i] && row) taskBtns[i]->SetName(row->_name.At(lang));
    }
    UpdateTaskBtns();
}

void TaskPnl::UpdateTaskBtns() {
    // Once the debug switch is on, later refreshes leave the rows as they are, or the flags would
    // hide them again.
    if (debugShowAllTask) return;
    DngnMgr* dm = DngnMgr::Inst();
    for (std::size_t i = 0; i < taskBtns.size(); ++i) {
        TaskBtn* b = taskBtns[i];
        if (!b) continue;
        // Rows past the end of the flags are hidden: with 3 flags and ten rows, rows 3 to 9 go.
        if (dm && i < dm->taskClearFlags.size())
            b->SetBtn(dm->taskClearFlags[i]);
        else
            b->node()->SetActive(false);
    }
    FitPlate();
}

void TaskPnl::DebugShowAllTasks() {
    debugShowAllTask = true;
    for (TaskBtn* b : taskBtns)
        if (b) b->node()->SetActive(true);
    FitPlate();
}

// The plate is as tall as its shown rows, about the middle of the screen, so one layer does not
// sit alone in a screen-high frame.
void TaskPnl::FitPlate() {
    if (!_bg) return;
    int shown = 0;
    // Counts each row's own switch, since the list may be refitted while the panel itself is still
    // hidden.
    for (const TaskBtn* b : taskBtns)
        if (b && b->node()->activeSelf()) ++shown;
    // One row gives 100 + 64 + 36 = 200, so the top is at 490 - 100 = 390; ten give 776 and 102.
    // No rows shown counts as one.
    const float h = kTaskListTop + static_cast<float>(std::max(shown, 1)) * kTaskRowStep + kTaskListBottom;
    const float w = _bg->rect().sizeDelta.x;
    PlaceTopLeft(_bg, _bg->rect().anchoredPosition.x, kTaskPlateMidY - h / 2.0f, w, h);
    if (_rim) PlaceTopLeft(_rim, 4.0f, 4.0f, w - 8.0f, h - 8.0f);
}

void TaskScreensPort::Start() {
    if (!taskBtn) return;
    taskBtn->onClick
        .Subscribe([this] {
            if (!taskPnl) return;
            // The rows follow the flags of the game as it stands (a loaded or a new one).
            taskPnl->UpdateTaskBtns();
            taskPnl->Show();
            MenuOpenSfx();
        })
        .AddTo(lifetime());
}

void TaskScreensPort::ShowTaskBtn() {
    if (taskBtn) taskBtn->node()->SetActive(true);
}

std::vector<TaskReturn> TaskScreensPort::GetTaskReturns(int count) {
    if (!riskPnl) {
        log::Error("[TaskPnl] no risk screen: no task returns");
        return {};
    }
    return riskPnl->GetTaskReturns(count);
}

void TaskScreensPort::SetRiskPnl(const std::string& dngnID) {
    if (riskPnl) riskPnl->SetPnl(dngnID, false);
}

void TaskScreensPort::UpdateTaskList() {
    if (taskPnl) taskPnl->UpdateTaskBtns();
}

}  // namespace ad
