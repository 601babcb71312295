#pragma once
// The town shell in a scene of its own, with the text and sound services, on 10 ms frames
// of the virtual clock. The map's progress is a stand-in the test fills.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../managers/ManagersTestSupport.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/storage/KvStore.h"
#include "model/Texts.h"
#include "managers/MainScene.h"
#include "services/AudioMgr.h"
#include "services/ColorMgr.h"
#include "services/LangMgr.h"
#include "toolkit/Dispatcher.h"
#include "ui/shell/TownShell.h"
#include "ui/shell/ViewMgr.h"

namespace ad::test {

// The game's own managers under the shell, with a time manager that answers at once: a
// Boot() extra for tests of the whole main scene.
inline void AddGameManagers(Scene& s) {
    Node* mgrs = CreateGameManagers(s);
    mgrs->CreateChild("TimeMgr")->AddComponent<FakeTimeMgr>();
    mgrs->CreateChild("ColorMgr")->AddComponent<ColorMgr>();
    mgrs->CreateChild("Dispatcher")->AddComponent<Dispatcher>();
}

class ShellTest : public ::testing::Test {
  protected:
    using Extra = std::function<void(Scene&)>;

    void SetUp() override {
        char tmpl[] = "/tmp/ad-shell-XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        ASSERT_NE(made, nullptr);
        root_ = made;
        storage::SetDataRoot(root_);
        LangMgr::SetOverride("en");
        savedLang_ = texts::CrntLang();
        texts::SetCrntLang(static_cast<int>(LangType::en));  // the story's texts too
    }
    void TearDown() override {
        scene.reset();
        TweenService::Main().KillAll();
        LangMgr::SetOverride("");
        texts::SetCrntLang(savedLang_);
        storage::SetDataRoot("");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Builds the shell (after `extra`, which may add managers), lets `wire` set its hooks,
    // and runs one frame, so every start has run.
    void Boot(const Extra& extra = {}, const std::function<void()>& wire = {}) {
        scene.reset();
        TweenService::Main().KillAll();
        scene = std::make_unique<Scene>("Main");
        scene->MakeCurrent();
        scene->Build([&](Scene& s) {
            if (extra) extra(s);
            Node* svc = s.CreateNode("Services");
            svc->CreateChild("LangMgr")->AddComponent<LangMgr>();
            svc->CreateChild("AudioMgr")->AddComponent<AudioMgr>();
            vm = BuildTownShell(s);
            if (mapStandIn) {
                vm->mapView.unlockedArea = [this] { return unlockedArea; };
                vm->mapView.isCleared = [this](const std::string& id) { return cleared.count(id) > 0; };
            }
            if (wire) wire();
        });
        scene->RunFrame(10'000);
    }

    void RunFor(double seconds) {
        const std::int64_t end = scene->time().unscaledTimeMicros() + SecondsToMicros(seconds);
        while (scene->time().unscaledTimeMicros() < end) scene->RunFrame(10'000);
    }

    Node* Find(const std::string& path) const { return scene->Find(path); }
    std::string TextAt(const std::string& path) const {
        Node* n = Find(path);
        ui::Text* t = n ? n->GetComponent<ui::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    bool Active(const std::string& path) const {
        Node* n = Find(path);
        return n && n->activeInHierarchy();
    }
    // How many times the effect has played since the last call.
    int Played(SfxType sfx) {
        auto* null = dynamic_cast<audio::NullAudioBackend*>(&AudioMgr::Inst()->backend());
        if (!null) return -1;
        int n = 0;
        for (const audio::PlayedSound& p : null->played())
            if (p.kind == audio::PlayedSound::Effect && p.index == static_cast<int>(sfx)) ++n;
        return n;
    }
    void ClearPlayed() {
        if (auto* null = dynamic_cast<audio::NullAudioBackend*>(&AudioMgr::Inst()->backend()))
            null->ClearPlayed();
    }

    std::unique_ptr<Scene> scene;
    ViewMgr* vm = nullptr;
    bool mapStandIn = true;  // false: the map manager's own progress
    int unlockedArea = 1;
    std::set<std::string> cleared;
    std::string root_;
    int savedLang_ = 0;
};

}  // namespace ad::test
