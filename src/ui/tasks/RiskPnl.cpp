/*
 * Turns a layer's master data into rows of returns and risks, and keeps the returns in play in
 * step with the checked risks. SetPnl fills the rows and taskReturns, then UnderlineReturnBtn
 * derives the highlights and canStart from the isOn flags of the risk buttons; a tap on a risk
 * runs that second half again. The start button reads only canStart, so code that changes a check
 * by other means must call UnderlineReturnBtn before the next start.
 */
#include "ui/tasks/RiskPnl.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "managers/DngnMgr.h"
#include "managers/InvMgr.h"
#include "masterdata/MasterDngnDB.h"
#include "masterdata/MasterEqpDB.h"
#include "model/Texts.h"
#include "services/AudioMgr.h"
#include "services/LangMgr.h"
#include "services/UiLabels.h"
#include "toolkit/UtilityMgr.h"
#include "ui/shell/ViewMgr.h"

namespace ad {

namespace {

std::string Lang(std::string_view id) {
    if (LangMgr* l = LangMgr::Inst()) return l->GetLang(id, true);
    return LangText(id, UiLang(), true);
}

void Sfx(SfxType type) {
    if (AudioMgr* a = AudioMgr::Inst()) a->RequestSfx(type, true);
}

// The sprite manager's checked lookup when there is one.
SpriteId Spr(gfx::SpriteListId list, int index) {
    SprMgr* s = SprMgr::Inst();
    if (!s) return {list, index};
    return list == gfx::SpriteListId::Arm ? s->GetArmSpr(index) : s->GetAssetSpr(index);
}

void SetShown(Node* n, bool shown) {
    if (n) n->SetActive(shown);
}

}  // namespace

// --- rows ----------------------------------------------------------------------------------

void ReturnBtn::SetBtn(SpriteId sprite, const std::string& name, bool obtained) {
    if (iconImg) {
        SetShown(iconImg->node(), !SprMgr::IsEmpty(sprite));
        if (!SprMgr::IsEmpty(sprite)) iconImg->SetSprite(sprite.list, sprite.index);
    }
    if (nameTMP) nameTMP->SetText(name);
    SetObtain(obtained);
    // Refilling a row clears its highlight, so UnderlineReturnBtn has to run afterwards, as it
    // does in SetPnl.
    SelectBtn(false);
}

void ReturnBtn::SetObtain(bool b) {
    isObtained = b;
    SetShown(_comp, b);
}

void ReturnBtn::SelectBtn(bool b) {
    isSelected = b;
    SetShown(_onImg, b);
}

void ReturnBtn::UnderlineBtn(bool isUnderlined, bool isUp) {
    // A punch still running is finished first, so that the next one starts from the line's resting
    // place and not from mid-swing.
    lineTwn.Complete();
    if (!_line) return;
    if (!isUnderlined) {
        _line->SetActive(false);
        return;
    }
    _line->SetActive(true);
    Node* line = _line;
    const Vec2 punch{0.0f, isUp ? -lineAmp : lineAmp};
    lineTwn = TweenService::Main()
                  .Punch([line] { return line->rect().anchoredPosition; },
                         [line](Vec2 p) { line->rect().anchoredPosition = p; }, punch, lineDuration, 0, 1.0f)
                  .SetLink(line->lifetimeToken());
}

// Leaves isOn alone, which is how SetPnl can refill the rows and keep the player's checks. The
// text id is "Risk_" plus the name of the enum value.
void RiskBtn::SetBtn(RiskType type) {
    riskType = type;
    if (riskTMP) riskTMP->SetText(Lang("Risk_" + EnumName(type)));
    UpdateCheckmark();
}

void RiskBtn::UpdateCheckmark() {
    SetShown(_checkmark, isOn);
    if (riskTMP) riskTMP->color = isOn ? enabledColor : disabledColor;
}

// Changes this button only: the returns in play and canStart stay as they were until
// UnderlineReturnBtn runs. The same goes for SetFlagTo.
void RiskBtn::ToggleFlag() {
    isOn = !isOn;
    UpdateCheckmark();
}

void RiskBtn::SetFlagTo(bool on) {
    isOn = on;
    UpdateCheckmark();
}

// --- the screen --------------------------------------------------------------------------

void RiskPnl::OnStart() {
    // Handlers go to the buttons listed at this moment, so the lists must be filled before the
    // start. A return cannot be picked directly; its tap only shows a message.
    for (ReturnBtn* r : returnBtns)
        if (r)
            r->BindClick([] {
                if (ViewMgr* vm = ViewMgr::Inst()) vm->ShowMsgByLangID("UI_SelectYourRisks");
            });
    for (RiskBtn* r : riskBtns)
        if (r) r->BindClick([this, r] { OnRiskBtn(r); });
    if (startBtn) startBtn->onClick.Subscribe([this] { OnStartBtn(); }).AddTo(lifetime());
}

void RiskPnl::OnRiskBtn(RiskBtn* btn) {
    btn->isOn = !btn->isOn;
    btn->UpdateCheckmark();
    UnderlineReturnBtn();
    Sfx(SfxType::CatTab);
}

void RiskPnl::OnStartBtn() {
    if (!canStart) {
        if (ViewMgr* vm = ViewMgr::Inst()) vm->ShowMsgByLangID("UI_NoLowGradeArm");
        return;
    }
    if (DngnMgr* dm = DngnMgr::Inst()) dm->StartExDngnByID(crntDngnID, CheckedRisks());
    Sfx(SfxType::DngnStart);
}

bool RiskPnl::ArmIsOwned(const std::string& armID) const {
    // The hook, when set, replaces the inventory entirely. With neither, no arm counts as owned,
    // so a high-grade arm in play blocks the start.
    if (armIsOwned) return armIsOwned(armID);
    InvMgr* inv = InvMgr::Inst();
    return inv && inv->CheckArmIsOwned(armID);
}

TaskReturn RiskPnl::MakeReturn(const std::string& entry, int layer, SpriteId& sprite,
                               std::string& text) const {
    const int lang = texts::CrntLang();
    TaskReturn ret;
    sprite = SprMgr::emptySpr;
    if (entry == "Next") {
        // Key of the following layer: for layer 0 it is "zd102_1", for layer 3 "zd105_4".
        const MasterDngnDBRow* next = MasterDngnDBData::Get(fmt::format("zd{}_{}", layer + 102, layer + 1));
        if (!next) {
            // The last layer has none after it: nothing to open.
            log::Warn(fmt::format("task layer {}: a \"Next\" return past the last layer, skipped", layer));
            ret.isEmpty = true;
            text = "<#7D7071>" + texts::Msg(UiMsg::NoReturn) + "</color>";
            return ret;
        }
        ret.nextLayerIndex = layer + 1;
        ret.notifStr = "<#7D7071>" + texts::Fill(Lang("UI_UnlockLayer"), {next->_name.At(lang)}) + "</color>";
        sprite = Spr(gfx::SpriteListId::Asset, gfx::icon::kNextLayer);
        text = ret.notifStr;
        return ret;
    }
    if (entry.empty()) {
        ret.isEmpty = true;
        text = "<#7D7071>" + texts::Msg(UiMsg::NoReturn) + "</color>";
        return ret;
    }
    ret.armID = entry;
    const MasterEqpDBRow* arm = MasterEqpDBData::Get(entry);
    const std::string name = arm ? arm->_name.At(lang) : entry;
    if (arm) sprite = Spr(gfx::SpriteListId::Arm, arm->_index);
    // A high-grade arm that is not owned gets the orange mark; the same test clears canStart once
    // that return is in play.
    if (!ret.IsHighGradeArm())
        text = name;
    else if (ArmIsOwned(entry))
        text = texts::FillAround(Lang("UI_HighGrade"), name, "#7D7071");
    else
        text = "<#F47E22><sprite=53 tint></color> <#7D7071>" + name + "</color>";
    ret.notifStr = texts::Fill(texts::Msg(UiMsg::GotReturn), {text});
    return ret;
}

void RiskPnl::SetPnl(const std::string& dngnID, bool resetRisks) {
    // An unknown id returns before any field changes, so the panel keeps its last layer and this
    // call does not show it.
    const MasterDngnDBRow* row = MasterDngnDBData::Get(dngnID);
    if (!row) {
        log::Warn("[RiskPnl] dngnID:" + dngnID + " not exists.");
        return;
    }
    const int layer = row->_index;
    crntDngnID = dngnID;
    if (layerTMP) layerTMP->SetText(row->_name.At(texts::CrntLang()));
    canStart = false;
    taskReturns.clear();
    DngnMgr* dm = DngnMgr::Inst();
    // The layer's flag is used as a count of returns paid from the front: at 3, rows 0 to 2 get
    // the mark and later rows do not. A layer outside the list counts as 0.
    const int paid = dm && layer >= 0 && layer < static_cast<int>(dm->taskClearFlags.size())
                         ? dm->taskClearFlags[static_cast<std::size_t>(layer)]
                         : 0;
    for (std::size_t i = 0; i < returnBtns.size(); ++i) {
        const std::string entry = i < row->_taskReturn.size() ? row->_taskReturn[i] : "";
        SpriteId sprite;
        std::string text;
        // Pushed even where the button is null, so that taskReturns[i] stays the return of row i,
        // which GetTaskReturns relies on.
        taskReturns.push_back(MakeReturn(entry, layer, sprite, text));
        if (returnBtns[i]) returnBtns[i]->SetBtn(sprite, text, static_cast<int>(i) < paid);
    }
    for (std::size_t i = 0; i < riskBtns.size(); ++i) {
        RiskBtn* b = riskBtns[i];
        if (!b) continue;
        const std::string name = i < row->_taskRisk.size() ? row->_taskRisk[i] : "";
        b->SetBtn(UtilityMgr::StrToEnum<RiskType>(name));
        if (resetRisks) {
            b->isOn = false;
            b->UpdateCheckmark();
        }
    }
    UnderlineReturnBtn();
    Show();
}

std::vector<TaskReturn> RiskPnl::GetTaskReturns(int count) const {
    // Return 0 needs no risk, hence the plus one: count 2 gives returns 0, 1 and 2. A negative
    // count is taken as 0, and one past the end gives the whole list.
    const std::size_t n = static_cast<std::size_t>(std::max(count, 0)) + 1;
    if (taskReturns.size() < n) return taskReturns;
    return {taskReturns.begin(), taskReturns.begin() + static_cast<std::ptrdiff_t>(n)};
}

std::vector<std::string> RiskPnl::GetTaskReturnsHighGradeArmIDOnly(int count) const {
    std::vector<std::string> ids;
    for (const TaskReturn& r : GetTaskReturns(count))
        if (r.IsHighGradeArm()) ids.push_back(r.armID);
    return ids;
}

int RiskPnl::CheckedRiskCount() const {
    int n = 0;
    for (const RiskBtn* b : riskBtns) n += b && b->isOn ? 1 : 0;
    return n;
}

std::vector<RiskType> RiskPnl::CheckedRisks() const {
    std::vector<RiskType> risks;
    for (const RiskBtn* b : riskBtns)
        if (b && b->isOn) risks.push_back(b->riskType);
    return risks;
}

void RiskPnl::UnderlineReturnBtn() {
    const int n = CheckedRiskCount();
    bool anyWasOn = false;
    for (std::size_t i = 0; i < returnBtns.size(); ++i) {
        ReturnBtn* b = returnBtns[i];
        if (!b) continue;
        // Read before SelectBtn overwrites it. Right after SetPnl refills the rows they are all
        // off, so the underline punches up; on later risk taps the first row was already on, so it
        // punches down.
        anyWasOn = anyWasOn || b->isSelected;
        const int k = static_cast<int>(i);
        b->SelectBtn(k <= n);
        b->UnderlineBtn(k == n, anyWasOn);
    }
    // Starts from true, so returns without a high-grade arm never block the start; one unowned
    // high-grade arm in play is enough to clear it.
    canStart = true;
    for (const std::string& id : GetTaskReturnsHighGradeArmIDOnly(n)) canStart = canStart && ArmIsOwned(id);
}

}  // namespace ad
