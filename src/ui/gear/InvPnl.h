#pragma once
// The inventory: arms, weapons or shards as rows with the selected item on a card, and the
// actions that fit it (upgrade an arm, protect, break one or all spare weapons, sort).
// View mode (the Inv tab) switches categories; Select mode (the position editor) lists the
// free items of one kind after the one at the position, and a second tap equips.
//
//   inv->SetPnl(InvMode::View, EqpType::Weapon, -1, nullptr, {});
//   inv->SetPnl(InvMode::Select, EqpType::Weapon, 2, now, [](auto picked) { Equip(picked); });
//
// The bulk-break panel asks and reports; the new-gear panel shows a map node's arm or weapon.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Tween.h"
#include "engine/ui/Widgets.h"
#include "model/EqpAttr.h"
#include "ui/kit/ArmEditBtn.h"
#include "ui/kit/BtnBase.h"
#include "ui/kit/InvBtn.h"
#include "ui/kit/PnlBase.h"

namespace ad {

AD_ENUM(InvMode, None, View, Select)

class CategoryBtn : public BtnBase {
  public:
    static constexpr gfx::Color enabledColor = gfx::Color::Rgb(0x28CCDF);
    static constexpr gfx::Color disabledColor = gfx::Color::Rgb(0x5A5353);
    Node* _on = nullptr;
    Node* _off = nullptr;
    ui::Text* iconImg = nullptr;  // the tab's caption, tinted like an icon
    void SetBtn(bool isSelected);
};

class FavBtn : public BtnBase {
  public:
    Node* onImg = nullptr;
    Node* offImg = nullptr;
    void SetFav(bool isOn);
};

class InvPnl : public PnlBase {
  public:
    InvBtnListCreator* creator = nullptr;
    FavBtn* favBtn = nullptr;
    Node* _sort = nullptr;
    int sortIndex = 0;
    ui::Button* sortBtn = nullptr;
    ui::Text* sortTMP = nullptr;
    ui::Button* bulkBreakBtn = nullptr;
    ui::Button* doUpgradeBtn = nullptr;
    ui::Button* doBreakBtn = nullptr;
    ui::Text* upgradeCostTMP = nullptr;
    Node* catBtnContainer = nullptr;
    std::vector<CategoryBtn*> catBtns;
    EqpType crntType = EqpType::Weapon;
    InvMode crntMode = InvMode::None;
    int crntPos = -1;
    std::function<void(const std::shared_ptr<EqpAttr>&)> OnEqpSelect;
    ArmEditBtn* armEditBtn = nullptr;
    ArmEditBtn* wpnEditBtn = nullptr;
    std::shared_ptr<EqpAttr> compareEqp;
    // How far the cards, their buttons and the list rise into the tabs' place when the tabs are
    // hidden (Select mode), the list growing by as much.
    float tabsHeight = 0.0f;

    SortType CrntSortType() const { return static_cast<SortType>(sortIndex); }
    void SetPnl(InvMode mode, EqpType type, int pos, const std::shared_ptr<EqpAttr>& compare,
                std::function<void(const std::shared_ptr<EqpAttr>&)> onEqpSelect);
    void ChangeCategory(EqpType type);
    // Whether the inventory holds an item not seen yet.
    bool CheckBadge() const;
    // Reloads the category shown (after the debug menu changed the inventory).
    void UpdateForDebug() { ChangeCategory(crntType); }
    void UpdateDesTMP();
    void UpdateActionBtns();
    // The bound actions, also for the tests.
    void StepSort();
    void ToggleFav();
    void DoUpgrade();
    void DoBreak();
    void ClearSelection();
    // Whether the row's item would raise the position's DPS (Select mode only).
    bool IsBetterChoice(const EqpAttr& item) const;

  protected:
    void OnStart() override;
    void OnHide() override { ClearSelection(); }

  private:
    std::shared_ptr<EqpAttr> Selected() const;
    void LiftBody(bool lifted);
    bool lifted_ = false;
};

class BulkBreakPnl : public PnlBase {
  public:
    ui::Text* breakCountTMP = nullptr;
    ui::Text* resultTMP = nullptr;
    ui::Button* doBulkBreakBtn = nullptr;
    Node* _confirm = nullptr;
    Node* _result = nullptr;
    Node* frame = nullptr;  // the plate, cut down to the result's lines

    static constexpr float kConfirmHeight = 560.0f;
    static constexpr float kResultTop = 180.0f;   // where the result's lines start
    static constexpr float kResultFoot = 110.0f;  // the OK button and the margins below the lines
    static constexpr float kLineHeight = 24.0f;

    void SetPnl();
    void ShowResult(int breakCount, const std::string& result);
    // The plate's height for a result of that many lines: never taller than the confirm plate.
    static float ResultHeight(int lines);

  protected:
    void OnStart() override;
};

class NewGearPnl : public PnlBase {
  public:
    static constexpr float kMashGuard = 0.4f;

    ui::Text* nameTMP = nullptr;
    ui::Text* desTMP = nullptr;
    ui::Image* gearImg = nullptr;

    void SetPnl(const std::shared_ptr<EqpAttr>& eqp);
    void IgnoreMashing();

  private:
    Tween mashTwn_;
};

}  // namespace ad
