// The battle screen's layout on the 540x960 portrait canvas: header, enemy stage, log, the
// player's bar, two rows of four battler slots and the footer buttons.
#include <string>

#include "engine/core/Log.h"
#include "masterdata/GameArt.h"
#include "ui/battle/BattlePnl.h"
#include "ui/battle/BattlePresenter.h"
#include "services/UiLabels.h"
#include "ui/kit/UiLayout.h"
#include "ui/kit/UiPalette.h"

namespace ad {

namespace {

using gfx::Color;
using palette::kDim;
using palette::kGold;

// Width of the portrait canvas; full-width bands such as the header, stage and footer use it.
constexpr float kW = 540.0f;

// A plain image that only shows: taps go through it.
ui::Image* TapThroughImage(Node* n, Color c) {
    auto* img = n->AddComponent<ui::Image>();
    img->color = c;
    img->raycastTarget = false;
    return img;
}

// A slider with a back, a "Fill Area/Fill" child and a rounded look.
ui::Slider* MakeBar(Node* n, Color back, Color fill) {
    // Both plates let taps through and the slider is not interactable, so a bar shows a value but
    // cannot be dragged.
    TapThroughPlate(n, back, 6.0f);
    Node* area = Stretch(n, "Fill Area");
    Node* f = Stretch(area, "Fill");
    TapThroughPlate(f, fill, 6.0f);
    auto* s = n->AddComponent<ui::Slider>();
    s->interactable = false;
    // The slider resizes this node to show its value; its parent, the fill area, marks the full
    // extent.
    s->fill = f;
    return s;
}

// The plate takes the taps, so unlike the bars it must stay a raycast target. labelOut hands back
// the label node for callers that need to reach its text later, as the speed button does.
ui::Button* MakeBtn(Node* n, Color c, const char* labelName, Node** labelOut = nullptr) {
    Plate(n, c, 14.0f);
    auto* b = n->AddComponent<ui::Button>();
    Node* l = Stretch(n, labelName);
    LineText(l, 26.0f, gfx::HAlign::Center, Color::White(), true);
    if (labelOut) *labelOut = l;
    return b;
}

// Builds on the overload above and then binds the text to a UiLabel. The label pointer is set by
// that call because a non-null labelOut is passed.
ui::Button* MakeBtn(Node* n, Color c, UiLabel label) {
    Node* l = nullptr;
    ui::Button* b = MakeBtn(n, c, "Label", &l);
    ShowUiLabel(l->GetComponent<ui::Text>(), label);
    return b;
}

// The conditions in play sit side by side from the left, whichever slots they are.
void CondRow(Node* row) {
    auto* h = row->AddComponent<ui::HorizontalLayoutGroup>();
    h->spacing = 4.0f;
}

// Builds one condition badge in layers, from back to front: dark disc, timer ring, inner disc,
// icon. The creation order is the drawing order, so moving the ring later would cover the icon.
// The inner disc is 28 wide inside 34, which leaves a ring 3 units thick.
CondView* MakeCond(Node* row, int i, float x) {
    Node* n = TopLeft(row, ("CondView" + std::to_string(i)).c_str(), x, 0.0f, 34.0f, 34.0f);
    auto* v = n->AddComponent<CondView>();
    v->_trn = n;
    v->_cg = n->AddComponent<ui::CanvasGroup>();
    TapThroughPlate(n, Color(0.0f, 0.0f, 0.0f, 0.55f), 17.0f);
    // The fill is a ring round the icon: drawn over it, a full timer hid the icon.
    Node* fill = Stretch(n, "fillImg");
    v->fillImg = TapThroughImage(fill, Color(0.75f, 0.75f, 0.75f, 0.7f));
    v->fillImg->fillMethod = ui::FillMethod::Radial360;
    v->fillImg->fillAmount = 0.0f;
    v->fillImg->cornerRadius = 17.0f;
    TapThroughPlate(TopLeft(n, "inner", 3.0f, 3.0f, 28.0f, 28.0f), Color::Rgb(0x17141C), 14.0f);
    Node* icon = TopLeft(n, "iconImg", 5.0f, 5.0f, 24.0f, 24.0f);
    // Starts in the same colour CondView::SetView gives a condition that is not in effect,
    // matching its ViewIsEffective of false.
    v->iconImg = TapThroughImage(icon, CondView::disabledCol);
    v->iconImg->preserveAspect = true;
    // A badge stays hidden until UpdateView finds a visible condition bound to it.
    n->SetActive(false);
    return v;
}

// Builds one battler slot. The root's plate catches the tap for the button, and the images laid
// over it let taps through, so the whole 118 x 92 slot reacts. The name's index is the battler
// index that OnBtlerBtn receives.
BtlerView* MakeBtler(Node* parent, int i, float x, float y) {
    Node* n = TopLeft(parent, ("BtlerView" + std::to_string(i)).c_str(), x, y, 118.0f, 92.0f);
    Plate(n, Color(0.07f, 0.06f, 0.09f, 0.82f), 16.0f);
    n->AddComponent<ui::Button>();
    auto* v = n->AddComponent<BtlerView>();
    // The ready cue lights the whole slot (it breathes while the skill waits): a ring round the
    // gauge alone read as nothing more than a full bar.
    Node* glow = TopLeft(n, "sklReadyImg", 0.0f, 0.0f, 118.0f, 92.0f);
    v->sklReadyImg = TapThroughImage(glow, BtlerView::normalSklCol);
    v->sklReadyImg->cornerRadius = 16.0f;
    // SetSklReady switches the glow on and off; it starts off because no skill is ready yet.
    glow->SetActive(false);
    // The attack gauge is 80 wide at 6 and the icon 68 wide at 12, so a band 6 units wide shows
    // round the icon as the radial fill grows.
    Node* atk = TopLeft(n, "atkFillImg", 6.0f, 6.0f, 80.0f, 80.0f);
    v->atkFillImg = TapThroughImage(atk, BtlerView::normalCol);
    v->atkFillImg->fillMethod = ui::FillMethod::Radial360;
    v->atkFillImg->fillAmount = 0.0f;
    Node* icon = TopLeft(n, "iconImg", 12.0f, 12.0f, 68.0f, 68.0f);
    v->iconImg = TapThroughImage(icon, Color::White());
    v->iconImg->preserveAspect = true;
    // The dark plate is the empty gauge. The fill is a child stretched over it, so the plate shows
    // wherever the fill has not reached.
    Node* skl = TopLeft(n, "sklFillImg", 88.0f, 10.0f, 24.0f, 72.0f);
    TapThroughPlate(skl, Color(0.0f, 0.0f, 0.0f, 0.5f), 6.0f);
    Node* sklFill = Stretch(skl, "Fill");
    v->sklFillImg = TapThroughImage(sklFill, BtlerView::normalSklCol);
    v->sklFillImg->fillMethod = ui::FillMethod::Vertical;
    v->sklFillImg->fillAmount = 0.0f;
    Node* si = TopLeft(n, "sklIconImg", 58.0f, 54.0f, 30.0f, 30.0f);
    v->sklIconImg = TapThroughImage(si, Color::White());
    // Stacked right above the first skill icon: 24 + 30 = 54, where that one begins. InitBtler
    // hides it when the battler has no second icon.
    Node* si2 = TopLeft(n, "sklIconImg2", 58.0f, 24.0f, 30.0f, 30.0f);
    v->sklIconImg2 = TapThroughImage(si2, Color::White());
    Node* info = TopLeft(n, "infoTMP", 6.0f, 60.0f, 40.0f, 28.0f);
    v->infoTMP = LineText(info, 22.0f, gfx::HAlign::Left, Color::White(), true);
    Node* fx = Stretch(n, "sklReadyFx");
    fx->AddComponent<ui::ParticleBurst>()->count = 10;
    fx->SetActive(false);
    v->sklReadyFx = fx;
    // Puts the slot into its empty state. It must come after the pointers are set, since InitBtler
    // skips parts that are still null and they would stay visible.
    v->InitBtler(nullptr);
    return v;
}

}  // namespace

// Creates the whole screen under parent, stores the nodes the panel drives in its fields and
// returns the panel hidden. Later siblings lie over earlier ones, so the order of the blocks
// matters: the information panel comes after the slots it covers, and the flash, tint and cut-in
// come after both. The panel's methods then work through those fields alone.
class BattlePnl* BuildBattlePnl(Node& parent) {
    Node* root = parent.CreateChild("BattlePnl");
    root->rect().StretchToParent();
    auto* p = root->AddComponent<class BattlePnl>();
    p->_cg = root->AddComponent<ui::CanvasGroup>();
    root->AddComponent<BattlePresenter>();

