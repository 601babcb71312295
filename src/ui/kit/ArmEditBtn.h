#pragma once
// The item card of the gear screens: picture, level badge, name and description of one
// arm, weapon or shard, or the not-equipped state.
//
//   ArmEditBtn* card = BuildArmEditBtn(frame, "wpnEditBtn", 20, 120, 500, 200, false);
//   card->SetBtn(weapon);                  // rarity-tinted icon, level, name, description
//   card->OverrideDes("<#888>Thanks!");    // another text in the description's place
//   card->InitBtn();                       // blank card (crntEqp kept)
#include <memory>
#include <string>

#include "engine/core/Tween.h"
#include "engine/ui/Widgets.h"
#include "model/EqpAttr.h"
#include "ui/kit/BtnBase.h"

namespace ad {

class ArmEditBtn : public BtnBase {
  public:
    static constexpr gfx::Color normalIconColor = gfx::Color::Rgb(0xA0938E);
    static constexpr gfx::Color highGradeIconCol = gfx::Color::Rgb(0xE6482E);

    ui::Image* iconImg = nullptr;
    ui::Text* nameTMP = nullptr;
    ui::Text* desTMP = nullptr;
    std::shared_ptr<EqpAttr> crntEqp;  // the item last given to SetBtn
    ui::Button* removeBtn = nullptr;   // null on cards without one
    Node* _lv = nullptr;               // the level badge
    ui::Text* lvTMP = nullptr;

    void SetBtn(const std::shared_ptr<EqpAttr>& eqp);
    void OverrideDes(const std::string& des);
    void InitBtn();
};

// A smaller item view: picture, name and description. No screen builds one.
class EqpBtn : public BtnBase {
  public:
    static constexpr gfx::Color defaultColor = gfx::Color::Rgb(0x302C2E);

    EqpType eqpType = EqpType::Arm;
    int eqpIndex = 0;
    ui::Image* iconImg = nullptr;
    ui::Text* ulTMP = nullptr;
    ui::Text* brTMP = nullptr;
    int sprID = 0;
    std::shared_ptr<EqpAttr> crntEqp;
    Node* onImg = nullptr;

    // No item or an unset one: the picture in defaultColor and no texts (crntEqp kept).
    void SetBtn(const std::shared_ptr<EqpAttr>& ea);
    void InitBtn();
    void HighlightBtn(bool isOn);
    void PunchIcon();

  private:
    Tween punch_;
};

// A card at (x, y, w, h) from the parent's top left; withRemove adds the remove button at
// its top right ("removeBtn").
ArmEditBtn* BuildArmEditBtn(Node* parent, const char* name, float x, float y, float w, float h,
                            bool withRemove);

}  // namespace ad
