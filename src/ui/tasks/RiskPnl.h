#pragma once
// The risk screen of a task layer: its name, its five returns and its four risks. Each risk
// checked puts one more return in play (n risks: returns 0 to n); the start button runs the
// layer with the checked risks, unless a high-grade arm in play has no grade owned.
//
//   risk->SetPnl("zd101_0", true);    // from the task list: every risk unchecked
//   risk->SetPnl("zd101_0", false);   // after a won run: the checks kept, the paid marks new
//   risk->GetTaskReturns(2);          // returns 0 to 2, what a win with two risks pays
//
// Paths (under the panel): Bg/layerTMP, Bg/Returns/ReturnBtn<i>/{iconImg,nameTMP,_onImg,_line,
// _comp}, Bg/Risks/RiskBtn<i>/{riskTMP,Box/_checkmark}, Bg/startBtn, Bg/CloseBtn.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Tween.h"
#include "engine/render/Color.h"
#include "engine/ui/Widgets.h"
#include "managers/RunPorts.h"
#include "managers/SprMgr.h"
#include "model/Enums.h"
#include "ui/kit/BtnBase.h"
#include "ui/kit/PnlBase.h"

namespace ad {

// One return's row: its picture and text, the highlight while in play, the underline of
// the last one in play and the mark of a return already paid.
class ReturnBtn : public BtnBase {
  public:
    ui::Image* iconImg = nullptr;
    ui::Text* nameTMP = nullptr;
    Node* _onImg = nullptr;
    Node* _line = nullptr;
    Node* _comp = nullptr;
    bool isSelected = false;
    bool isObtained = false;
    float lineAmp = 2.0f;
    float lineDuration = 0.4f;
    Tween lineTwn;

    // No picture when the sprite is empty (an empty return).
    void SetBtn(SpriteId sprite, const std::string& name, bool obtained);
    void SetObtain(bool b);
    void SelectBtn(bool b);
    // Shows or hides the underline; shown, it punches down when isUp, else up.
    void UnderlineBtn(bool isUnderlined, bool isUp);
};

// One risk's check button.
class RiskBtn : public BtnBase {
  public:
    static constexpr gfx::Color enabledColor = gfx::Color(0.15686275f, 0.8f, 0.8745098f, 1.0f);
    static constexpr gfx::Color disabledColor = gfx::Color(0.627451f, 0.5764706f, 0.5568628f, 1.0f);

    ui::Text* riskTMP = nullptr;
    Node* _checkmark = nullptr;
    RiskType riskType = RiskType::NoRisk;
    bool isOn = false;

    void SetBtn(RiskType type);
    void UpdateCheckmark();
    void ToggleFlag();
    void SetFlagTo(bool on);
};

class RiskPnl : public PnlBase {
  public:
    std::vector<ReturnBtn*> returnBtns;
    std::vector<RiskBtn*> riskBtns;
    std::vector<TaskReturn> taskReturns;
    ui::Button* startBtn = nullptr;
    ui::Text* layerTMP = nullptr;
    std::string crntDngnID;
    bool canStart = false;

    // Whether the player owns an arm in either grade; empty: the inventory's answer.
    std::function<bool(const std::string&)> armIsOwned;

    void SetPnl(const std::string& dngnID, bool resetRisks);
    std::vector<TaskReturn> GetTaskReturns(int count) const;
    std::vector<std::string> GetTaskReturnsHighGradeArmIDOnly(int count) const;
    // The returns in play and whether the layer can start.
    void UnderlineReturnBtn();
    int CheckedRiskCount() const;
    // The checked risks, in button order.
    std::vector<RiskType> CheckedRisks() const;
    void OnRiskBtn(RiskBtn* btn);
    void OnStartBtn();

  protected:
    void OnStart() override;

  private:
    bool ArmIsOwned(const std::string& armID) const;
    // The return of one entry of the layer's row and the row's look.
    TaskReturn MakeReturn(const std::string& entry, int layer, SpriteId& sprite, std::string& text) const;
};

// Lays the screen out for the 540x960 canvas under parent, hidden.
RiskPnl* BuildRiskPnl(Node& parent);

}  // namespace ad