    // background, shaken when the player is hit
    p->_bgContainer = Stretch(root, "_bgContainer");
    Node* bg = p->_bgContainer->CreateChild("bgImg");
    bg->rect().StretchToParent();
    bg->rect().sizeDelta = {24.0f, 24.0f};  // bleed so the shake shows no edge
    p->bgImg = TapThroughImage(bg, Color::Rgb(0x241E2A));
    TapThroughImage(Stretch(p->_bgContainer, "_shade"), Color(0.0f, 0.0f, 0.0f, 0.25f));

    // header: dungeon name, steps, progress dots
    Node* header = TopLeft(root, "Header", 0.0f, 0.0f, kW, 92.0f);
    TapThroughImage(header, Color(0.05f, 0.04f, 0.07f, 0.78f));
    p->nameTMP = LineText(TopLeft(header, "nameTMP", 20.0f, 8.0f, 340.0f, 44.0f), 30.0f, gfx::HAlign::Left,
                          Color::White(), true);
    p->stepTMP = LineText(TopLeft(header, "stepTMP", 360.0f, 8.0f, 160.0f, 44.0f), 34.0f, gfx::HAlign::Right,
                          Color::White(), true);
    Node* prog = TopLeft(header, "dngnProgressView", 20.0f, 60.0f, 500.0f, 20.0f);
    Node* track = TopLeft(prog, "progressBar", 0.0f, 7.0f, 500.0f, 6.0f);
    p->progressBar = MakeBar(track, Color(1.0f, 1.0f, 1.0f, 0.15f), kGold);
    // The range starts at 1 because step 1 is the first dot: value 1 is an empty track and
    // kDotCount a full one. The fill then ends within 10 units of the current dot's centre.
    p->progressBar->SetMinValue(1.0f);
    p->progressBar->SetMaxValue(static_cast<float>(BattlePnl::kDotCount));
    for (int i = 0; i < BattlePnl::kDotCount; ++i) {
        // Spreads the dots over 500 - 20 units, so the first starts at 0 and the last, 20 wide,
        // ends exactly at 500. The division needs kDotCount to be at least 2.
        const float x =
            static_cast<float>(i) * (500.0f - 20.0f) / static_cast<float>(BattlePnl::kDotCount - 1);
        Node* d = TopLeft(prog, ("dot" + std::to_string(i)).c_str(), x, 0.0f, 20.0f, 20.0f);
        TapThroughPlate(d, kGold, 10.0f);
        // Dots appear through SetProgressView or, one at a time, UpdateProgressView.
        d->SetActive(false);
        // Pushed from left to right; the progress methods read the index as step minus one.
        p->dots.push_back(d);
    }

