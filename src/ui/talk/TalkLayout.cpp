/*
 * Builds the talk screen's node tree in code and hands the panel pointers to the views it drives.
 * BuildTalkPnl adds siblings from back to front, so the order of its blocks decides what covers
 * what, with the tap area last. Two small components animate by themselves: the title card plays
 * its sequence when its node is switched on, and the glitch jitters while its node is active. The
 * panel starts them by activating those nodes, which is why they are left inactive here.
 */
#include "ui/talk/TalkLayout.h"
#include "ui/kit/UiLayout.h"

#include <cstdint>

#include "engine/core/Tween.h"
#include "engine/ui/Widgets.h"
#include "ui/talk/TalkScreen.h"

namespace ad {

namespace {

using gfx::Color;

constexpr Color kAccent = Color(0.96f, 0.74f, 0.32f, 1.0f);  // label gold
constexpr Color kCardBg = Color(0.06f, 0.06f, 0.09f, 0.88f);
constexpr Color kTopBarBg = Color(0.04f, 0.04f, 0.06f, 1.0f);  // opaque: the map's own title is under it

// The title card comes in when the talk opens, stays a moment and gives way to the top bar.
class TalkTitleCard : public Component {
  public:
    // Both pointers are assigned after AddComponent has returned. An enable without cg plays
    // nothing; without topBar the card still plays, alone.
    ui::CanvasGroup* cg = nullptr;
    ui::CanvasGroup* topBar = nullptr;

  protected:
    void OnEnable() override {
        // An older run is dropped before the alphas are reset, or it could write over the fresh
        // start.
        seq_.Kill();
        if (!cg) return;
        TweenService& tw = TweenService::Main();
        ui::CanvasGroup* c = cg;
        ui::CanvasGroup* bar = topBar;
        c->alpha = 0.0f;
        if (bar) bar->alpha = 0.0f;
        seq_ = tw.MakeSequence();
        // The card is fully in at 0.3 s, holds until 1.9 s and is gone at 2.4 s.
        seq_.Append(tw.To([c] { return c->alpha; }, [c](float a) { c->alpha = a; }, 1.0f, 0.3f))
            .AppendInterval(1.6f)
            .Append(tw.To([c] { return c->alpha; }, [c](float a) { c->alpha = a; }, 0.0f, 0.5f));
        // Join runs beside the last appended tween, so it has to follow the fade-out: the bar
        // rises from 1.9 s to 2.4 s while the card fades.
        if (bar)
            seq_.Join(tw.To([bar] { return bar->alpha; }, [bar](float a) { bar->alpha = a; }, 1.0f, 0.5f));
        // The lambdas hold raw pointers, so the sequence must not outlive this component.
        seq_.SetLink(lifetimeToken());
    }
    // Completing instead of killing leaves the end state behind: a card hidden halfway still ends
    // with the top bar at alpha 1.
    void OnDisable() override { seq_.Complete(); }

  private:
    Sequence seq_;
};

// The glitch over a portrait: shifts sideways and flickers between two tints.
class TalkGlitch : public Component {
  protected:
    // Just the frame count restarts; state_ runs on, so a glitch shown again continues its pattern
    // instead of repeating it.
    void OnEnable() override { frame_ = 0; }
    void Update() override {
        // Two frames of three are skipped, so the flicker's pace follows the frame rate.
        if (++frame_ % 3 != 0) return;
        // A xorshift step: a cheap pseudo-random sequence that needs no shared generator.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The remainder 0..16 becomes an offset of -8..8, for example 3 gives -5. The cast to int
        // comes before the subtraction, since an unsigned 3 - 8 would wrap to a huge number.
        const float dx = static_cast<float>(static_cast<int>(state_ % 17u) - 8);
        node()->rect().anchoredPosition = {dx, 0.0f};
        if (auto* img = GetComponent<ui::Image>())
            img->color = (state_ & 32u) ? Color(0.3f, 1.0f, 1.0f, 0.6f) : Color(1.0f, 0.3f, 0.9f, 0.55f);
    }

