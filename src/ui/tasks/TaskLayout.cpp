// The layout of the task list, the town's task button and the risk screen, for the 540x960
// canvas.
#include <string>

#include "managers/DngnMgr.h"
#include "services/UiLabels.h"
#include "ui/tasks/RiskPnl.h"
#include "ui/kit/ShellKit.h"
#include "ui/tasks/TaskPnl.h"
#include "ui/kit/UiLayout.h"
#include "ui/kit/UiPalette.h"

namespace ad {

namespace {

using gfx::Color;
using gfx::HAlign;
using palette::kDim;
using palette::kFrame;
using palette::kGold;
using palette::kMuted;
using palette::kPlate;
using palette::kPlateLight;
using palette::kText;

constexpr int kTaskIcon = 34;
constexpr int kDoneIcon = 12;
// One more return than risks: with n risks checked returns 0 to n are in play, so all 4 checks
// reach the return at index 4. The two counts have to change together.
constexpr int kReturnRows = 5;
constexpr int kRiskRows = 4;

// A hidden screen over the whole canvas: a dim backdrop that swallows taps, its framed plate
// ("Bg") at x, y of size w, h, and a close cross in the plate's top right.
template <class P>
P* FramedPnl(Node& parent, const char* name, float x, float y, float w, float h, Node*& bg) {
    // The tree is Dim, then Bg over it with the rim and the close cross; bg hands the plate back
    // so the caller can put its content on it. P must offer _cg and a closeBtn list.
    Node* root = Stretch(&parent, name);
    auto* cg = root->AddComponent<ui::CanvasGroup>();
    auto* pnl = root->AddComponent<P>();
    pnl->_cg = cg;
    Plate(Stretch(root, "Dim"), kDim, 0.0f);
    bg = TopLeft(root, "Bg", x, y, w, h);
    Plate(bg, kFrame, 24.0f);
    TapThroughPlate(TopLeft(bg, "Rim", 4.0f, 4.0f, w - 8.0f, h - 8.0f), kPlateLight, 20.0f);
    // Starts 70 from the right edge and is 52 wide, so 18 stay free beyond it. On a 480 wide plate
    // it covers x 410 to 462, and headings at that height must end before it.
    Node* close = TopLeft(bg, "CloseBtn", w - 70.0f, 22.0f, 52.0f, 52.0f);
    Plate(close, kPlate, 26.0f);
    Icon(Box(close, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {30.0f, 30.0f}), palette::kCloseIcon);
    pnl->closeBtn.push_back(close->AddComponent<ui::Button>());
    // The screen stays off until something shows it, as RiskPnl::SetPnl does with Show().
    root->SetActive(false);
    return pnl;
}

// A shown mark of a done thing, hidden until then.
Node* DoneMark(Node* parent, const char* name, float x, float y, float size) {
    Node* n = TopLeft(parent, name, x, y, size, size);
    Icon(n, kDoneIcon);
    n->SetActive(false);
    return n;
}

// A one-line text that shrinks to fit its box.
ui::Text* FitText(Node* n, float size, Color c, bool bold) {
    ui::Text* t = LineText(n, size, HAlign::Left, c, bold);
    t->settings.autoSize = true;
    t->settings.minSize = 12.0f;
    t->settings.maxSize = size;
    return t;
}

TaskBtn* TaskRow(Node* list, int i) {
    const std::string name = "TaskBtn" + std::to_string(i);
    // kTaskRowStep also sets the height of the list in BuildTaskScreens, so rows and list stay in
    // step when it changes.
    Node* n = TopLeft(list, name.c_str(), 0.0f, static_cast<float>(i) * kTaskRowStep, 400.0f, 56.0f);
    Plate(n, kPlate, 14.0f);
    n->AddComponent<ui::Button>();
    auto* row = n->AddComponent<TaskBtn>();
    Icon(TopLeft(n, "Icon", 12.0f, 8.0f, 40.0f, 40.0f), kTaskIcon);
    row->nameTMP = FitText(TopLeft(n, "nameTMP", 64.0f, 0.0f, 270.0f, 56.0f), 24.0f, kText, true);
    row->_comp = DoneMark(n, "_comp", 346.0f, 8.0f, 40.0f);
    // Unlike the return and risk rows, a task row starts hidden and has to be switched on before
    // it can be seen.
    n->SetActive(false);
    return row;
}

ReturnBtn* ReturnRow(Node* list, int i) {
    const std::string name = "ReturnBtn" + std::to_string(i);
    // Rows are 58 high at a step of 66, which leaves gaps of 8; the fifth runs from 264 to 322
    // inside the 330 high list.
    Node* n = TopLeft(list, name.c_str(), 0.0f, static_cast<float>(i) * 66.0f, 420.0f, 58.0f);
    Plate(n, kPlate, 12.0f);
    // A scale of 1 keeps the row at its full size under a tap, which chooses nothing here.
    n->AddComponent<ui::Button>()->pressedScale = 1.0f;
    auto* row = n->AddComponent<ReturnBtn>();
    // Made before the icon and the text so that it lies beneath them, and open to taps so the
    // row's own button still gets them.
    Node* on = Stretch(n, "_onImg");
    TapThroughPlate(on, kGold.WithAlpha(0.22f), 12.0f);
    on->SetActive(false);
    row->_onImg = on;
    TapThroughPlate(TopLeft(n, "IconBg", 8.0f, 5.0f, 48.0f, 48.0f), kPlateLight, 10.0f);
    row->iconImg = Icon(TopLeft(n, "iconImg", 10.0f, 7.0f, 44.0f, 44.0f), 0);
    row->nameTMP = FitText(TopLeft(n, "nameTMP", 66.0f, 0.0f, 300.0f, 58.0f), 20.0f, kText, false);
    row->_comp = DoneMark(n, "_comp", 374.0f, 9.0f, 40.0f);
    // Lies under the name, with the same left edge and width. ReturnBtn::UnderlineBtn swings it by
    // lineAmp around this position.
    Node* line = TopLeft(n, "_line", 66.0f, 50.0f, 300.0f, 4.0f);
    TapThroughPlate(line, kGold, 2.0f);
    line->SetActive(false);
    row->_line = line;
    return row;
}

RiskBtn* RiskRow(Node* list, int i) {
    const std::string name = "RiskBtn" + std::to_string(i);
    Node* n = TopLeft(list, name.c_str(), 0.0f, static_cast<float>(i) * 62.0f, 420.0f, 54.0f);
    Plate(n, kPlate, 12.0f);
    n->AddComponent<ui::Button>();
    auto* row = n->AddComponent<RiskBtn>();
    Node* box = TopLeft(n, "Box", 12.0f, 9.0f, 36.0f, 36.0f);
    TapThroughPlate(box, kPlateLight, 8.0f);
    row->_checkmark = DoneMark(box, "_checkmark", 0.0f, 0.0f, 36.0f);
    // The disabled colour and the hidden check mark match isOn's initial false, so the row looks
    // right before the first UpdateCheckmark.
    row->riskTMP =
        FitText(TopLeft(n, "riskTMP", 62.0f, 0.0f, 346.0f, 54.0f), 20.0f, RiskBtn::disabledColor, true);
    return row;
}

ui::Text* Caption(Node* bg, const char* name, float y, UiLabel label) {
    return ShowUiLabel(
        LineText(TopLeft(bg, name, 30.0f, y, 420.0f, 30.0f), 20.0f, HAlign::Left, kMuted, true), label);
}

}  // namespace

RiskPnl* BuildRiskPnl(Node& parent) {
    Node* bg = nullptr;
    auto* pnl = FramedPnl<RiskPnl>(parent, "RiskPnl", 30.0f, 50.0f, 480.0f, 860.0f, bg);
    // Ends at x 400, short of the close cross that begins at 410.
    TapThroughPlate(TopLeft(bg, "Ribbon", 20.0f, 20.0f, 380.0f, 64.0f), kPlate, 16.0f);
    pnl->layerTMP =
        LineText(TopLeft(bg, "layerTMP", 20.0f, 20.0f, 380.0f, 64.0f), 32.0f, HAlign::Center, kGold, true);

    Caption(bg, "ReturnsCaption", 94.0f, UiLabel::TaskReturns);
    Node* returns = TopLeft(bg, "Returns", 30.0f, 128.0f, 420.0f, 330.0f);
    // The position in returnBtns is the return's number, which RiskPnl compares with the count of
    // checked risks, so the rows must be added from the top down.
    for (int i = 0; i < kReturnRows; ++i) pnl->returnBtns.push_back(ReturnRow(returns, i));

    Caption(bg, "RisksCaption", 466.0f, UiLabel::TaskRisks);
    Node* risks = TopLeft(bg, "Risks", 30.0f, 500.0f, 420.0f, 248.0f);
    for (int i = 0; i < kRiskRows; ++i) pnl->riskBtns.push_back(RiskRow(risks, i));

    // The risk list above ends at 748 (500 plus 248), and the button fills 772 to 832 of the 860
    // high plate, so another risk row would run into it.
    Node* start = TopLeft(bg, "startBtn", 110.0f, 772.0f, 260.0f, 60.0f);
    Plate(start, kGold, 30.0f);
    ShowUiLabel(LineText(Stretch(start, "Label"), 26.0f, HAlign::Center, kShellInk, true), UiLabel::Start);
    pnl->startBtn = start->AddComponent<ui::Button>();
    return pnl;
}

TaskScreens BuildTaskScreens(Node& canvas) {
    TaskScreens t;
    // The town's button, left of the base, opposite the supply button.
    Node* btn = Box(&canvas, "TaskBtn", {0.0f, 0.0f}, {60.0f, 200.0f}, {92.0f, 92.0f});
    Plate(btn, kPlate, 46.0f);
    Icon(Box(btn, "Icon", {0.5f, 0.5f}, {0.0f, 10.0f}, {50.0f, 50.0f}), kTaskIcon);
    ui::Text* label = LineText(Box(btn, "Label", {0.5f, 0.0f}, {0.0f, 16.0f}, {88.0f, 24.0f}), 16.0f,
                               HAlign::Center, kGold, true);
    label->settings.autoSize = true;
    label->settings.minSize = 10.0f;
    label->settings.maxSize = 16.0f;
    ShowUiLabel(label, UiLabel::Tasks);
    t.taskBtn = btn->AddComponent<ui::Button>();
    btn->SetActive(false);
    // In the town's layer, beside the supply button, under the screens opened over the town.
    if (Node* supply = canvas.Find("SupplyBtn"); supply && supply->parent() == &canvas)
        btn->SetSiblingIndex(supply->siblingIndex() + 1);

    Node* bg = nullptr;
    t.taskPnl = FramedPnl<TaskPnl>(canvas, "TaskPnl", 50.0f, 100.0f, 440.0f, 780.0f, bg);
    t.taskPnl->_bg = bg;
    // Looked up by the name FramedPnl gives it, so the two strings must match.
    t.taskPnl->_rim = bg->Find("Rim");
    // Centred on the plate, clear of the close cross.
    ShowUiLabel(
        LineText(TopLeft(bg, "TitleTMP", 70.0f, 20.0f, 300.0f, 60.0f), 30.0f, HAlign::Center, kGold, true),
        UiLabel::Tasks, "<style=h0>", "</style>");
    // One row per task layer. The plate's height is fixed at 780, so a larger TASK_LAYER_COUNT or
    // row step needs a check that the list still ends inside it.
    Node* list = TopLeft(bg, "List", 20.0f, kTaskListTop, 400.0f,
                         kTaskRowStep * static_cast<float>(DngnMgr::TASK_LAYER_COUNT));
    for (int i = 0; i < DngnMgr::TASK_LAYER_COUNT; ++i) t.taskPnl->taskBtns.push_back(TaskRow(list, i));

    // Over the list it is opened from.
    t.riskPnl = BuildRiskPnl(canvas);
    t.taskPnl->riskPnl = t.riskPnl;

    // On a node of its own that stays active, so it binds the button at start.
    t.port = canvas.CreateChild("TaskPort")->AddComponent<TaskScreensPort>();
    // These must be set before the port's start runs, since that is when it binds the button.
    t.port->taskBtn = t.taskBtn;
    t.port->taskPnl = t.taskPnl;
    t.port->riskPnl = t.riskPnl;
    return t;
}

}  // namespace ad