    // enemy stage
    Node* enm = TopLeft(root, "enmContainer", 0.0f, 100.0f, kW, 390.0f);
    p->enmContainer = enm;
    p->_enmCG = enm->AddComponent<ui::CanvasGroup>();
    // The stage starts transparent; SetEnemyView fades it in and HideEnemy fades it out.
    p->_enmCG->alpha = 0.0f;
    // Between the drop counters' column and its mirror: a long name shrinks instead of
    // running under the counters.
    p->enmNameTMP = LineText(TopLeft(enm, "enmNameTMP", 120.0f, 0.0f, 300.0f, 40.0f), 32.0f,
                             gfx::HAlign::Center, Color::White(), true);
    p->enmNameTMP->settings.autoSize = true;
    p->enmNameTMP->settings.minSize = 20.0f;
    p->enmNameTMP->settings.maxSize = 32.0f;
    p->enmInfoTMP = LineText(TopLeft(enm, "enmInfoTMP", 20.0f, 38.0f, 500.0f, 28.0f), 22.0f,
                             gfx::HAlign::Center, Color::Rgb(0xD8CFC8));
    // Two nested nodes keep the motions apart: attacks and the step back scale enmTrn, while the
    // hit shake moves enmImgTrn inside it. On one shared node a tween would have to restore both.
    p->enmTrn = TopLeft(enm, "enmTrn", 120.0f, 70.0f, 300.0f, 250.0f);
    p->enmImgTrn = Stretch(p->enmTrn, "enmImgTrn");
    Node* pic = Stretch(p->enmImgTrn, "enmImg");
    p->enmImg = TapThroughImage(pic, Color::White());
    p->enmImg->preserveAspect = true;
    // Sits on the picture's own node. SetEnemyView uses it for the negative look of enemies with a
    // presence and DoEnemyFlash for the hit flash.
    p->enmEffect = pic->AddComponent<ui::ColorEffect>();
    Node* sp = Stretch(p->enmTrn, "shadowParticle");
    p->shadowParticle = sp->AddComponent<ui::ParticleBurst>();
    p->shadowParticle->endColor = Color(0.3f, 0.3f, 0.3f, 0.0f);
    // Both particle nodes start off; SetEnemyView turns on the one that fits the enemy's presence.
    sp->SetActive(false);
    Node* cp = Stretch(p->enmTrn, "cyberParticle");
    p->cyberParticle = cp->AddComponent<ui::ParticleBurst>();
    p->cyberParticle->endColor = Color(0.0f, 1.0f, 1.0f, 0.0f);
    cp->SetActive(false);
    p->_Shield = TopLeft(enm, "_Shield", 200.0f, 140.0f, 140.0f, 140.0f);
    TapThroughPlate(p->_Shield, Color(0.5f, 0.8f, 1.0f, 0.4f), 70.0f);
    p->_Shield->SetActive(false);
    p->_enemyPopupPos = TopLeft(enm, "_enemyPopupPos", 260.0f, 170.0f, 20.0f, 20.0f);
    // Where each battler's hits show: four columns over the enemy, neighbours staggered by half
    // a row, so numbers of hits landing together never run into one.
    for (int i = 0; i < BattlePnl::kBtlerCount; ++i) {
        // Battler 0 lands at (130, 100). Battler 5 is in column 1 of row 1, so x = 130 + 90 = 220
        // and y = 100 + 70 + 35 = 205.
        const float x = 130.0f + static_cast<float>(i % 4) * 90.0f;
        const float y = 100.0f + static_cast<float>(i / 4) * 70.0f + static_cast<float>(i % 2) * 35.0f;
        p->_enemyAttackHitPos[static_cast<std::size_t>(i)] =
            TopLeft(enm, ("_enemyAttackHitPos" + std::to_string(i)).c_str(), x, y, 20.0f, 20.0f);
    }
    Node* weak = TopLeft(enm, "eWeakViews", 470.0f, 80.0f, 50.0f, 4 * 48.0f);
    for (int i = 0; i < BattlePnl::kWeakCount; ++i) {
        Node* w = TopLeft(weak, ("WeakView" + std::to_string(i)).c_str(), 0.0f, static_cast<float>(i) * 48.0f,
                          44.0f, 44.0f);
        auto* v = w->AddComponent<WeakView>();
        v->_trn = w;
        v->_cg = w->AddComponent<ui::CanvasGroup>();
        TapThroughPlate(w, Color(0.0f, 0.0f, 0.0f, 0.55f), 10.0f);
        v->iconImg = TapThroughImage(Stretch(w, "iconImg"), Color::White());
        // UpdateWeakIcons shows as many of these as the enemy has weaknesses, from the top down.
        w->SetActive(false);
        p->eWeakViews.push_back(v);
    }
    Node* eHp = TopLeft(enm, "eHPBar", 70.0f, 326.0f, 400.0f, 18.0f);
    p->eHPBar = MakeBar(eHp, Color(0.1f, 0.08f, 0.1f, 0.85f), Color::Rgb(0xD8443A));
    // Stays hidden until the fade-in of SetEnemyView has finished.
    eHp->SetActive(false);
    Node* pres = TopLeft(enm, "presenceBar", 120.0f, 350.0f, 300.0f, 10.0f);
    p->presenceBar = MakeBar(pres, Color(0.1f, 0.08f, 0.1f, 0.85f), Color::Rgb(0x7FE3F0));
    pres->SetActive(false);
    // Laid across the presence bar: the label spans 344 to 366 and the bar 350 to 360. It is
    // created after the bar so that the text is on top.
    p->permanentTMP = TopLeft(enm, "permanentTMP", 120.0f, 344.0f, 300.0f, 22.0f);
    ShowUiLabel(LineText(p->permanentTMP, 18.0f, gfx::HAlign::Center, Color::Rgb(0x7FE3F0), true),
                UiLabel::Permanent);
    p->permanentTMP->SetActive(false);
    Node* eCond = TopLeft(enm, "eCondViews", 20.0f, 288.0f, 500.0f, 34.0f);
    CondRow(eCond);
    // The step of 38 is the badge's 34 plus the row's spacing of 4, so the starting places agree
    // with what the layout group gives a full row.
    for (int i = 0; i < BattlePnl::kCondCount; ++i)
        p->eCondViews.push_back(MakeCond(eCond, i, static_cast<float>(i) * 38.0f));
    // The enemy's skill banner sits low on its picture, under the hits and over its conditions:
    // at the top it covered the name and the presence line.
    p->_eSkl = TopLeft(enm, "_eSkl", 70.0f, 248.0f, 400.0f, 38.0f);
    TapThroughPlate(p->_eSkl, Color(0.55f, 0.08f, 0.1f, 0.9f), 10.0f);
    p->eSklTMP = LineText(Stretch(p->_eSkl, "eSklTMP"), 24.0f, gfx::HAlign::Center, Color::White(), true);
    // SetEnemySklName shows the banner and hides it again after a delay.
    p->_eSkl->SetActive(false);

