#include "masterdata/GameArt.h"
#include "ui/demos/TalkDemo.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"
#include "services/LangMgr.h"
#include "ui/talk/Talk.h"
#include "ui/talk/TalkLayout.h"
#include "ui/talk/TalkPlay.h"
#include "ui/kit/UiLayout.h"

namespace ad {

namespace {

constexpr int kTalks = 29;

// Stands in for the view manager: writes what the talk's end steps ask for on the menu's
// status line. Under the talk screen lies a menu of every talk, reachable once one ends.
class TalkDemoHost : public Component, public ITalkHost {
  public:
    TalkPnl* pnl = nullptr;
    Node* menu = nullptr;
    ui::Text* status = nullptr;
    int talk = 0;

    bool CheckMapIsCleared(std::string_view) override { return false; }
    void ShowDialogByLangID(std::string_view titleLangID, std::string_view msgLangID) override {
        Status("dialog " + std::string(titleLangID) + " " + std::string(msgLangID));
    }
    void ShowCredit() override {
        Status("credits");
        // The credits' end closes the talk at once.
        if (pnl) pnl->HideImmediate();
    }
    void Play(int n) {
        if (!pnl) return;
        Status("talk " + std::to_string(n));
        if (menu) menu->SetActive(false);
        PlayTalkFromTable(*pnl, n, lang_);
    }

  protected:
    void Start() override {
        LangMgr* lang = LangMgr::Inst();
        lang_ = static_cast<int>(lang ? lang->crntLang : LangType::en);
        if (pnl) pnl->host = this;
        Play(talk);
    }
    // The menu comes back once the talk screen has closed.
    void Update() override {
        if (menu && pnl && !menu->activeSelf() && !pnl->node()->activeSelf()) menu->SetActive(true);
    }

  private:
    void Status(const std::string& s) {
        log::Info("[TalkDemo] " + s);
        if (status) status->SetText(s);
    }
    int lang_ = static_cast<int>(LangType::en);
};

// A box hung from the middle of the parent's top edge, y below it.
Node* TopCentred(Node* parent, const char* name, float y, float w, float h) {
    return PivotBox(parent, name, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -y}, {w, h});
}

}  // namespace

void BuildTalkDemo(Scene& scene, int talk) {
    // The language as the game picks it: the --lang setting, else the locale.
    scene.CreateNode("LangMgr")->AddComponent<LangMgr>();
    Node* canvas = scene.CreateNode("Canvas");
    canvas->rect().StretchToParent();
    Node* bg = canvas->CreateChild("Bg");
    bg->rect().StretchToParent();
    bg->AddComponent<ui::Image>()->SetSprite(gfx::SpriteListId::DngnBg, 0);

    Node* menu = canvas->CreateChild("DemoMenu");
    menu->rect().StretchToParent();
    Node* shade = menu->CreateChild("Shade");
    shade->rect().StretchToParent();
    shade->AddComponent<ui::Image>()->color = gfx::Color(0.0f, 0.0f, 0.0f, 0.55f);
    LineText(TopCentred(menu, "HeadTMP", 120.0f, 480.0f, 50.0f), 32.0f, gfx::HAlign::Center,
             gfx::Color::White())
        ->SetText("<style=h0>Story talks</style>");
    ui::Text* status = LineText(TopCentred(menu, "statusTMP", 176.0f, 500.0f, 36.0f), 20.0f,
                                gfx::HAlign::Center, gfx::Color::Rgb(0xF5BD52));
    Node* grid = TopCentred(menu, "Talks", 240.0f, 460.0f, 560.0f);
    auto* layout = grid->AddComponent<ui::GridLayoutGroup>();
    layout->cellSize = {84.0f, 84.0f};
    layout->cellSpacing = {10.0f, 10.0f};
    layout->columns = 5;

    TalkPnl* pnl = BuildTalkPnl(*canvas);
    auto* host = canvas->AddComponent<TalkDemoHost>();
    host->pnl = pnl;
    host->status = status;
    host->menu = menu;
    host->talk = talk;

    for (int i = 0; i < kTalks; ++i) {
        const std::string name = "Talk" + std::to_string(i);
        Node* b = grid->CreateChild(name);
        b->rect().sizeDelta = {84.0f, 84.0f};
        auto* img = b->AddComponent<ui::Image>();
        img->color = gfx::Color(0.12f, 0.12f, 0.17f, 0.95f);
        img->cornerRadius = 16.0f;
        b->AddComponent<ui::Button>()
            ->onClick.Subscribe([host, i] { host->Play(i); })
            .AddTo(host->lifetime());
        Node* l = b->CreateChild("Label");
        l->rect().StretchToParent();
        LineText(l, 28.0f, gfx::HAlign::Center, gfx::Color::White())->SetText(std::to_string(i));
    }
}

}  // namespace ad