  private:
    int frame_ = 0;
    // Must not be zero: xorshift turns zero into zero, and the picture would stay at offset -8 in
    // one tint.
    std::uint32_t state_ = 0x9E3779B9u;
};

Node* Child(Node* parent, const char* name) {
    return parent->CreateChild(name);
}

// Inside the parent with margins (left, top, right, bottom).
Node* Inset(Node* parent, const char* name, float l, float t, float rgt, float b) {
    // Anchors spanning the parent make sizeDelta a difference from the parent's size, and uneven
    // margins move the centre. The name text, with margins 28, 4, 12, 6 in a 220x50 plate, becomes
    // 180x40 and shifts by (8, 1); y points up, hence b - t.
    Node* n = Stretch(parent, name);
    RectTransform& r = n->rect();
    r.anchoredPosition = {(l - rgt) / 2.0f, (b - t) / 2.0f};
    r.sizeDelta = {-(l + rgt), -(t + b)};
    return n;
}

}  // namespace

TalkPnl* BuildTalkPnl(Node& parent) {
    Node* root = Stretch(&parent, "TalkPnl");
    auto* pnlCg = root->AddComponent<ui::CanvasGroup>();
    auto* pnl = root->AddComponent<TalkPnl>();
    pnl->_cg = pnlCg;
    // TalkScreen sits on the same node and gets its panel here.
    root->AddComponent<TalkScreen>()->pnl = pnl;

    Node* trn = Stretch(root, "_trn");
    pnl->_trn = trn;
    pnl->darkBg = TapThroughPlate(Stretch(trn, "darkBg"), pnl->normalBgCol, 0.0f);

    // --- the normal view: portraits standing behind the text box -------------------------
    Node* normal = Stretch(trn, "_normal");
    pnl->_normal = normal;
    // Both arrays are indexed by portrait position. If kPortraits grows, add entries here too,
    // because missing ones become a null name and x 0.
    const char* slotNames[TalkPnl::kPortraits] = {"Char0", "Char1"};
    const float slotX[TalkPnl::kPortraits] = {-128.0f, 128.0f};
    for (int i = 0; i < TalkPnl::kPortraits; ++i) {
        Node* slot = Child(normal, slotNames[i]);
        RectTransform& r = slot->rect();
        // Anchor and pivot are both at the bottom centre, so the slot stands on y 262 and grows
        // upwards. The two slots span x -260..4 and -4..260, overlapping by 8 in the middle.
        r.anchorMin = r.anchorMax = {0.5f, 0.0f};
        r.pivot = {0.5f, 0.0f};
        r.anchoredPosition = {slotX[i], 262.0f};
        r.sizeDelta = {264.0f, 300.0f};
        // The four portrait lists get one entry per pass, also for hidden parts, so that one
        // position picks the same portrait in all of them.
        pnl->charCGs.push_back(slot->AddComponent<ui::CanvasGroup>());

        Node* imgNode = Stretch(slot, "charImgs");
        auto* img = imgNode->AddComponent<ui::Image>();
        img->preserveAspect = true;
        img->raycastTarget = false;
        img->color = TalkPnl::disabledColor;
        auto* fx = imgNode->AddComponent<ui::ColorEffect>();
        // Off until a white-out or disappearance step switches it on.
        fx->SetEnabled(false);
        pnl->charImgs.push_back(img);
        pnl->charEffects.push_back(fx);
        imgNode->SetActive(false);

        // A sibling of the portrait inside the slot, so the slot's CanvasGroup fades both
        // together. It is created later and therefore lies over the portrait.
        Node* glitchNode = Stretch(slot, "charCyberFxImg");
        auto* glitch = glitchNode->AddComponent<ui::Image>();
        glitch->preserveAspect = true;
        glitch->raycastTarget = false;
        glitch->color = Color(0.3f, 1.0f, 1.0f, 0.6f);
        glitchNode->AddComponent<TalkGlitch>();
        pnl->charCyberFxImg.push_back(glitch);
        glitchNode->SetActive(false);
    }

    // Text box: the lower quarter of the screen, with the name plate on its top edge.
    Node* talkBgNode =
        PivotBox(normal, "talkBg", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 22.0f}, {512.0f, 262.0f});
    // The box covers y 22..284 and is created after the slots, so it hides the lowest 22 units of
    // the portraits.
    pnl->talkBg = TapThroughPlate(talkBgNode, pnl->normalPanelCol, 18.0f);
    // Starts at x 252, 14 units right of the name plate's end at 18 + 220 = 238.
    Node* rule = TopLeft(talkBgNode, "Rule", 252.0f, 0.0f, 236.0f, 3.0f);
    TapThroughPlate(rule, kAccent.WithAlpha(0.7f), 0.0f);