    // drop counters: they slide in from the right edge on their first gain and rest inset
    // from it
    Node* drops = TopLeft(root, "dropCountPnl", 388.0f, 100.0f, 140.0f, 80.0f);
    // Builds one counter and returns its node, writing its text through out. Anchor and pivot are
    // both on the right edge, so x = 0 is the resting place and kDropCounterOut the parked one. At
    // rest the right edge is at 388 + 140 = 528 and the left at 528 - 108 = 420, which is where
    // the name's box ends (120 + 300).
    auto counter = [&](const char* name, const char* textName, float y, int icon, ui::Text** out) {
        Node* c = drops->CreateChild(name);
        RectTransform& r = c->rect();
        r.anchorMin = r.anchorMax = {1.0f, 1.0f};
        r.pivot = {1.0f, 1.0f};
        r.anchoredPosition = {BattlePnl::kDropCounterOut, -y};
        r.sizeDelta = {108.0f, 34.0f};  // inset, its left edge stays where the name's room ends
        TapThroughPlate(c, Color(0.05f, 0.04f, 0.07f, 0.8f), 12.0f);
        TopLeft(c, "iconImg", 6.0f, 3.0f, 28.0f, 28.0f)
            ->AddComponent<ui::Image>()
            ->SetSprite(gfx::SpriteListId::Asset, icon);
        *out = LineText(TopLeft(c, textName, 36.0f, 0.0f, 64.0f, 34.0f), 22.0f, gfx::HAlign::Right,
                        Color::White(), true);
        // Hidden as well as parked; SlideIn activates it before it moves.
        c->SetActive(false);
        return c;
    };
    p->_eqp = counter("_eqp", "eqpTMP", 0.0f, gfx::icon::kEqpMenu, &p->eqpTMP);
    p->_stone = counter("_stone", "stoneTMP", 40.0f, gfx::icon::kMagicStone, &p->stoneTMP);

