#include "managers/MapPorts.h"

#include "engine/core/Log.h"
#include "managers/DngnMgr.h"
#include "managers/InvMgr.h"
#include "managers/PlayerMgr.h"
#include "managers/SaveMgr.h"

namespace ad {

namespace {

// The loadout, inventory and run operations the map needs are still being built in their
// managers; each call uses the manager's own operation once it has one, and until then
// the nearest thing the manager's state allows.
template <class P>
bool NoWeaponEquipped(P* pm) {
    if constexpr (requires { pm->BtlerIsNotReady(); }) {
        return pm->BtlerIsNotReady();
    } else {
        for (const auto& w : pm->wpnSlot)
            if (w && w->isSet) return false;
        return true;
    }
}

template <class D>
void StartRun(D* dm, const std::string& dngnID) {
    if constexpr (requires { dm->StartDngnByID(dngnID); }) {
        dm->StartDngnByID(dngnID);
    } else {
        log::Warn("[MapMgr] no dungeon run to start " + dngnID);
    }
}

template <class I>
std::shared_ptr<ArmAttr> MakeArm(I* inv, const std::string& eqpID) {
    if constexpr (requires { inv->CreateArm(eqpID); }) {
        return inv->CreateArm(eqpID);
    } else {
        auto a = std::make_shared<ArmAttr>();
        a->id = eqpID;
        a->Restore();
        if (!a->isSet) return nullptr;
        a->isNew = true;
        return a;
    }
}

template <class I>
bool AddArm(I* inv, const std::shared_ptr<ArmAttr>& arm, bool withSave) {
    if constexpr (requires { inv->AddArmToInv(arm, withSave); }) {
        return inv->AddArmToInv(arm, withSave);
    } else {
        if (!arm) return false;
        inv->armList.push_back(arm);
        if (withSave)
            if (SaveMgr* s = SaveMgr::Inst()) s->Save(SaveFileName::ArmList, true);
        return true;
    }
}

template <class I>
std::shared_ptr<WpnAttr> AddWpn(I* inv, const std::string& eqpID, int lv, int rarity, bool withSave) {
    if constexpr (requires { inv->AddWpnToInvByID(eqpID, lv, rarity, withSave); }) {
        return inv->AddWpnToInvByID(eqpID, lv, rarity, withSave);
    } else {
        log::Warn("[MapMgr] no weapon factory for " + eqpID);
        return nullptr;
    }
}

template <class P>
void ArmSlotUp(P* pm) {
    if constexpr (requires { pm->UnlockArmSlot(); }) {
        pm->UnlockArmSlot();
    } else {
        log::Warn("[MapMgr] no arm slot unlock");
    }
}

template <class P>
void ShardSlotUp(P* pm) {
    if constexpr (requires { pm->UnlockShardSlot(); }) {
        pm->UnlockShardSlot();
    } else {
        log::Warn("[MapMgr] no shard slot unlock");
    }
}

class ManagersMapGame final : public IMapGame {
  public:
    bool BtlerIsNotReady() override {
        PlayerMgr* pm = PlayerMgr::Inst();
        return !pm || NoWeaponEquipped(pm);
    }
    void StartDngnByID(const std::string& dngnID) override {
        if (DngnMgr* dm = DngnMgr::Inst()) StartRun(dm, dngnID);
    }
    std::shared_ptr<ArmAttr> CreateArm(const std::string& eqpID) override {
        InvMgr* inv = InvMgr::Inst();
        return inv ? MakeArm(inv, eqpID) : nullptr;
    }
    bool AddArmToInv(const std::shared_ptr<ArmAttr>& arm, bool withSave) override {
        InvMgr* inv = InvMgr::Inst();
        return inv && AddArm(inv, arm, withSave);
    }
    std::shared_ptr<WpnAttr> AddWpnToInvByID(const std::string& eqpID, int lv, int rarity,
                                             bool withSave) override {
        InvMgr* inv = InvMgr::Inst();
        return inv ? AddWpn(inv, eqpID, lv, rarity, withSave) : nullptr;
    }
    void UnlockArmSlot() override {
        if (PlayerMgr* pm = PlayerMgr::Inst()) ArmSlotUp(pm);
    }
    void UnlockShardSlot() override {
        if (PlayerMgr* pm = PlayerMgr::Inst()) ShardSlotUp(pm);
    }
};

}  // namespace

IMapGame& SceneMapGame() {
    static ManagersMapGame game;
    return game;
}

}  // namespace ad
