#include "managers/GameMgr.h"

#include <chrono>
#include <functional>

#include "engine/core/App.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/platform/Device.h"
#include "managers/DataMgr.h"
#include "managers/DngnMgr.h"
#include "managers/InvMgr.h"
#include "managers/MapMgr.h"
#include "managers/PlayerMgr.h"
#include "managers/SaveMgr.h"
#include "managers/ViewPorts.h"
#include "services/TimeMgr.h"
#include "services/UiLabels.h"
#include "toolkit/UtilityMgr.h"

namespace ad {

namespace {

GameMgr::StartOptions& Options() {
    static GameMgr::StartOptions o;
    return o;
}

GameMgr::DeviceSetup& Device() {
    static GameMgr::DeviceSetup d;
    return d;
}

std::function<void()>& LowMemoryHandler() {
    static std::function<void()> h;
    return h;
}

// The game manager whose handler is registered.
ObjectId& LowMemoryOwner() {
    static ObjectId id;
    return id;
}

void SetLoadingPnl(const NodeRef& pnl, bool active) {
    if (Node* n = pnl.get()) n->SetActive(active);
}

}  // namespace

void GameMgr::SetStartOptions(StartOptions options) {
    Options() = std::move(options);
}
const GameMgr::StartOptions& GameMgr::startOptions() {
    return Options();
}
const GameMgr::DeviceSetup& GameMgr::deviceSetup() {
    return Device();
}

void GameMgr::NotifyLowMemory() {
    if (LowMemoryHandler()) LowMemoryHandler()();
}

void GameMgr::Init() {
    Ref<GameMgr> self = this;
    LowMemoryOwner() = objectId();
    LowMemoryHandler() = [self] {
        if (GameMgr* g = self.get()) g->OnLowMemory();
    };
}

void GameMgr::OnDestroy() {
    // Only the registered manager's own handler goes (a removed duplicate registered none).
    if (LowMemoryOwner() != objectId()) return;
    LowMemoryHandler() = nullptr;
    LowMemoryOwner() = {};
}

void GameMgr::Start() {
    // A scene built in the wrong order: the time check has reported to no one, and the shop
    // stays shut until the next start.
    if (const TimeMgr* time = scene().FindObjectOfType<TimeMgr>(); time && time->started())
        log::Error("[GameMgr] TimeMgr started before GameMgr; its time check reached no one");
    InitGame();
    SetLoadingPnl(loadingPnl, true);
    SaveMgr* save = SaveMgr::Inst();
    if (!save) return;  // "SaveMgr is nothing" is logged; nothing can start without the save
    save->LoadAllData([this] { LoadDone(); });
}

void GameMgr::InitGame() {
    DeviceSetup& d = Device();
    d.vSync = false;
    d.targetFrameRate = 30;
    if (App* app = App::Current()) app->SetTargetFrameRate(30);
    d.screenNeverSleeps = true;
    platform::KeepScreenOn(true);
    TweenService::Main();  // made with its default settings on first use
    d.backButtonLeavesApp = true;

    if (Options().seed) {
        // A headless run with --seed repeats exactly: item ids and shakes follow the seed too.
        usedSeed_ = *Options().seed;
        SeedGuidSource(usedSeed_);
        TweenService::Main().SeedShake(usedSeed_);
    } else {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        usedSeed_ = static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
    }
    Random::Global().Seed(static_cast<int>(usedSeed_));
}

void GameMgr::LoadDone() {
    StartGame();
}

void GameMgr::StartGame() {
    if (DataMgr* data = DataMgr::Inst()) {
        data->UpdateMoneyTMP();
        data->UpdateStoneTMP();
    }
    if (DngnMgr* dngn = DngnMgr::Inst()) dngn->OnLoad();
    View().OnLoad();
    // The inventory before the loadout (shard sets refer to owned shards), the map before
    // the loadout (slot capacities come from cleared nodes).
    if (InvMgr* inv = InvMgr::Inst()) inv->OnLoad();
    if (MapMgr* map = MapMgr::Inst()) map->OnLoad();
    if (PlayerMgr* player = PlayerMgr::Inst()) player->OnLoad();
    SetLoadingPnl(loadingPnl, false);
}

void GameMgr::OnLowMemory() {
    // Assets are made on first use and kept for the scene; there is nothing to release early.
    log::Error("[GameMgr] Low Memory");
}

void GameMgr::QuitApp() {
    UtilityMgr::QuitApp();
}

// A page that cannot be opened (no link, no browser) says so instead of nothing happening.
void GameMgr::JumpToOtherAppPage() {
    if (!platform::OpenUrl(Options().developerPageUrl))
        View().ShowMsg(UiText(UiLabel::LinkNotOpened, UiLang()));
}

void GameMgr::JumpToReviewAndroid() {
    if (!platform::OpenUrl(Options().storePageUrl)) View().ShowMsg(UiText(UiLabel::LinkNotOpened, UiLang()));
}

}  // namespace ad
