/*
 * Builds a scene with the map screen and a host that plays the rest of the game for it.
 * BuildMapDemo creates the services, the manager and the screen and links them; the host's Start
 * then loads the map and shows the current area. A stage started through IMapGame is answered by
 * clearing its node at once.
 */
#include "ui/demos/MapDemo.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "managers/MapMgr.h"
#include "model/Texts.h"
#include "services/AudioMgr.h"
#include "services/LangMgr.h"
#include "ui/map/MapPnl.h"

namespace ad {

namespace {

// Stands in for the start-up order (the map's load, then the town's map button) and for
// the dungeon run: a stage entered is won at once, so a script can walk the map.
class MapDemoHost : public Component, public IMapGame {
  public:
    MapMgr* mgr = nullptr;
    MapPnl* pnl = nullptr;

    bool BtlerIsNotReady() override { return false; }
    // The win goes to the manager's current node; dngnID is only logged. A node already cleared is
    // left alone, so entering it again changes nothing here.
    void StartDngnByID(const std::string& dngnID) override {
        log::Info("[MapDemo] won " + dngnID);
        MapInfo* node = mgr->crntInfo;
        if (node && !node->isCleared()) mgr->FirstClear(node->id);
    }
    std::shared_ptr<ArmAttr> CreateArm(const std::string&) override { return nullptr; }
    bool AddArmToInv(const std::shared_ptr<ArmAttr>&, bool) override { return false; }
    std::shared_ptr<WpnAttr> AddWpnToInvByID(const std::string&, int, int, bool) override { return nullptr; }
    void UnlockArmSlot() override {}
    void UnlockShardSlot() override {}

  protected:
    // BuildMapDemo must have set mgr and pnl by now: both are used without a null check.
    void Start() override {
        if (LangMgr* lang = LangMgr::Inst()) texts::SetCrntLang(static_cast<int>(lang->crntLang));
        mgr->mapPnl = pnl;
        mgr->game = this;
        mgr->OnLoad();
        mgr->SetArea(mgr->crntArea, false);
        pnl->SetMap({});
    }
};

}  // namespace

void BuildMapDemo(Scene& scene) {
    Node* services = scene.CreateNode("Services");
    services->CreateChild("LangMgr")->AddComponent<LangMgr>();
    services->CreateChild("AudioMgr")->AddComponent<AudioMgr>();

    Node* canvas = scene.CreateNode("Canvas");
    canvas->rect().StretchToParent();
    auto* mgr = canvas->CreateChild("MapMgr")->AddComponent<MapMgr>();
    MapPnl* pnl = BuildMapPnl(*canvas);
    pnl->mapMgr = mgr;
    for (AreaPnl* page : pnl->areaList) page->mapMgr = mgr;
    auto* host = canvas->AddComponent<MapDemoHost>();
    host->mgr = mgr;
    host->pnl = pnl;
}

}  // namespace ad