    Node* nameBgNode =
        PivotBox(talkBgNode, "nameBg", {0.0f, 1.0f}, {0.0f, 0.5f}, {18.0f, 0.0f}, {220.0f, 50.0f});
    pnl->nameBg = TapThroughPlate(nameBgNode, pnl->normalPanelCol, 14.0f);
    Node* accent = TopLeft(nameBgNode, "NameAccent", 12.0f, 12.0f, 5.0f, 26.0f);
    TapThroughPlate(accent, kAccent, 2.0f);
    pnl->nameTMP = LineText(Inset(nameBgNode, "nameTMP", 28.0f, 4.0f, 12.0f, 6.0f), 24.0f, gfx::HAlign::Left,
                            Color::White(), true);

    // The top margin of 38 clears the name plate, whose lower half reaches 25 units into the box.
    pnl->talkTMP = TextOn(Inset(talkBgNode, "talkTMP", 26.0f, 38.0f, 24.0f, 18.0f), 23.0f, gfx::HAlign::Left,
                          gfx::VAlign::Top, Color::White());

    // --- the cinematic view: the line alone on a dark screen ----------------------------
    Node* cinema = Stretch(trn, "_cinema");
    pnl->_cinema = cinema;
    TapThroughPlate(Stretch(cinema, "CinemaBg"), Color(0.02f, 0.02f, 0.04f, 0.94f), 0.0f);
    Node* ruleTop = Child(cinema, "CinemaRuleTop");
    // The text area is 400 high around y -80, so it spans -280..120; the two rules sit 15 units
    // outside it, at 135 and -295.
    ruleTop->rect().anchoredPosition = {0.0f, 135.0f};
    ruleTop->rect().sizeDelta = {120.0f, 2.0f};
    TapThroughPlate(ruleTop, kAccent.WithAlpha(0.6f), 0.0f);
    Node* ruleBottom = Child(cinema, "CinemaRuleBottom");
    ruleBottom->rect().anchoredPosition = {0.0f, -295.0f};
    ruleBottom->rect().sizeDelta = {120.0f, 2.0f};
    TapThroughPlate(ruleBottom, kAccent.WithAlpha(0.6f), 0.0f);
    Node* cinemaBox = Child(cinema, "cinemaTalkTMP");
    cinemaBox->rect().anchoredPosition = {0.0f, -80.0f};
    cinemaBox->rect().sizeDelta = {468.0f, 400.0f};
    pnl->cinemaTalkTMP = TextOn(cinemaBox, 27.0f, gfx::HAlign::Center, gfx::VAlign::Middle, Color::White());
    // SetTalkMode keeps one of _normal and _cinema active; the normal view is the one left on
    // here.
    cinema->SetActive(false);

    // --- the item picture ---------------------------------------------------------------
    Node* itemNode = Child(trn, "_item");
    itemNode->rect().anchoredPosition = {0.0f, 150.0f};
    itemNode->rect().sizeDelta = {220.0f, 220.0f};
    auto* item = itemNode->AddComponent<TalkItem>();
    // TalkItem animates nothing unless _thisObj, _cg and _bg are all set.
    item->_thisObj = itemNode;
    item->_cg = itemNode->AddComponent<ui::CanvasGroup>();
    // A node of its own, so that the slide can move _bg around y 0 while the item node keeps its
    // place at y 150.
    Node* frame = Stretch(itemNode, "_bg");
    TapThroughPlate(frame, kCardBg, 24.0f);
    Node* itemImgNode = Child(frame, "itemImg");
    itemImgNode->rect().sizeDelta = {160.0f, 160.0f};
    item->_bg = frame;
    item->itemImg = itemImgNode->AddComponent<ui::Image>();
    item->itemImg->preserveAspect = true;
    item->itemImg->raycastTarget = false;
    pnl->_item = item;
    itemNode->SetActive(false);

