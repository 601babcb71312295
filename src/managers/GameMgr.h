#pragma once
// Start-up of the main scene, the low-memory notice and the app-level actions.
//
// When its scene object starts, the game manager sets up the device and the random
// generator, shows the loading panel, loads every save category and brings the managers up
// in a fixed order:
//   DataMgr texts, DngnMgr.OnLoad, ViewMgr.OnLoad, InvMgr.OnLoad, MapMgr.OnLoad, PlayerMgr.OnLoad
// and hides the loading panel again. InvMgr.OnLoad subscribes to the time manager's one
// report, so the game manager must start before the time manager: CreateGameManagers
// (MainScene.h) makes it the scene's first component.
//
//   GameMgr::SetStartOptions({.seed = 42});   // headless --seed: the run repeats exactly
//   GameMgr::NotifyLowMemory();                // the platform's low-memory notice
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "services/GameLinks.h"
#include "toolkit/Singleton.h"

namespace ad {

class GameMgr : public Singleton<GameMgr> {
  public:
    // Set by the app before the main scene starts.
    struct StartOptions {
        // --seed: seeds the global generator (instead of the clock's milliseconds), the GUID
        // source and the tweens' shake generator.
        std::optional<std::uint32_t> seed;
        std::string developerPageUrl = GameLinks{}.developerPageUrl;
        std::string storePageUrl = GameLinks{}.StorePageUrl();  // the store-details prefix and the package id
    };
    // What InitGame asked of the device; the app's window and input follow it.
    struct DeviceSetup {
        int targetFrameRate = 0;
        bool vSync = true;
        bool screenNeverSleeps = false;
        bool backButtonLeavesApp = false;
    };

    NodeRef loadingPnl;  // may be absent

    static void SetStartOptions(StartOptions options);
    static const StartOptions& startOptions();
    static const DeviceSetup& deviceSetup();
    // Runs the registered low-memory handler, when a game manager has registered one.
    static void NotifyLowMemory();

    // The seed InitGame used for the global generator.
    std::uint32_t usedSeed() const { return usedSeed_; }

    void InitGame();
    void LoadDone();
    void StartGame();
    void OnLowMemory();
    void QuitApp();
    void JumpToOtherAppPage();
    void JumpToReviewAndroid();
    void ShowSettingPnl() {}
    void AskForReview() {}
    void ShowReviewPnl() {}

  protected:
    void Init() override;
    void Start() override;
    void OnDestroy() override;

  private:
    std::uint32_t usedSeed_ = 0;
};

}  // namespace ad
