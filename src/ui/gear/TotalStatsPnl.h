#pragma once
// The total-stats sheet of the equipment screen (battle stats, each position's mods, the
// shards and the sum of the party-wide mods) and the slot choice of a free-slot map node.
//
//   totalStats->SetTotalStats();                  // fills the sheet, then opens it
//   slotSel->SetPnl([](int i) { Grant(i); });     // 0: an arm position, 1: a shard slot
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Widgets.h"
#include "ui/kit/BtnBase.h"
#include "ui/kit/PnlBase.h"

namespace ad {

class PlayerMgr;

class TotalStatsPnl : public PnlBase {
  public:
    std::array<ui::Text*, 2> battleStatsTMPs{};
    std::array<ui::Text*, 2> globalModStatsTMPs{};
    std::array<ui::Text*, 8> armModStatsTMPs{};
    std::array<ui::Text*, 2> shardStatsTMPs{};
    ui::Button* helpBtn = nullptr;

    // The sheet's texts for a loadout, in the order of the arrays above.
    struct Sheet {
        std::array<std::string, 2> battle, global, shard;
        std::array<std::string, 8> arm;
    };
    static Sheet BuildSheet(const PlayerMgr& pm);

    void SetTotalStats();

  protected:
    void OnStart() override;
};

class SlotSelBtn : public BtnBase {
  public:
    Node* onImg = nullptr;
    void SetBtn(bool isSelected);
};

// Has no close button: the free-slot node is cleared already, so only a choice ends it.
class SlotSelPnl : public PnlBase {
  public:
    std::vector<SlotSelBtn*> slotSelBtns;  // 0 an arm position, 1 a shard slot
    ui::Text* desTMP = nullptr;
    ui::Button* okBtn = nullptr;
    std::function<void(int)> OnSlotSelect;
    int selectedIndex = -1;

    bool IsSelected() const { return selectedIndex != -1; }
    void SetPnl(std::function<void(int)> onSlotSelect);
    void UpdateSlotSelBtns();

  protected:
    void OnStart() override;
    void OnShow() override {
        selectedIndex = -1;
        UpdateSlotSelBtns();
    }
};

}  // namespace ad