    // battle log
    Node* logNode = LogPnl::Template(5)(*root);
    logNode->SetName("logPnl");
    PlaceTopLeft(logNode, 20.0f, 496.0f, 500.0f, 120.0f);
    p->logPnl = logNode->GetComponent<LogPnl>();

    // player
    Node* player = TopLeft(root, "Player", 0.0f, 622.0f, kW, 80.0f);
    // Made the same way as the log, by a template called with its parent; the panel keeps the Bar
    // component.
    Node* hp = Bar::Template("pHPBar", Color::Rgb(0x70A933))(*player);
    PlaceTopLeft(hp, 20.0f, 4.0f, 500.0f, 32.0f);
    p->pHPBar = hp->GetComponent<Bar>();
    // Above the bar and right of the log's lines: a popup on the bar hid the HP text.
    p->_playerPopupPos = TopLeft(player, "_playerPopupPos", 400.0f, -40.0f, 20.0f, 20.0f);
    Node* pCond = TopLeft(player, "pCondViews", 20.0f, 42.0f, 500.0f, 34.0f);
    CondRow(pCond);
    for (int i = 0; i < BattlePnl::kCondCount; ++i)
        p->pCondViews.push_back(MakeCond(pCond, i, static_cast<float>(i) * 38.0f));

    // battlers: two rows of four
    Node* btlers = TopLeft(root, "Btlers", 0.0f, 704.0f, kW, 190.0f);
    // Slots are 118 wide on a step of 130 and 92 high on a step of 98. Slot 6 is in column 2 of
    // row 1, so it sits at x = 14 + 260 = 274, y = 98. The second row ends at 98 + 92 = 190, the
    // container's height.
    for (int i = 0; i < BattlePnl::kBtlerCount; ++i)
        p->btlerViews[static_cast<std::size_t>(i)] = MakeBtler(
            btlers, i, 14.0f + static_cast<float>(i % 4) * 130.0f, static_cast<float>(i / 4) * 98.0f);

