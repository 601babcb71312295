/*
 * Plays one talk on a bare canvas without the rest of the game. BuildTalkDemo sets up a
 * background, the talk panel and a host component; when the host starts, it attaches itself to the
 * panel and plays the talk from the table in the current language.
 */
#include "ui/TalkDemo.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"
#include "model/Texts.h"
#include "ui/Talk.h"
#include "ui/TalkLayout.h"
#include "ui/TalkPlay.h"

namespace ad {

namespace {

// Stands in for the view manager: logs what the talk's end steps ask for.
class TalkDemoHost : public Component, public ITalkHost {
  public:
    TalkPnl* pnl = nullptr;
    int talk = 0;

    // No map counts as cleared in the demo, whatever name is asked for.
    bool CheckMapIsCleared(std::string_view) override { return false; }
    void ShowDialogByLangID(std::string_view titleLangID, std::string_view msgLangID) override {
        log::Info("[TalkDemo] dialog " + std::string(titleLangID) + " / " + std::string(msgLangID));
    }
    void ShowCredit() override { log::Info("[TalkDemo] credits"); }

  protected:
    void Start() override {
        if (!pnl) return;
        // The host is set before playback begins, so it is there for any step that calls it.
        pnl->host = this;
        PlayTalkFromTable(*pnl, talk, texts::CrntLang());
    }
};

}  // namespace

void BuildTalkDemo(Scene& scene, int talk) {
    Node* canvas = scene.CreateNode("Canvas");
    canvas->rect().StretchToParent();
    Node* bg = canvas->CreateChild("Bg");
    bg->rect().StretchToParent();
    bg->AddComponent<ui::Image>()->SetSprite(gfx::SpriteListId::DngnBg, 0);
    TalkPnl* pnl = BuildTalkPnl(*canvas);
    auto* host = canvas->AddComponent<TalkDemoHost>();
    // Both fields must be filled before Start runs; without a panel it returns and nothing plays.
    host->pnl = pnl;
    host->talk = talk;
}

}  // namespace ad
