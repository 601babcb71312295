/*
 * Puts the main scene together in a fixed order: managers, services, town shell, then a runner for
 * debug actions if some were asked for. Two small components do work that must wait for the scene
 * to come alive: one passes on the language in Awake, the other runs the actions in Start and
 * reports through the caller's flags.
 */
#include "app/Scenes.h"

#include "engine/core/Log.h"
#include "managers/DebugMgr.h"
#include "managers/MainScene.h"
#include "model/Texts.h"
#include "services/AudioMgr.h"
#include "services/ColorMgr.h"
#include "services/LangMgr.h"
#include "services/TimeMgr.h"
#include "toolkit/Dispatcher.h"
#include "ui/shell/TownShell.h"

namespace ad::app {

namespace {

// Hands the language manager's choice to the model's texts when the scene wakes, before
// any start (the start-up's screens already show texts).
class ModelLangLink : public Component {
  protected:
    void Awake() override {
        // The language goes over as a plain number, so LangMgr's enum and the model's texts must
        // number the languages alike.
        if (LangMgr* lang = LangMgr::Inst()) texts::SetCrntLang(static_cast<int>(lang->crntLang));
    }
};

// Runs the debug menu's actions named on the command line, after every other start.
class DebugActionRunner : public Component {
  public:
    MainSceneOptions options;

  protected:
    void Start() override {
        bool ok = true;
        DebugMgr* debug = DebugMgr::Inst();
        for (const std::string& name : options.debugActions) {
            // A missing name does not stop the rest: with the second of three unknown, the first
            // and third still run and ok ends false. Without a DebugMgr every name counts as
            // missing.
            const bool found = debug && debug->RunAction(name);
            if (found) log::Info("[debug] ran " + name);
            ok = ok && found;
        }
        if (options.debugActionsOk) *options.debugActionsOk = ok;
        // Set whether or not the names were found, so the caller can tell a run with unknown names
        // from one that never happened.
        if (options.debugActionsRan) *options.debugActionsRan = true;
    }
};

}  // namespace

void BuildMainScene(Scene& scene, const MainSceneOptions& options) {
    Node* managers = CreateGameManagers(scene);
    if (auto* debug = managers->GetComponentInChildren<DebugMgr>(true))
        debug->enableDebugButton = options.debugOverlay;

    Node* services = scene.CreateNode("Services");
    services->CreateChild("TimeMgr")->AddComponent<TimeMgr>();
    services->CreateChild("AudioMgr")->AddComponent<AudioMgr>();
    Node* lang = services->CreateChild("LangMgr");
    lang->AddComponent<LangMgr>();
    // Added after LangMgr because its Awake reads the language chosen there.
    lang->AddComponent<ModelLangLink>();
    services->CreateChild("ColorMgr")->AddComponent<ColorMgr>();
    services->CreateChild("Dispatcher")->AddComponent<Dispatcher>();

    BuildTownShell(scene);
    AddDebugActions(scene, options);
}

void AddDebugActions(Scene& scene, const MainSceneOptions& options) {
    // The runner keeps a copy of the options, but the two flags stay the caller's and must outlive
    // this call until Start has run. With no actions, neither flag is touched.
    if (!options.debugActions.empty())
        scene.CreateNode("DebugActions")->AddComponent<DebugActionRunner>()->options = options;
}

}  // namespace ad::app