    // footer buttons
    Node* footer = TopLeft(root, "Footer", 0.0f, 900.0f, kW, 56.0f);
    p->fleeBtn =
        MakeBtn(TopLeft(footer, "fleeBtn", 20.0f, 0.0f, 150.0f, 52.0f), Color::Rgb(0x8C3B3B), UiLabel::Flee);
    p->btlInfoBtn = MakeBtn(TopLeft(footer, "btlInfoBtn", 195.0f, 0.0f, 150.0f, 52.0f), Color::Rgb(0x3B5A8C),
                            UiLabel::Info);
    // The speed label changes during play, so this button uses the overload that hands back the
    // label node instead of a fixed UiLabel.
    Node* speedLabel = nullptr;
    p->speedBtn = MakeBtn(TopLeft(footer, "speedBtn", 370.0f, 0.0f, 150.0f, 52.0f), Color::Rgb(0x4C7A3A),
                          "speedTMP", &speedLabel);
    p->speedTMP = speedLabel->GetComponent<ui::Text>();
    // Text shown until the first tap, after which OnSpeedBtn writes the current speed.
    p->speedTMP->SetText("×1");

    // battle information over the battler slots; a tap anywhere on it closes it
    Node* info = TopLeft(root, "btlInfoPnl", 0.0f, 702.0f, kW, 194.0f);
    auto* ip = info->AddComponent<BtlInfoPnl>();
    ip->_cg = info->AddComponent<ui::CanvasGroup>();
    Plate(info, Color(0.04f, 0.03f, 0.06f, 0.9f), 16.0f);
    for (int i = 0; i < BattlePnl::kBtlerCount; ++i) {
        const float x = 14.0f + static_cast<float>(i % 4) * 130.0f;
        const float y = 36.0f + static_cast<float>(i / 4) * 98.0f;
        Node* t = TopLeft(info, ("armTMP" + std::to_string(i)).c_str(), x, y, 118.0f, 28.0f);
        ip->armTMPs.push_back(LineText(t, 18.0f, gfx::HAlign::Center));
    }
    ip->playerTMP = LineText(TopLeft(info, "playerTMP", 20.0f, 2.0f, 500.0f, 28.0f), 20.0f,
                             gfx::HAlign::Center, Color::Rgb(0x7FE3F0), true);
    // Stretched over the panel and created last, so it gets the taps wherever they land. The image
    // is fully clear but is still needed: it gives the button an area to hit.
    Node* close = Stretch(info, "closeBtn");
    close->AddComponent<ui::Image>()->color = Color::Clear();
    ip->closeBtn.push_back(close->AddComponent<ui::Button>());
    info->SetActive(false);
    p->btlInfoPnl = ip;

