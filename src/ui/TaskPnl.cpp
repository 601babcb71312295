/*
 * Runs the task list, from the town button that opens it to the risk screen a row leads to.
 * BuildTaskScreens creates the nodes and links their pointers; at start the panel binds and names
 * its rows, and the port binds the town button. The row index ties everything together: row i uses
 * LayerID(i) and DngnMgr's clear flag i, so rows and flags must keep the same order. Row
 * visibility is recomputed from those flags on each opening.
 */
#include "ui/TaskPnl.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "managers/DngnMgr.h"
#include "masterdata/MasterDngnDB.h"
#include "model/Texts.h"
#include "services/AudioMgr.h"
#include "services/UiLabels.h"
#include "ui/UiLayout.h"
#include "ui/UiPalette.h"

namespace ad {

namespace {

void MenuOpenSfx() {
    // Without an audio manager the screens still work, just silently.
    if (AudioMgr* a = AudioMgr::Inst()) a->RequestSfx(SfxType::MenuOpen, true);
}

}  // namespace

void TaskBtn::SetBtn(int clearFlag) {
    // A flag of -1 hides the whole row. Other values show it, and the done mark appears only above
    // 4: a flag of 4 leaves it off, 5 turns it on.
    if (clearFlag == -1) {
        node()->SetActive(false);
        return;
    }
    if (_comp) _comp->SetActive(clearFlag > 4);
    node()->SetActive(true);
}

void TaskBtn::SetName(const std::string& name) {
    if (nameTMP) nameTMP->SetText(name);
}

std::string TaskPnl::LayerID(int layer) {
    // Layer 0 gives "zd101_0" and layer 3 gives "zd104_3". The result is both the key into the
    // dungeon table and the ID given to the risk screen, so a change here affects both.
    return fmt::format("zd{}_{}", 101 + layer, layer);
}

void TaskPnl::OnStart() {
    for (std::size_t i = 0; i < taskBtns.size(); ++i) {
        TaskBtn* b = taskBtns[i];
        if (!b) continue;
        const std::string id = LayerID(static_cast<int>(i));
        // The ID is captured by value because it dies with the loop pass. riskPnl is read at the
        // tap, so it may be assigned after the rows are built.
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
        // A layer without a table row keeps the text it has. Names are set before the visibility
        // pass, which does not touch them.
        const MasterDngnDBRow* row = MasterDngnDBData::Get(LayerID(static_cast<int>(i)));
        if (taskBtns[i] && row) taskBtns[i]->SetName(row->_name.At(lang));
    }
    UpdateTaskBtns();
}

void TaskPnl::UpdateTaskBtns() {
    // Keeps the rows that DebugShowAllTasks switched on from being hidden again by the flags.
    if (debugShowAllTask) return;
    DngnMgr* dm = DngnMgr::Inst();
    for (std::size_t i = 0; i < taskBtns.size(); ++i) {
        TaskBtn* b = taskBtns[i];
        if (!b) continue;
        // Rows beyond the flags are hidden, as are all rows when there is no manager. With 3 flags
        // and 5 rows, rows 3 and 4 go off.
        if (dm && i < dm->taskClearFlags.size())
            b->SetBtn(dm->taskClearFlags[i]);
        else
            b->node()->SetActive(false);
    }
}

void TaskPnl::DebugShowAllTasks() {
    // Set so that later refreshes return early. Only the rows are switched on; their done marks
    // stay as they were.
    debugShowAllTask = true;
    for (TaskBtn* b : taskBtns)
        if (b) b->node()->SetActive(true);
}

void TaskScreensPort::Start() {
    // The button must be assigned before this runs, or the click is not bound. The panel is
    // checked at each click instead.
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
    // The town button is built inactive and appears through this call.
    if (taskBtn) taskBtn->node()->SetActive(true);
}

std::vector<TaskReturn> TaskScreensPort::GetTaskReturns(int count) {
    // Callers get an empty list in this case, so they must not count on receiving `count` entries.
    if (!riskPnl) {
        log::Error("[TaskPnl] no risk screen: no task returns");
        return {};
    }
    return riskPnl->GetTaskReturns(count);
}

void TaskScreensPort::SetRiskPnl(const std::string& dngnID) {
    // Passes false where a tap on a row passes true.
    if (riskPnl) riskPnl->SetPnl(dngnID, false);
}

void TaskScreensPort::UpdateTaskList() {
    if (taskPnl) taskPnl->UpdateTaskBtns();
}

// --- layout ------------------------------------------------------------------------------

namespace {

using gfx::Color;
using gfx::HAlign;
using palette::kDim;
using palette::kFrame;
using palette::kGold;
using palette::kPlate;
using palette::kPlateLight;
using palette::kText;

constexpr int kTaskIcon = 34;
constexpr int kDoneIcon = 12;

TaskBtn* TaskRow(Node* list, int i) {
    const std::string name = "TaskBtn" + std::to_string(i);
    // Rows are 56 high at a step of 64, which leaves a gap of 8; row 2 starts at y = 128.
    Node* n = TopLeft(list, name.c_str(), 0.0f, static_cast<float>(i) * 64.0f, 400.0f, 56.0f);
    Plate(n, kPlate, 14.0f);
    // Has to sit on the same node as the TaskBtn, since BindClick looks for the button there.
    n->AddComponent<ui::Button>();
    auto* row = n->AddComponent<TaskBtn>();
    Icon(TopLeft(n, "Icon", 12.0f, 8.0f, 40.0f, 40.0f), kTaskIcon);
    row->nameTMP = LineText(TopLeft(n, "nameTMP", 64.0f, 0.0f, 270.0f, 56.0f), 24.0f, HAlign::Left, kText, true);
    Node* comp = TopLeft(n, "_comp", 346.0f, 8.0f, 40.0f, 40.0f);
    Icon(comp, kDoneIcon);
    comp->SetActive(false);
    row->_comp = comp;
    // Hidden until UpdateTaskBtns has read the row's flag.
    n->SetActive(false);
    return row;
}

}  // namespace

TaskScreens BuildTaskScreens(Node& canvas) {
    TaskScreens t;
    // The town's button, left of the base, opposite the supply button.
    Node* btn = Box(&canvas, "TaskBtn", {0.0f, 0.0f}, {60.0f, 200.0f}, {92.0f, 92.0f});
    Plate(btn, kPlate, 46.0f);
    Icon(Box(btn, "Icon", {0.5f, 0.5f}, {0.0f, 10.0f}, {50.0f, 50.0f}), kTaskIcon);
    ui::Text* label = LineText(Box(btn, "Label", {0.5f, 0.0f}, {0.0f, 16.0f}, {88.0f, 24.0f}), 16.0f,
                               HAlign::Center, kGold, true);
    // The label box is only 88 wide, so long words may shrink from 16 to 10.
    label->settings.autoSize = true;
    label->settings.minSize = 10.0f;
    label->settings.maxSize = 16.0f;
    ShowUiLabel(label, UiLabel::Tasks);
    t.taskBtn = btn->AddComponent<ui::Button>();
    btn->SetActive(false);
    // In the town's layer, beside the supply button, under the screens opened over the town.
    if (Node* supply = canvas.Find("SupplyBtn"); supply && supply->parent() == &canvas)
        btn->SetSiblingIndex(supply->siblingIndex() + 1);

    Node* root = Stretch(&canvas, "TaskPnl");
    auto* cg = root->AddComponent<ui::CanvasGroup>();
    t.taskPnl = root->AddComponent<TaskPnl>();
    t.taskPnl->_cg = cg;
    Plate(Stretch(root, "Dim"), kDim, 0.0f);
    Node* bg = TopLeft(root, "Bg", 50.0f, 100.0f, 440.0f, 780.0f);
    Plate(bg, kFrame, 24.0f);
    // Leaves a border of 4 on each side: 440 x 780 less 8 both ways is 432 x 772.
    TapThroughPlate(TopLeft(bg, "Rim", 4.0f, 4.0f, 432.0f, 772.0f), kPlateLight, 20.0f);
    ShowUiLabel(LineText(TopLeft(bg, "TitleTMP", 20.0f, 20.0f, 340.0f, 60.0f), 30.0f, HAlign::Center, kGold, true),
                UiLabel::Tasks, "<style=h0>", "</style>");
    Node* list = TopLeft(bg, "List", 20.0f, 100.0f, 400.0f, 640.0f);
    // One row for each task layer, pushed in layer order because the index is the layer. The
    // list's height of 640 has room for ten rows, the tenth ending at 632.
    for (int i = 0; i < DngnMgr::TASK_LAYER_COUNT; ++i) t.taskPnl->taskBtns.push_back(TaskRow(list, i));
    Node* close = TopLeft(bg, "CloseBtn", 370.0f, 22.0f, 52.0f, 52.0f);
    Plate(close, kPlate, 26.0f);
    Icon(Box(close, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {30.0f, 30.0f}), palette::kCloseIcon);
    t.taskPnl->closeBtn.push_back(close->AddComponent<ui::Button>());
    root->SetActive(false);

    // Over the list it is opened from.
    t.riskPnl = BuildRiskPnl(canvas);
    t.taskPnl->riskPnl = t.riskPnl;

    // On a node of its own that stays active, so it binds the button at start.
    t.port = canvas.CreateChild("TaskPort")->AddComponent<TaskScreensPort>();
    // The port's Start gives up without a button, so these pointers have to be set before it runs.
    t.port->taskBtn = t.taskBtn;
    t.port->taskPnl = t.taskPnl;
    t.port->riskPnl = t.riskPnl;
    return t;
}

}  // namespace ad
