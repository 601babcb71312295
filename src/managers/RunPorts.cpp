#include "managers/RunPorts.h"

#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "managers/BattleMgr.h"
#include "managers/DngnMgr.h"

namespace ad {

namespace {

// The port last found, while it lives in the current scene: the run asks many times a frame,
// and a walk over every object of the scene each time cost more than the run itself. Objects
// only join the scene's list at its end, so the first port found stays the first; a walk that
// found none holds until another object joins.
template <class Port>
struct FoundPort {
    Scene* scene = nullptr;
    Port* port = nullptr;
    LifetimeToken life;
    std::uint64_t missedAt = 0;  // Scene::JoinsSoFar() of the walk that found none
};

template <class Port>
Port* FindPort(Port* override) {
    if (override) return override;
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    static FoundPort<Port> found;
    if (found.scene == scene) {
        if (found.port && !found.life.ended()) return found.port;
        if (!found.port && found.missedAt == Scene::JoinsSoFar()) return nullptr;
    }
    // Hidden screens answer too: the run drives the battle screen before it shows it.
    Port* p = scene->FindObjectOfType<Port>(true);
    auto* c = dynamic_cast<Component*>(p);
    found = c ? FoundPort<Port>{scene, p, c->lifetimeToken(), 0}
              : FoundPort<Port>{scene, nullptr, {}, Scene::JoinsSoFar()};
    return p;
}

// No loadout in the scene: a spare player and no battlers.
class NullLoadout final : public IRunLoadout {
  public:
    PlayerAttr& Player() override { return spare_; }
    std::unique_ptr<Btler> GetBtler(int) override { return nullptr; }

  private:
    PlayerAttr spare_;
};

// No inventory in the scene: items are still made (the result screen shows them) but kept
// nowhere.
class NullInventory final : public IRunInventory {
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
    bool AddWpnToInv(const std::shared_ptr<WpnAttr>& wpn, bool) override {
        log::Warn("AddWpnToInv " + (wpn ? wpn->id : std::string("(none)")) + ": no inventory port");
        return false;
    }
    bool AddArmToInv(const std::shared_ptr<ArmAttr>& arm, bool) override {
        log::Warn("AddArmToInv " + (arm ? arm->id : std::string("(none)")) + ": no inventory port");
        return false;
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

}  // namespace

void IEnemyView::DoEnemyAttackAction(const EnemyBlow& blow) {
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
    static NullLoadout fallback;
    if (auto* p = FindPort<IRunLoadout>(RunPortOverrides().loadout)) return *p;
    return fallback;
}

IRunInventory& RunInventory() {
    static NullInventory fallback;
    if (auto* p = FindPort<IRunInventory>(RunPortOverrides().inventory)) return *p;
    return fallback;
}

IRunMap& RunMap() {
    static NullMap fallback;
    if (auto* p = FindPort<IRunMap>(RunPortOverrides().map)) return *p;
    return fallback;
}

IRunScreens& RunScreens() {
    static IRunScreens fallback;  // every call does nothing
    if (auto* p = FindPort<IRunScreens>(RunPortOverrides().screens)) return *p;
    return fallback;
}

IRunTasks& RunTasks() {
    static IRunTasks fallback;
    if (auto* p = FindPort<IRunTasks>(RunPortOverrides().tasks)) return *p;
    return fallback;
}

IRunEffects& RunEffects() {
    static IRunEffects fallback;
    if (auto* p = FindPort<IRunEffects>(RunPortOverrides().effects)) return *p;
    return fallback;
}

IBattlePnl& RunBattlePnl() {
    static IBattlePnl fallback;
    if (auto* p = FindPort<IBattlePnl>(RunPortOverrides().battlePnl)) return *p;
    return fallback;
}

IBattlePresenter& RunBattlePresenter() {
    static IBattlePresenter fallback;
    if (auto* p = FindPort<IBattlePresenter>(RunPortOverrides().presenter)) return *p;
    return fallback;
}

}  // namespace ad
