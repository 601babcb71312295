/*
 * Lays out a demo screen and keeps its widgets busy. BuildToolkitDemo creates the nodes, adds one
 * ToolkitDemo and hands it pointers to the containers and widgets; Awake makes a pool for each of
 * the three containers. From then on Update compares the clock with four due times to spawn popups
 * and notices, step the bars and start the fade, and it syncs the badges each frame. A popup or
 * notice that ends goes back to its pool through the callback set when it was spawned. Counters,
 * not random numbers, choose what comes next.
 */
#include "toolkit/ToolkitDemo.h"

#include <array>
#include <string>

#include "engine/core/Time.h"
#include "masterdata/GameArt.h"

namespace ad {

namespace {

using gfx::Color;

Node* Box(Node& parent, const char* name, Vec2 pos, Vec2 size) {
    Node* n = parent.CreateChild(name);
    n->rect().anchoredPosition = pos;
    n->rect().sizeDelta = size;
    return n;
}

// Builds on Box, so the text gets a child node of its own and size is that node's size; with wrap
// off, the text is not broken to fit the width.
ui::Text* Label(Node& parent, const char* name, const std::string& text, Vec2 pos, Vec2 size, float fontSize,
                gfx::HAlign align = gfx::HAlign::Center) {
    auto* t = Box(parent, name, pos, size)->AddComponent<ui::Text>();
    t->settings.fontSize = fontSize;
    t->settings.hAlign = align;
    t->settings.vAlign = gfx::VAlign::Middle;
    t->settings.wrap = false;
    t->SetText(text);
    return t;
}

// main may carry rich text tags, as the size and sprite entries do. Plate 0 is a real plate, which
// is why "none" is -1 and SpawnPopup tests for bgId >= 0.
struct PopupKind {
    const char* main;
    const char* info;
    Color mainColor;
    PopupType type;
    float duration;
    int bgId;  // -1: no plate
};

// A hit, a weakness with its plate, a critical jump, a heal, a miss, a guarded hit, a bleed.
const std::array<PopupKind, 7> kKinds = {{
    {"128", "", Color::White(), PopupType::Stay, 0.0f, -1},
    {"<size=120%>342</size>", "WEAK", Color::Rgb(0xF4B42A), PopupType::Stay, 0.0f, 0},
    {"1,024", "CRITICAL", Color::Rgb(0xFF6A3D), PopupType::Jump, 0.5f, -1},
    {"+35", "", Color::Rgb(0x70A933), PopupType::Upper, 0.0f, -1},
    {"Miss", "", Color::Rgb(0xA0938E), PopupType::Upper, 0.0f, -1},
    {"12", "Guard", Color::White(), PopupType::Jump, 0.3f, -1},
    {"<sprite=56>7", "", Color::Rgb(0xC21313), PopupType::Stay, 0.0f, -1},
}};

// Update walks this list with a counter modulo its size, so entries can be added or removed freely
// as long as one is left.
const std::array<const char*, 6> kNotices = {"Got <#F4B42A>120</color> money",
                                             "Found a shard: Heat I",
                                             "Level up! Lv 12",
                                             "New arm: Iron Sword",
                                             "Magic stone +3",
                                             "Inventory full"};

const std::array<const char*, 6> kLogLines = {
    "Knight attacks: <#F4B42A>128</color>",
    "Slime takes <#F4B42A>342</color> (weak)",
    "Mage casts Fire Orb",
    "Cleric heals <#70A933>35</color>",
    "Slime misses",
    "Slime bleeds <#C21313>7</color>",
};

}  // namespace

// SpawnPopup and SpawnNotif use the pools directly, so this has to run before either is called.
void ToolkitDemo::Awake() {
    popupScreenPool.emplace(popupsScreenContainer, PopupViewScreen::Template());
    popupPool.emplace(fxContainer, PopupView::Template());
    notifPool.emplace(notifContainer, NotifView::Template());
}

// Counts the screen pool only: the world-space popups that SpawnPopup takes from popupPool are not
// included. Before the pool exists the count is 0.
int ToolkitDemo::livePopups() const {
    return popupScreenPool ? popupScreenPool->ActiveCount() : 0;
}

void ToolkitDemo::SpawnPopup() {
    // This one counter picks the kind, the place, the view type and the log line, so a given spawn
    // number looks the same in each run.
    const int i = spawned_++;
    const PopupKind& k = kKinds[static_cast<std::size_t>(i) % kKinds.size()];
    PopupInfo pi;
    pi.SetStr(k.main, k.info);
    pi.SetColor(k.mainColor, Color::Rgb(0xE8E0D0));
    pi.popupType = k.type;
    pi.duration = k.duration;
    if (k.bgId >= 0) pi.SetBg(k.bgId);
    // Spread over the enemy, the same way every run.
    const float x = static_cast<float>((i * 137) % 360 - 180);
    // Spawn 3 gets x = 411 % 360 - 180 = -129 and y = 110 + 177 % 150 = 137. Over a run x stays
    // within -180..179 and y within 110..259.
    const float y = 110.0f + static_cast<float>((i * 59) % 150);
    if (i % 5 == 4) {
        // Every fifth is the world-space view.
        PopupView* v = popupPool->Get();
        v->onAutoDestroy = [this](PopupView* p) { popupPool->PushToPool(p); };
        v->node()->rect().anchoredPosition = {x, y};
        v->node()->rect().localScale = {1.0f, 1.0f};
        v->node()->SetAsLastSibling();
        v->SetPopup(pi);
    } else {
        PopupViewScreen* v = popupScreenPool->Get();
        // The view reports its own end, and this hands it back to the pool. Without it the view
        // would stay counted in livePopups, and the top-up in Update would stop replacing popups.
        v->onAutoDestroy = [this](PopupViewScreen* p) { popupScreenPool->PushToPool(p); };
        v->node()->rect().anchoredPosition = {x, y};
        v->SetPopup(pi);
        v->node()->rect().localScale = {1.0f, 1.0f};
        v->node()->SetAsLastSibling();
    }
    if (log) log->Log(kLogLines[static_cast<std::size_t>(i) % kLogLines.size()]);
}

void ToolkitDemo::SpawnNotif(const std::string& text) {
    // The notices already there move before the new one is taken from the pool; done the other way
    // round, the new one would be shifted too and leave its place at the origin.
    for (const Ref<NotifView>& r : notifPool->allObjects())
        if (NotifView* n = r.get()) n->MovePos();
    NotifView* v = notifPool->Get();
    // A pooled view can still hold the place it was moved to during its last use, so it is put
    // back at the origin.
    v->node()->rect().anchoredPosition = {0.0f, 0.0f};
    v->onEnd = [this](NotifView* n) { notifPool->PushToPool(n); };
    v->SetView({gfx::SpriteListId::Asset, gfx::icon::kInfoNotif}, text, "");
}

void ToolkitDemo::StartFade() {
    if (fade) fade->FadeInOut(0.4f, 1.0f, {}, {});
}

void ToolkitDemo::Update() {
    const double now = time().timeAsDouble();
    if (!toasted_) {
        toasted_ = true;
        if (banner) banner->SetPnl("B3F  Mossy Cavern", 3.0f, 0.0f);
        if (msg) msg->SetPnl("Shard set saved", 1.5f, 0.3f);
    }
    // With keepPopups set, the timer is ignored. The loop ends because four spawns in five raise
    // livePopups; the fifth goes to the other pool. Filling up to 100 from a fresh start takes 124
    // spawns, 24 of them world-space.
    if (keepPopups > 0) {
        while (livePopups() < keepPopups) SpawnPopup();
    } else if (now >= nextPopup_) {
        SpawnPopup();
        // The next time counts from now, not from the missed time, so a long frame is followed by
        // one popup and not by a burst.
        nextPopup_ = now + 0.1;
    }
    if (now >= nextNotif_) {
        SpawnNotif(kNotices[static_cast<std::size_t>(notices_++) % kNotices.size()]);
        // notices_ has already been raised here, so the short gap follows the first two notices
        // only: they come at about 0.1, 0.4 and 0.7 s, which shows them stacking, then every 1.2
        // s.
        nextNotif_ = now + (notices_ < 3 ? 0.3 : 1.2);
    }
    if (now >= nextBar_) {
        static constexpr std::array<float, 4> kHp = {84, 46, 97, 30};
        const float hp = kHp[static_cast<std::size_t>(barStep_++) % kHp.size()];
        if (hpBar) hpBar->SetBar(hp, 120);
        if (statsBar) statsBar->setCrntVal(hp, true);
        nextBar_ = now + 1.5;
    }
    if (now >= nextFade_) {
        StartFade();
        nextFade_ = now + 2.6;
    }
    // All badges get the same now, read once at the top of the frame; separate clock reads could
    // put them out of step.
    for (AnimatorSync* b : badges) b->Sync(static_cast<float>(now));
}

void BuildToolkitDemo(Scene& scene) {
    Node* canvas = scene.CreateNode("Canvas");
    canvas->rect().StretchToParent();

    Node* bg = canvas->CreateChild("Bg");
    bg->rect().StretchToParent();
    auto* bgImg = bg->AddComponent<ui::Image>();
    // A dark backdrop of its own: a shade over a light one would cost a full-screen blend.
    bgImg->SetSprite(gfx::SpriteListId::DngnBg, 13);
    // The picture must not catch the pointer; it covers the whole canvas.
    bgImg->raycastTarget = false;
    Label(*canvas, "Title", "<style=h0>Toolkit</style>", {0, 440}, {540, 60}, 40);

    Node* enemy = Box(*canvas, "Enemy", {0, 170}, {190, 190});
    auto* enemyImg = enemy->AddComponent<ui::Image>();
    enemyImg->SetSprite(gfx::SpriteListId::Enemy, 0);
    enemyImg->preserveAspect = true;
    enemyImg->raycastTarget = false;

    auto* hp = Instantiate(Bar::Template("HpBar", Color::Rgb(0xC23B3B)), *canvas)->GetComponent<Bar>();
    hp->node()->rect().anchoredPosition = {0, 30};
    Label(*canvas, "HpLabel", "HP", {-205, 30}, {40, 28}, 18);
    auto* stats = Instantiate(StatsBarCtrl::Template("StatsBar"), *canvas)->GetComponent<StatsBarCtrl>();
    stats->node()->rect().anchoredPosition = {0, -10};
    stats->setVal(84, 120);
    stats->setInfo("EXP");

    // Menu buttons, each with a badge that pulses in step with the others.
    Node* badgesRow = Box(*canvas, "Badges", {0, -70}, {400, 70});
    std::vector<AnimatorSync*> badges;
    const std::array<int, 4> menuIcons = {gfx::icon::kLvUpMenu, gfx::icon::kEqpMenu, gfx::icon::kInvMenu,
                                          gfx::icon::kMagicStone};
    for (std::size_t i = 0; i < menuIcons.size(); ++i) {
        const std::string name = "Menu" + std::to_string(i);
        // The four centres fall at x = -150, -50, 50 and 150, which leaves 36 units between the
        // 64-wide buttons.
        Node* btn = Box(*badgesRow, name.c_str(), {-150.0f + 100.0f * static_cast<float>(i), 0}, {64, 64});
        auto* plate = btn->AddComponent<ui::Image>();
        plate->color = Color(0.16f, 0.13f, 0.20f, 0.9f);
        plate->cornerRadius = 12.0f;
        Node* icon = Box(*btn, "Icon", {0, 0}, {44, 44});
        icon->AddComponent<ui::Image>()->SetSprite(gfx::SpriteListId::Asset, menuIcons[i]);
        Node* badge = Box(*btn, "Badge", {26, 26}, {20, 20});
        auto* dot = badge->AddComponent<ui::Image>();
        dot->color = Color::Rgb(0xE6482E);
        // Half the 20-unit side, so the square is drawn as a round dot.
        dot->cornerRadius = 10.0f;
        Label(*badge, "Mark", "!", {0, 0}, {20, 20}, 14);
        auto* sync = badge->AddComponent<AnimatorSync>();
        sync->badgeType = static_cast<BadgeType>(i);
        badges.push_back(sync);
    }

    // The fade, in a window of its own so the rest stays visible.
    Node* fadeBox = Box(*canvas, "FadeBox", {-170, -188}, {150, 150});
    auto* fadeBg = fadeBox->AddComponent<ui::Image>();
    fadeBg->color = Color::Rgb(0xE0B070);
    Node* cover = fadeBox->CreateChild("Cover");
    cover->rect().StretchToParent();
    cover->AddComponent<FadeImage>()->color = Color::Rgb(0x0A0810);
    auto* fade = cover->AddComponent<Fade>();
    Label(*fadeBox, "FadeLabel", "Fade", {0, -62}, {150, 24}, 16);

    Node* popups = canvas->CreateChild("Popups");
    popups->rect().StretchToParent();
    Node* fx = canvas->CreateChild("Fx");
    fx->rect().StretchToParent();

    auto* banner = Instantiate(MsgPnl::Template("Banner"), *canvas)->GetComponent<MsgPnl>();
    banner->node()->rect().anchoredPosition = {0, 370};
    auto* toast = Instantiate(MsgPnl::Template("Toast"), *canvas)->GetComponent<MsgPnl>();
    toast->node()->rect().anchoredPosition = {75, -188};
    toast->node()->rect().sizeDelta = {300, 56};

    auto* log = Instantiate(LogPnl::Template(), *canvas)->GetComponent<LogPnl>();
    log->node()->SetName("Log");
    log->node()->rect().anchoredPosition = {0, -378};

    Node* notices = Box(*canvas, "Notices", {0, 320}, {300, 60});
    // With the pivot on the top edge, y = 320 is the top of the box and its 60 units hang below.
    notices->rect().pivot = {0.5f, 1.0f};

    Node* driver = canvas->CreateChild("Demo");
    auto* demo = driver->AddComponent<ToolkitDemo>();
    demo->popupsScreenContainer = popups;
    demo->fxContainer = fx;
    demo->notifContainer = notices;
    demo->msg = toast;
    demo->banner = banner;
    demo->log = log;
    demo->hpBar = hp;
    demo->statsBar = stats;
    demo->fade = fade;
    demo->badges = std::move(badges);
    // The same 84 of 120 that the stats bar starts with and that comes first in Update's cycle, so
    // the bars first change value at the second step, about 2 s in.
    hp->SetBar(84, 120);
}

}  // namespace ad