    // --- the disappearance particles ------------------------------------------------------
    Node* particle = Child(trn, "_particle");
    // The position does not matter yet: the panel moves this node onto the vanishing portrait
    // before it plays the burst.
    particle->rect().sizeDelta = {10.0f, 10.0f};
    auto* burst = particle->AddComponent<ui::ParticleBurst>();
    burst->count = 64;
    burst->lifetime = 1.0f;
    burst->speedMin = 90.0f;
    burst->speedMax = 320.0f;
    burst->gravity = 160.0f;  // the pieces drift upwards
    burst->size = 14.0f;
    burst->color = Color(0.85f, 1.0f, 1.0f, 1.0f);
    burst->endColor = Color(0.4f, 0.9f, 1.0f, 0.0f);
    burst->unscaledTime = true;
    burst->seed = 7;
    pnl->_particle = burst;

    // --- the top bar and the title card ------------------------------------------------------
    Node* top = TopLeft(trn, "_titleTopCg", 0.0f, 0.0f, 540.0f, 84.0f);
    // Replaces the top-left anchoring with one across the whole top edge. A sizeDelta of 0 in x
    // then means the parent's full width, whatever the canvas measures.
    top->rect().anchorMin = {0.0f, 1.0f};
    top->rect().anchorMax = {1.0f, 1.0f};
    top->rect().sizeDelta = {0.0f, 84.0f};
    pnl->_titleTopCg = top->AddComponent<ui::CanvasGroup>();
    TapThroughPlate(Stretch(top, "TopBarBg"), kTopBarBg, 0.0f);
    TapThroughPlate(TopLeft(top, "TopAccent", 20.0f, 18.0f, 4.0f, 48.0f), kAccent, 2.0f);
    pnl->topTalkLabelTMP = LineText(TopLeft(top, "topTalkLabelTMP", 36.0f, 12.0f, 484.0f, 26.0f), 17.0f,
                                    gfx::HAlign::Left, kAccent);
    pnl->topTalkTitleTMP = LineText(TopLeft(top, "topTalkTitleTMP", 36.0f, 38.0f, 484.0f, 36.0f), 25.0f,
                                    gfx::HAlign::Left, Color::White(), true);

    Node* title = Child(trn, "_title");
    title->rect().anchoredPosition = {0.0f, 250.0f};
    title->rect().sizeDelta = {456.0f, 168.0f};
    auto* titleCg = title->AddComponent<ui::CanvasGroup>();
    TapThroughPlate(Stretch(title, "CardBg"), kCardBg, 20.0f);
    pnl->talkLabelTMP = LineText(TopLeft(title, "talkLabelTMP", 20.0f, 22.0f, 416.0f, 32.0f), 21.0f,
                                 gfx::HAlign::Center, kAccent);
    // Centred by hand: (456 - 160) / 2 = 148.
    TapThroughPlate(TopLeft(title, "CardRule", 148.0f, 62.0f, 160.0f, 2.0f), kAccent.WithAlpha(0.8f), 0.0f);
    pnl->talkTitleTMP = LineText(TopLeft(title, "talkTitleTMP", 20.0f, 76.0f, 416.0f, 72.0f), 32.0f,
                                 gfx::HAlign::Center, Color::White(), true);
    auto* card = title->AddComponent<TalkTitleCard>();
    card->cg = titleCg;
    // The bar must exist by now, so the top bar is built before the card.
    card->topBar = pnl->_titleTopCg;
    pnl->_title = title;
    // Has to start inactive: the card's sequence is triggered by the switch to active when the
    // panel is shown.
    title->SetActive(false);

    // --- the flash over everything, then the tap area -----------------------------------------
    Node* flash = Stretch(trn, "_flash");
    TapThroughPlate(flash, Color::White(), 0.0f);
    // The plate itself is opaque white; the group's alpha alone decides how much of the flash is
    // seen.
    pnl->_flash = flash->AddComponent<ui::CanvasGroup>();
    pnl->_flash->blocksRaycasts = false;
    pnl->_flash->alpha = 0.0f;
    flash->SetActive(false);

    // A child of root and not of _trn, created after it, so it lies above all the views and takes
    // the taps.
    Node* next = Stretch(root, "nextBtn");
    auto* nextImg = next->AddComponent<ui::Image>();
    // The image is there to give the button a tappable surface, not to be seen.
    nextImg->color = Color::Clear();
    auto* btn = next->AddComponent<ui::Button>();
    // Keeps the full-screen surface from changing size while pressed.
    btn->pressedScale = 1.0f;
    btn->pressedColor = Color::White();
    pnl->nextBtn = btn;

    root->SetActive(false);
    return pnl;
}

}  // namespace ad
