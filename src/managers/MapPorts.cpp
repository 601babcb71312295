/*
 * Carries the map's game calls over to the player, inventory and dungeon managers. The adapter
 * keeps no state and no pointers: a call looks its manager up through Inst(), and without that
 * manager it gives a neutral answer or does nothing.
 */
#include "managers/MapPorts.h"

#include "managers/DngnMgr.h"
#include "managers/InvMgr.h"
#include "managers/PlayerMgr.h"

namespace ad {

namespace {

class ManagersMapGame final : public IMapGame {
  public:
    bool BtlerIsNotReady() override {
        PlayerMgr* pm = PlayerMgr::Inst();
        // No player manager counts as not ready, the same answer as an empty loadout.
        return !pm || pm->BtlerIsNotReady();
    }
    void StartDngnByID(const std::string& dngnID) override {
        if (DngnMgr* dm = DngnMgr::Inst()) dm->StartDngnByID(dngnID);
    }
    std::shared_ptr<ArmAttr> CreateArm(const std::string& eqpID) override {
        InvMgr* inv = InvMgr::Inst();
        return inv ? inv->CreateArm(eqpID) : nullptr;
    }
    bool AddArmToInv(const std::shared_ptr<ArmAttr>& arm, bool withSave) override {
        InvMgr* inv = InvMgr::Inst();
        return inv && inv->AddArmToInv(arm, withSave);
    }
    std::shared_ptr<WpnAttr> AddWpnToInvByID(const std::string& eqpID, int lv, int rarity,
                                             bool withSave) override {
        InvMgr* inv = InvMgr::Inst();
        return inv ? inv->AddWpnToInvByID(eqpID, lv, rarity, withSave) : nullptr;
    }
    void UnlockArmSlot() override {
        if (PlayerMgr* pm = PlayerMgr::Inst()) pm->UnlockArmSlot();
    }
    void UnlockShardSlot() override {
        if (PlayerMgr* pm = PlayerMgr::Inst()) pm->UnlockShardSlot();
    }
};

}  // namespace

IMapGame& SceneMapGame() {
    // Built on the first call and shared by later callers, which works because the object holds
    // nothing.
    static ManagersMapGame game;
    return game;
}

}  // namespace ad
