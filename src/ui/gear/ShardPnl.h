#pragma once
// The shard screens: the editor of the current set's ten slots (locked past the capacity,
// each with a remove button) and the list of free shards that fills one slot: the first
// tap shows a shard on the card, a second tap on it puts it in the slot.
//
//   shardEditPnl->Show();                         // the current set's slots
//   shardPnl->Show(now, [](auto s) { Put(s); });  // the list for one slot
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/Widgets.h"
#include "model/EqpAttr.h"
#include "ui/kit/ArmEditBtn.h"
#include "ui/kit/BtnBase.h"
#include "ui/kit/InvBtn.h"
#include "ui/kit/PnlBase.h"

namespace ad {

class ShardEditBtn : public BtnBase {
  public:
    static constexpr gfx::Color enabledColor = gfx::Color::Rgb(0xA0938E);
    static constexpr gfx::Color disabledColor = gfx::Color::Rgb(0x5A5353);

    Node* onImg = nullptr;
    ui::Image* iconImg = nullptr;
    ui::Text* desTMP = nullptr;
    std::shared_ptr<ShardAttr> crntShard;
    ui::Button* removeBtn = nullptr;
    Node* _lock = nullptr;
    bool isLocked = false;

    void SetBtn(const std::shared_ptr<ShardAttr>& shard, bool isSelected);
    void LockBtn();
    void UnlockBtn();
};

class ShardEditPnl : public PnlBase {
  public:
    std::vector<ShardEditBtn*> shardEditBtns;
    std::shared_ptr<ShardAttr> crntShard;

    void UpdateBtns();
    void OnShardBtnPressed(int pos);
    void RemoveShard(const std::shared_ptr<ShardAttr>& shard);

  protected:
    void OnStart() override;
    void OnShow() override { UpdateBtns(); }
};

// The list of free shards: the inventory's pooled rows with shards as models (a shard of
// value 0 is never listed).
class ShardPnl : public PnlBase {
  public:
    ArmEditBtn* wpnEditBtn = nullptr;
    InvBtnListCreator* creator = nullptr;
    std::shared_ptr<ShardAttr> compareShard;
    std::function<void(const std::shared_ptr<ShardAttr>&)> OnShardSelect;

    void Show(const std::shared_ptr<ShardAttr>& compare,
              std::function<void(const std::shared_ptr<ShardAttr>&)> onShardSelect);
    using PnlBase::Show;
    void UpdateDesTMP();

  protected:
    void OnStart() override;
};

}  // namespace ad