    // overlays: guard flash, damage tint, skill cut-in
    Node* guard = Stretch(root, "guardFx");
    TapThroughImage(guard, Color(0.6f, 0.85f, 1.0f, 0.35f));
    p->guardFx = guard->AddComponent<ui::CanvasGroup>();
    p->guardFx->alpha = 0.0f;
    // This layer spans the whole screen even at alpha 0, so it must not block raycasts or no
    // button below would react. The two layers after it follow the same rule.
    p->guardFx->blocksRaycasts = false;
    Node* dmg = Stretch(root, "dmgFx");
    TapThroughImage(dmg, Color(0.85f, 0.0f, 0.0f, 0.35f));
    p->dmgFx = dmg->AddComponent<ui::CanvasGroup>();
    p->dmgFx->alpha = 0.0f;
    p->dmgFx->blocksRaycasts = false;
    Node* dim = Stretch(root, "_dimmer");
    TapThroughImage(dim, kDim);
    p->_dimmer = dim->AddComponent<ui::CanvasGroup>();
    p->_dimmer->alpha = 0.0f;
    p->_dimmer->blocksRaycasts = false;
    // Created after the dimmer so that the skill name stays bright while the screen behind it
    // darkens.
    p->_pSkl = TopLeft(root, "_pSkl", 0.0f, 430.0f, kW, 72.0f);
    TapThroughImage(p->_pSkl, Color(0.96f, 0.71f, 0.16f, 0.92f));
    p->pSklTMP =
        LineText(Stretch(p->_pSkl, "pSklTMP"), 36.0f, gfx::HAlign::Center, Color::Rgb(0x1A1420), true);
    p->_pSkl->SetActive(false);

    // developer status lines, empty in play
    p->eDebugTMP = LineText(TopLeft(root, "eDebugTMP", 8.0f, 96.0f, 300.0f, 20.0f), 12.0f, gfx::HAlign::Left);
    p->pDebugTMP =
        LineText(TopLeft(root, "pDebugTMP", 8.0f, 602.0f, 300.0f, 20.0f), 12.0f, gfx::HAlign::Left);
    p->baseDmgDebugTMP =
        LineText(TopLeft(root, "baseDmgDebugTMP", 320.0f, 602.0f, 210.0f, 20.0f), 12.0f, gfx::HAlign::Right);
    // Their texts are still written while the nodes are off, so activating a node shows current
    // values at once.
    for (ui::Text* t : {p->eDebugTMP, p->pDebugTMP, p->baseDmgDebugTMP}) t->node()->SetActive(false);

    // Hidden at the end, when the parts are all in place; whoever opens the screen activates it.
    root->SetActive(false);
    return p;
}

}  // namespace ad
