#include "managers/RunPorts.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "managers/BattleMgr.h"
#include "managers/DngnMgr.h"
#include "managers/InvMgr.h"
#include "managers/PlayerMgr.h"
#include "managers/SaveMgr.h"

namespace ad {

namespace {

template <class Port>
Port* FindPort(Port* override) {
    if (override) return override;
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    for (Component* c : scene->FindObjectsOfType<Component>())
        if (auto* p = dynamic_cast<Port*>(c)) return p;
    return nullptr;
}

// The loadout's own state until PlayerMgr answers the port itself.
class PlayerMgrLoadout final : public IRunLoadout {
  public:
    PlayerAttr& Player() override {
        if (PlayerMgr* pm = PlayerMgr::Inst()) return pm->_player;
        return spare_;
    }
    std::unique_ptr<Btler> GetBtler(int index) override {
        PlayerMgr* pm = PlayerMgr::Inst();
        if (!pm || index < 0 || index >= PlayerMgr::MAX_ARM_COUNT) return nullptr;
        const auto& arm = pm->armSlot[static_cast<std::size_t>(index)];
        const auto& wpn = pm->wpnSlot[static_cast<std::size_t>(index)];
        if (!arm || !arm->isSet || !wpn || !wpn->isSet) return nullptr;
        auto b = std::make_unique<Btler>();
        b->SetBtler(index, *arm, *wpn, pm->shardModDict);
        return b;
    }

  private:
    PlayerAttr spare_;
};

// Makes items through the model and appends them to the inventory's lists.
class ModelInventory final : public IRunInventory {
  public:
    std::shared_ptr<WpnAttr> CreateWpn(const std::string& eqpID, int lv, int wpnRarity,
                                       int modRank) override {
        auto w = std::make_shared<WpnAttr>();
        w->id = eqpID;
        w->lv = lv;
        w->Restore();
        w->AddRandomMod(lv, wpnRarity, modRank);
        w->UpdateModDict();
        w->isNew = true;
        return w;
    }
    std::shared_ptr<ArmAttr> CreateArm(const std::string& eqpID) override {
        auto a = std::make_shared<ArmAttr>();
        a->id = eqpID;
        a->Restore();
        a->isNew = true;
        return a;
    }
    bool AddWpnToInv(const std::shared_ptr<WpnAttr>& wpn, bool withSave) override {
        InvMgr* inv = InvMgr::Inst();
        if (!inv || !wpn) return false;
        inv->wpnList.push_back(wpn);
        if (withSave)
            if (SaveMgr* s = SaveMgr::Inst()) s->Save(SaveFileName::WpnList, true);
        return true;
    }
    bool AddArmToInv(const std::shared_ptr<ArmAttr>& arm, bool withSave) override {
        InvMgr* inv = InvMgr::Inst();
        if (!inv || !arm) return false;
        inv->armList.push_back(arm);
        if (withSave)
            if (SaveMgr* s = SaveMgr::Inst()) s->Save(SaveFileName::ArmList, true);
        return true;
    }
    void GetHighGradeArm(const std::string& hgArmID, bool) override {
        log::Warn("GetHighGradeArm " + hgArmID + ": no inventory port");
    }
};

class NullMap final : public IRunMap {
  public:
    void UnlockNextStage(const std::string& mapID) override {
        log::Warn("UnlockNextStage " + mapID + ": no map port");
    }
};

class NullScreens final : public IRunScreens {
  public:
    void ShowDngnName(const std::string&) override {}
    void ShowTaskBtn() override {}
    void SetResult(BattleResultType, int, int, const std::vector<std::shared_ptr<EqpAttr>>&, bool,
                   int) override {}
    bool ResultPnlIsActive() const override { return false; }
    std::vector<TaskReturn> GetTaskReturns(int) override { return {}; }
    void SetRiskPnl(const std::string&) override {}
    void UpdateTaskList() override {}
};

class NullEffects final : public IRunEffects {
  public:
    void CreatePopupWorldToCanvas(const PopupInfo&) override {}
    void CreateFx(int, Vec3, float) override {}
    float PopupDrift() override { return 0.0f; }
    void CreateNotif(const std::string&) override {}
    void CreateInfoNotif(const std::string&) override {}
};

}  // namespace

void HeadlessBattlePnl::DoEnemyAttackAction(const EnemyBlow& blow) {
    BattleMgr* bm = BattleMgr::Inst();
    if (!bm) return;
    DngnMgr* dm = DngnMgr::Inst();
    const float peak = 0.1f * (dm ? dm->SpeedInverse() : 1.0f);
    TweenService::Main()
        .DelayedCall(peak, [bm, blow] { bm->LandEnemyBlow(blow); })
        .SetLink(bm->lifetimeToken());
}

RunPortSet& RunPortOverrides() {
    static RunPortSet set;
    return set;
}

IRunLoadout& RunLoadout() {
    static PlayerMgrLoadout fallback;
    if (auto* p = FindPort<IRunLoadout>(RunPortOverrides().loadout)) return *p;
    return fallback;
}

IRunInventory& RunInventory() {
    static ModelInventory fallback;
    if (auto* p = FindPort<IRunInventory>(RunPortOverrides().inventory)) return *p;
    return fallback;
}

IRunMap& RunMap() {
    static NullMap fallback;
    if (auto* p = FindPort<IRunMap>(RunPortOverrides().map)) return *p;
    return fallback;
}

IRunScreens& RunScreens() {
    static NullScreens fallback;
    if (auto* p = FindPort<IRunScreens>(RunPortOverrides().screens)) return *p;
    return fallback;
}

IRunEffects& RunEffects() {
    static NullEffects fallback;
    if (auto* p = FindPort<IRunEffects>(RunPortOverrides().effects)) return *p;
    return fallback;
}

IBattlePnl& BattlePnl() {
    static HeadlessBattlePnl fallback;
    if (auto* p = FindPort<IBattlePnl>(RunPortOverrides().battlePnl)) return *p;
    return fallback;
}

}  // namespace ad
