/*
 * Fills the level-up sheet from PlayerMgr and sells one level per tap. Showing the panel runs
 * UpdateStatusViews and UpdateCost, which read the party afresh, so the sheet keeps no stats of
 * its own. A tap goes to DoLvUp, which leaves the purchase to actions::LvUp and redraws and plays
 * the effects only when it succeeds. The stored cost is for display and is not passed to the
 * purchase. BuildLvUpPnl creates the widgets and hands their pointers to the panel.
 */
#include "ui/shop/LvUpPnl.h"

#include "engine/core/NumberText.h"
#include "managers/DataMgr.h"
#include "managers/EntityMgr.h"
#include "managers/PlayerMgr.h"
#include "managers/PlayerActions.h"
#include "services/AudioMgr.h"
#include "services/UiLabels.h"
#include "ui/kit/ActionRefusal.h"
#include "ui/kit/MenuFrame.h"
#include "ui/kit/UiLayout.h"
#include "ui/kit/UiPalette.h"

namespace ad {

std::string LvUpPnl::CostText(int c) {
    return "<sprite=24> " + FormatN0(c);
}

void LvUpPnl::OnStart() {
    // The result is dropped because DoLvUp has already told the player about a refusal. The
    // subscription is tied to the panel's lifetime since the callback holds this.
    if (lvUpBtn) lvUpBtn->onClick.Subscribe([this] { DoLvUp(); }).AddTo(lifetime());
}

void LvUpPnl::OnShow() {
    UpdateStatusViews();
    UpdateCost();
}

void LvUpPnl::UpdateStatusViews() {
    PlayerMgr* pm = PlayerMgr::Inst();
    if (!pm) return;
    const PlayerAttr& p = pm->_player;
    if (lvTMP) lvTMP->SetText(std::to_string(p.status.crntLv));
    // Order and length must match statusViews: the loop runs over the views and indexes this list
    // with the same i, so a fourth view without a fourth entry would read past its end.
    constexpr BattleStats kShown[] = {BattleStats::MHP, BattleStats::ATK, BattleStats::DEF};
    for (std::size_t i = 0; i < statusViews.size(); ++i) {
        if (statusViews[i])
            statusViews[i]->SetValue(p.GetBattleStats(kShown[i], 0, false),
                                     p.GetBattleStats(kShown[i], 1, false));
    }
}

void LvUpPnl::UpdateCost() {
    PlayerMgr* pm = PlayerMgr::Inst();
    // Without a PlayerMgr the price becomes 0 and is still written, whereas UpdateStatusViews
    // leaves its texts as they were.
    cost = pm ? pm->GetLvUpCost() : 0;
    if (costTMP) costTMP->SetText(CostText(cost));
}

bool LvUpPnl::DoLvUp() {
    const ActionOutcome o = actions::LvUp();
    // The level cap gets its own notice and returns here, so it does not reach the general refusal
    // below.
    if (o.result == ActionResult::AtMax) {
        if (EntityMgr* fx = EntityMgr::Inst()) fx->CreateInfoNotif(UiText(UiLabel::LvMax, UiLang()), "");
        return false;
    }
    if (!o.done()) {
        ShowRefusal(o);
        return false;
    }
    // The texts were drawn for the old level, so both are read again after the purchase. The price
    // shown is then that of the following level.
    UpdateStatusViews();
    UpdateCost();
    DoLvUpFx();
    if (AudioMgr* audio = AudioMgr::Inst()) audio->RequestSfx(SfxType::LvUp, true);
    return true;
}

void LvUpPnl::DoLvUpFx() {
    // Ends a flash still running from a quick earlier purchase; otherwise two tweens would write
    // the same alpha.
    lvUpFxTwn.Kill(true);
    ui::Image* fx = charFx;
    if (fx) fx->color.a = kFlashAlpha;
    if (_particle) _particle->Play();
    // The burst has already started by now, so a panel without the flash image still shows the
    // particles.
    if (!fx) return;
    // The tween carries a factor from 1 to 0, scaled by kFlashAlpha: at 0.5 the alpha is 0.5 *
    // 0.85 = 0.425. The callback holds a bare image pointer, so the tween is linked to that
    // image's node.
    lvUpFxTwn = TweenService::Main()
                    .Virtual(1.0f, 0.0f, kFlashTime, [fx](float v) { fx->color.a = v * kFlashAlpha; })
                    .SetLink(fx->node()->lifetimeToken());
}

// --- layout ------------------------------------------------------------------------------

namespace {

using gfx::Color;
using gfx::HAlign;
using palette::kGold;
using palette::kMuted;
using palette::kPlate;
using palette::kText;

// Rows are 56 high and 66 apart, so rows 0, 1 and 2 start at 390, 456 and 522. The last ends at
// 578, above the price plate at 596; a fourth row would overlap it.
StatusView* StatRow(Node* sheet, int i, UiLabel caption) {
    const std::string name = "StatusView" + std::to_string(i);
    Node* n = TopLeft(sheet, name.c_str(), 40.0f, 390.0f + 66.0f * static_cast<float>(i), 400.0f, 56.0f);
    TapThroughPlate(n, kPlate, 14.0f);
    ui::Text* c = LineText(TopLeft(n, "Caption", 18.0f, 0.0f, 150.0f, 56.0f), 22.0f, HAlign::Left, kMuted);
    c->settings.autoSize = true;
    c->settings.minSize = 12.0f;
    c->settings.maxSize = 22.0f;
    ShowUiLabel(c, caption);
    auto* v = n->AddComponent<StatusView>();
    v->valTMP =
        LineText(TopLeft(n, "valTMP", 170.0f, 0.0f, 212.0f, 56.0f), 28.0f, HAlign::Right, kText, true);
    return v;
}

}  // namespace

LvUpPnl* BuildLvUpPnl(Node& canvas) {
    Node* sheet = nullptr;
    auto* p = BuildMenuFrame<LvUpPnl>(canvas, "LvUpPnl", UiLabel::LvUp, {480.0f, 760.0f}, sheet);

    // The character with the flash over it and the burst behind it.
    Node* glow = TopLeft(sheet, "Glow", 150.0f, 88.0f, 180.0f, 180.0f);
    TapThroughPlate(glow, Color(1.0f, 0.97f, 0.85f, 0.18f), 90.0f);
    Node* ch = TopLeft(sheet, "CharImg", 165.0f, 100.0f, 150.0f, 150.0f);
    Icon(ch, gfx::SpriteListId::Talker, 0);
    // The flash: a white glow over the picture whose strength the tween takes from 1 to 0.
    Node* flash = Stretch(ch, "charFx");
    // Starts with alpha 0, so the glow stays invisible until DoLvUpFx raises it.
    p->charFx = TapThroughPlate(flash, Color(1.0f, 1.0f, 1.0f, 0.0f), 75.0f);
    // Centred on the character picture: 100 + 150 / 2 = 175 below the top edge, and 165 + 75 = 240
    // is the middle of the 480 wide sheet. Move both together.
    Node* burst = Box(sheet, "_particle", {0.5f, 1.0f}, {0.0f, -175.0f}, {10.0f, 10.0f});
    auto* pb = burst->AddComponent<ui::ParticleBurst>();
    pb->count = 28;
    pb->lifetime = 0.9f;
    pb->size = 12.0f;
    pb->color = kGold;
    pb->endColor = Color(1.0f, 0.9f, 0.5f, 0.0f);
    p->_particle = pb;

    Node* lv = TopLeft(sheet, "LvPlate", 140.0f, 270.0f, 200.0f, 64.0f);
    TapThroughPlate(lv, kPlate, 32.0f);
    ui::Text* lvCaption =
        LineText(TopLeft(lv, "LvCaption", 18.0f, 0.0f, 80.0f, 64.0f), 22.0f, HAlign::Left, kMuted, true);
    lvCaption->settings.autoSize = true;
    lvCaption->settings.minSize = 12.0f;
    lvCaption->settings.maxSize = 22.0f;
    ShowUiLabel(lvCaption, UiLabel::Lv);
    p->lvTMP = LineText(TopLeft(lv, "lvTMP", 98.0f, 0.0f, 86.0f, 64.0f), 36.0f, HAlign::Right, kGold, true);
    p->lvTMP->settings.autoSize = true;
    p->lvTMP->settings.minSize = 16.0f;
    p->lvTMP->settings.maxSize = 36.0f;
    ui::Text* next =
        LineText(TopLeft(sheet, "NextCaption", 40.0f, 350.0f, 400.0f, 32.0f), 20.0f, HAlign::Right, kMuted);
    ShowUiLabel(next, UiLabel::NextLv);

    // The captions must follow the order of kShown in UpdateStatusViews, which fills the rows by
    // index.
    p->statusViews[0] = StatRow(sheet, 0, UiLabel::MaxHp);
    p->statusViews[1] = StatRow(sheet, 1, UiLabel::Atk);
    p->statusViews[2] = StatRow(sheet, 2, UiLabel::Def);

    Node* price = TopLeft(sheet, "PricePlate", 40.0f, 596.0f, 400.0f, 56.0f);
    TapThroughPlate(price, kPlate, 14.0f);
    ui::Text* pc =
        LineText(TopLeft(price, "Caption", 18.0f, 0.0f, 170.0f, 56.0f), 22.0f, HAlign::Left, kMuted);
    pc->settings.autoSize = true;
    pc->settings.minSize = 12.0f;
    pc->settings.maxSize = 22.0f;
    ShowUiLabel(pc, UiLabel::LvUpPrice);
    p->costTMP =
        LineText(TopLeft(price, "costTMP", 180.0f, 0.0f, 202.0f, 56.0f), 28.0f, HAlign::Right, kGold, true);
    p->lvUpBtn = MenuGoldButton(sheet, "lvUpBtn", 100.0f, 672.0f, 280.0f, 64.0f, UiLabel::LvUp);
    return p;
}

}  // namespace ad
