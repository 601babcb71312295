/*
 * Shows the player's shard slots and lets one be filled or emptied. A tap on an open slot has
 * ShardEditPnl open ShardPnl with a callback that remembers the position; a second tap on a row
 * there calls it, which sets the shard and redraws the slots and the loadout. PlayerMgr holds the
 * slots themselves, so UpdateBtns must run after each change for the buttons to follow.
 */
#include "ui/gear/ShardPnl.h"

#include "managers/InvMgr.h"
#include "managers/PlayerActions.h"
#include "managers/PlayerMgr.h"
#include "managers/SprMgr.h"
#include "ui/kit/GearArt.h"
#include "ui/gear/GearScreens.h"

namespace ad {

using gear::SetShown;
using gear::SetText;
using gear::Sfx;

void ShardEditBtn::SetBtn(const std::shared_ptr<ShardAttr>& shard, bool /*isSelected*/) {
    // Unlocking comes first because UnlockBtn writes its own icon, tint and blank text, which the
    // lines below then replace.
    if (isLocked) UnlockBtn();
    crntShard = shard;
    if (removeBtn) SetShown(removeBtn->node(), shard && shard->isSet);  // only a set shard can come off
    if (iconImg) iconImg->color = gfx::Color::White();
    if (shard && shard->isSet) {
        gear::SetSpr(iconImg, gear::AssetSpr(shard->sprIconID));
        SetText(desTMP, "<#A0938E>" + shard->GetName() + "</color>");
    } else {
        gear::SetSpr(iconImg, gear::AssetSpr(gfx::icon::kShardText));
        SetText(desTMP, "<#5A5353>" + gear::Lang("UI_NotEquipped") + "</color>");
    }
}

// Leaves crntShard as it was; the lock flag is what keeps the slot's handlers from acting.
void ShardEditBtn::LockBtn() {
    isLocked = true;
    SetShown(_lock, true);
    if (removeBtn) SetShown(removeBtn->node(), false);
    gear::SetSpr(iconImg, SprMgr::emptySpr);
    if (iconImg) iconImg->color = disabledColor;
    SetText(desTMP, "<#5A5353>" + gear::Label(UiLabel::GearSlotLocked) + "</color>");
}

void ShardEditBtn::UnlockBtn() {
    isLocked = false;
    SetShown(_lock, false);
    gear::SetSpr(iconImg, gear::AssetSpr(gfx::icon::kShardSlot));
    if (iconImg) iconImg->color = disabledColor;
    SetText(desTMP, "");
}

void ShardEditPnl::OnStart() {
    for (std::size_t i = 0; i < shardEditBtns.size(); ++i) {
        ShardEditBtn* b = shardEditBtns[i];
        if (!b) continue;
        // Takes the flag's address, not its value, since slots are locked and unlocked after the
        // handlers are bound.
        b->BindClick(gear::UnlessLocked(&b->isLocked, [this, i] {
            OnShardBtnPressed(static_cast<int>(i));
            Sfx(SfxType::MenuOpen);
        }));
        if (b->removeBtn)
            b->removeBtn->onClick
                .Subscribe(gear::UnlessLocked(&b->isLocked,
                                              [this, b] {
                                                  // Reads crntShard at the tap, so it removes the
                                                  // shard the slot holds by then.
                                                  RemoveShard(b->crntShard);
                                                  Sfx(SfxType::Equip);
                                              }))
                .AddTo(lifetime());
    }
}

void ShardEditPnl::UpdateBtns() {
    PlayerMgr* pm = PlayerMgr::Inst();
    if (!pm) return;
    for (std::size_t i = 0; i < shardEditBtns.size(); ++i) {
        ShardEditBtn* b = shardEditBtns[i];
        if (!b) continue;
        // A slot is open if it lies under the cap and has an entry. With a cap of 2, three entries
        // and four buttons, buttons 0 and 1 are set and 2 and 3 locked.
        if (static_cast<int>(i) < pm->shardCap && i < pm->shardSlot.size())
            b->SetBtn(pm->shardSlot[i], false);
        else
            b->LockBtn();
    }
}

void ShardEditPnl::OnShardBtnPressed(int pos) {
    PlayerMgr* pm = PlayerMgr::Inst();
    GearScreens* g = GearScreens::Inst();
    if (!pm || !g || !g->shardPnl) return;
    crntShard = std::dynamic_pointer_cast<ShardAttr>(pm->GetEqp(EqpType::Shard, pos));
    // The callback outlives this call, so it keeps a Ref and checks it before redrawing, and looks
    // GearScreens up again. If SetShard is not done, nothing is redrawn.
    Ref<ShardEditPnl> self(this);
    g->shardPnl->Show(crntShard, [self, pos](const std::shared_ptr<ShardAttr>& selected) {
        if (!actions::SetShard(selected, pos).done()) return;
        if (GearScreens* gs = GearScreens::Inst()) gs->UpdateEqpBtns();
        if (ShardEditPnl* e = self.get()) e->UpdateBtns();
    });
}

void ShardEditPnl::RemoveShard(const std::shared_ptr<ShardAttr>& shard) {
    if (!shard || !shard->isSet) return;
    if (!actions::RemoveShard(shard).done()) return;
    if (GearScreens* g = GearScreens::Inst()) g->UpdateEqpBtns();
    UpdateBtns();
}

void ShardPnl::OnStart() {
    if (!creator) return;
    creator->OnButtonClick = [this] {
        creator->UpdateBtns();
        UpdateDesTMP();
        Sfx(SfxType::BtnClick);
    };
    // Hides the panel even when there is no shard to pass on. The callback is copied so that
    // replacing OnShardSelect during the call does not destroy the running function.
    creator->OnButtonClickTwice = [this] {
        auto picked = std::dynamic_pointer_cast<ShardAttr>(creator->crntModel);
        auto onSelect = OnShardSelect;
        if (onSelect && picked) onSelect(picked);
        HideImmediate();
        Sfx(SfxType::Equip);
    };
}

// Lists the shards whose mod value is not 0. The compared shard is stored but, unlike in the
// inventory's Select mode, not added as a row.
void ShardPnl::Show(const std::shared_ptr<ShardAttr>& compare,
                    std::function<void(const std::shared_ptr<ShardAttr>&)> onShardSelect) {
    compareShard = compare;
    OnShardSelect = std::move(onShardSelect);
    if (creator) {
        std::vector<InvBtnListCreator::Model> list;
        if (InvMgr* inv = InvMgr::Inst())
            for (const auto& s : inv->ReferShardList())
                if (s->mod.val != 0) list.push_back(s);
        creator->SetModelList(std::move(list));
        // A selection left from another slot would confirm on a single tap.
        creator->crntModel.reset();
        creator->ScrollToTop();
    }
    // Nothing is selected yet, so the card is put in its initial state; the first tap fills it
    // through UpdateDesTMP.
    if (wpnEditBtn) wpnEditBtn->InitBtn();
    PnlBase::Show();
    if (creator) creator->UpdateBtns();
}

void ShardPnl::UpdateDesTMP() {
    if (wpnEditBtn && creator) wpnEditBtn->SetBtn(creator->crntModel);
}

}  // namespace ad
