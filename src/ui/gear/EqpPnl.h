#pragma once
// The equipment screen: eight arm positions with their weapons, the shard-set preview and
// the set arrows, the auto-equip, help and total-stats buttons; and the position editor
// with its arm and weapon cards, remove buttons and the position's DPS.
//
//   eqpPnl->Show();            // redraws the positions (UpdateEqpBtns)
//   armEditPnl->Show(3);       // the editor on position 3
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Tween.h"
#include "engine/ui/Widgets.h"
#include "model/EqpAttr.h"
#include "ui/kit/ArmEditBtn.h"
#include "ui/kit/BtnBase.h"
#include "ui/kit/PnlBase.h"

namespace ad {

class ArmBtn : public BtnBase {
  public:
    static constexpr gfx::Color enabledColor = gfx::Color::Rgb(0xA0938E);
    static constexpr gfx::Color disabledColor = gfx::Color::Rgb(0x70A933);
    static constexpr gfx::Color highGradeIconCol = gfx::Color::Rgb(0xE6482E);

    ui::Image* iconImg = nullptr;
    ui::Text* armNameTMP = nullptr;
    ui::Text* wpnNameTMP = nullptr;
    ui::Text* armLvTMP = nullptr;
    ui::Image* wpnIconImg = nullptr;
    ui::Text* wpnLvTMP = nullptr;
    std::shared_ptr<ArmAttr> arm;
    std::shared_ptr<WpnAttr> wpn;
    Node* onImg = nullptr;
    Node* _lock = nullptr;
    ui::CanvasGroup* _flashCG = nullptr;
    Tween flashTwn;
    bool isLocked = false;

    void SetBtn(const std::shared_ptr<ArmAttr>& arm, const std::shared_ptr<WpnAttr>& wpn);
    void LockBtn();
    void UnlockBtn();
    void HighlightBtn(bool isOn);
    void DoFlash();
    // Both items cleared, the picture hidden.
    void InitBtn();
};

class ShardView : public Component {
  public:
    static constexpr gfx::Color enabledColor = gfx::Color::Rgb(0xA0938E);
    static constexpr gfx::Color disabledColor = gfx::Color::Rgb(0x5A5353);

    ui::Image* iconImg = nullptr;
    ui::Text* desTMP = nullptr;
    Node* _lock = nullptr;
    bool isLocked = false;

    void SetView(const std::shared_ptr<ShardAttr>& shard);
    void SetView(const std::string& des);
    void LockView();
    void UnlockView();
};

// The shard-slot preview; opens the shard-set editor.
class CharBtn : public BtnBase {
  public:
    static constexpr gfx::Color defaultColor = gfx::Color::Rgb(0x302C2E);

    ui::Image* iconImg = nullptr;        // the layout has none: the previews fill the button
    std::vector<ShardView*> shardViews;  // one per shard slot
    Node* onImg = nullptr;

    void SetBtn();
    void HighlightBtn(bool isOn);
    void InitBtn();
};

class EqpPnl : public PnlBase {
  public:
    std::vector<ArmBtn*> armBtnList;
    CharBtn* charBtn = nullptr;
    ui::Button* LBtn = nullptr;
    ui::Button* RBtn = nullptr;
    ui::Text* shardSetTMP = nullptr;
    ui::Button* bestWpnBtn = nullptr;
    ui::Button* helpBtn = nullptr;
    ui::Button* statsBtn = nullptr;
    ui::Button* highlightBtn = nullptr;

    void UpdateEqpBtns();
    void ArmBtnPressed(int index);
    void InitHighlight();
    void DoFlashArmBtn(int pos);
    // The sheet opens from its own button (TotalStatsPnl::SetTotalStats); nothing to redraw here.
    void UpdateTotalStats() {}

  protected:
    void OnStart() override;
    void OnShow() override { UpdateEqpBtns(); }
};

class ArmEditPnl : public PnlBase {
  public:
    ui::Text* dpsTMP = nullptr;
    ui::Text* infoTMP = nullptr;
    ui::Button* helpBtn = nullptr;
    std::vector<ArmEditBtn*> eqpEditBtns;  // 0 the arm card, 1 the weapon card
    int crntPos = 0;

    void Show(int index);
    using PnlBase::Show;
    void OnEditBtnPressed(EqpType eqpType, int pos);
    void RemoveEqp(const std::shared_ptr<EqpAttr>& ea);
    void UpdateBtns();
    void SetDPS(const std::string& text);
    void SetInfo(const std::string& text);

  protected:
    void OnStart() override;
};

}  // namespace ad
