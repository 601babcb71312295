/*
 * Builds each popup's motion as one sequence whose completion calls AutoDestroy, which hands the
 * view to its owner's callback. SetPopup first restores what the last run faded, fills in the
 * texts, then picks the motion by popupType. PopupViewScreen fades through its canvas group and
 * can move single characters through CharAnimator, while PopupView fades the two text colours. The
 * owner places the root before SetPopup, since the motions that move it start from its current
 * position.
 */
#include "toolkit/PopupView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/UiSystem.h"
#include "masterdata/GameArt.h"

namespace ad {

namespace {

TweenService& Tw() {
    return TweenService::Main();
}

// Reads cg without a null check, so callers test _cg first.
Tween FadeGroup(ui::CanvasGroup* cg, float to, float duration) {
    return Tw().To([cg] { return cg->alpha; }, [cg](float a) { cg->alpha = a; }, to, duration);
}

ui::Text* MakeText(Node& parent, const char* name, float size, Vec2 pos, Vec2 box) {
    Node* n = parent.CreateChild(name);
    n->rect().anchoredPosition = pos;
    n->rect().sizeDelta = box;
    auto* t = n->AddComponent<ui::Text>();
    t->settings.fontSize = size;
    t->settings.hAlign = gfx::HAlign::Center;
    t->settings.vAlign = gfx::VAlign::Middle;
    // Without wrapping, a text wider than its box stays on one line.
    t->settings.wrap = false;
    t->settings.bold = true;
    return t;
}

}  // namespace

// --- CharAnimator ------------------------------------------------------------------------

void CharAnimator::Refresh() {
    if (!text_) return;
    // Resizing keeps the offsets of characters that were already there, and only added entries
    // start at zero.
    text_->charOffsets.resize(static_cast<std::size_t>(std::max(0, text_->characterCount())));
}

int CharAnimator::characterCount() const {
    return text_ ? text_->characterCount() : 0;
}

// Answers zero for an index outside the offsets, and SetOffset drops such a write, so a character
// tween that outlives a change to a shorter text does no harm.
Vec2 CharAnimator::GetOffset(int index) const {
    if (!text_ || index < 0 || index >= static_cast<int>(text_->charOffsets.size())) return {};
    return text_->charOffsets[static_cast<std::size_t>(index)];
}

void CharAnimator::SetOffset(int index, Vec2 offset) {
    if (!text_ || index < 0 || index >= static_cast<int>(text_->charOffsets.size())) return;
    text_->charOffsets[static_cast<std::size_t>(index)] = offset;
}

// --- PopupViewScreen ---------------------------------------------------------------------

void PopupViewScreen::Init() {
    // The animator keeps the popupTMP pointer it gets here, so popupTMP has to be set before the
    // first SetPopup; a later change of the field would not reach it.
    animator = std::make_unique<CharAnimator>(popupTMP);
    isInited = true;
}

// Reads pi only during the call. The tweens hold copied values and pointers to the view's own
// parts, so the caller may reuse or drop pi afterwards.
void PopupViewScreen::SetPopup(const PopupInfo& pi) {
    if (!isInited) Init();
    // The previous motion ended with the group at alpha 0, so a reused view would stay invisible
    // without this.
    if (_cg) _cg->alpha = 1.0f;
    if (infoTMP) {
        infoTMP->SetText(pi.info);
        infoTMP->color = pi.infoColor;
    }
    if (popupTMP) {
        popupTMP->SetText(pi.main);
        popupTMP->color = pi.mainColor;
    }
    if (bgImg) {
        if (pi.HasBg && pi.bgId != -1) {
            bgImg->SetSprite(gfx::SpriteListId::DmgBg, pi.bgId);
            // A local copy, so the fonts field stays null and the current UiSystem is looked up
            // again for each popup. With neither available the plate keeps its last width.
            gfx::FontLibrary* f = fonts;
            if (!f)
                if (ui::UiSystem* ui = ui::UiSystem::Current()) f = &ui->fonts();
            // Measured after SetText above, so the width belongs to the new text. The 20 units are
            // margin: a text 60 wide gets a plate 80 wide.
            if (f && popupTMP) bgImg->node()->rect().sizeDelta.x = popupTMP->PreferredWidth(*f) + 20.0f;
            bgImg->node()->SetActive(true);
        } else {
            bgImg->node()->SetActive(false);
        }
    }
    switch (pi.popupType) {
        case PopupType::Stay:
            Stay();
            break;
        case PopupType::Jump:
            CharJump(pi);
            break;
        case PopupType::Upper:
            Upper();
            break;
    }
}

// Destroys nothing itself: without an onAutoDestroy callback the finished view stays in the scene.
void PopupViewScreen::AutoDestroy() {
    if (onAutoDestroy) onAutoDestroy(this);
}

void PopupViewScreen::Stay() {
    seq_ = Tw().MakeSequence();
    if (popupTMP) {
        Node* n = popupTMP->node();
        seq_.Append(Tw().Punch([n] { return n->rect().localScale; },
                               [n](Vec2 s) { n->rect().localScale = s; }, Vec2{punchScale, punchScale},
                               punchDuration, 1, 1.0f)
                        .SetEase(Ease::OutExpo));
    } else {
        // Stands in for the punch, so the fade starts at the same time with or without a main
        // text.
        seq_.AppendInterval(punchDuration);
    }
    // InExpo keeps the popup readable for most of the fade: halfway, at 0.3 s of the default 0.6
    // s, alpha is still about 0.97.
    if (_cg) seq_.Append(FadeGroup(_cg, 0.0f, lifeTime).SetEase(Ease::InExpo));
    seq_.SetLink(lifetimeToken()).OnComplete([this] { AutoDestroy(); });
}

void PopupViewScreen::CharJump(const PopupInfo& pi) {
    seq_ = Tw().MakeSequence();
    // Sets a minimum time before the fade, not a wait before the hops, which are inserted from
    // time 0. The fade follows whichever ends later.
    seq_.AppendInterval(pi.duration);
    if (animator) {
        // Has to follow SetText and precede the loop, because SetOffset ignores characters that
        // have no entry yet.
        animator->Refresh();
        const Vec2 hop{jumpHeight.x, jumpHeight.y};
        for (int i = 0; i < animator->characterCount(); ++i) {
            CharAnimator* a = animator.get();
            const Vec2 rest = a->GetOffset(i);
            Tween t = Tw().To([a, i] { return a->GetOffset(i); }, [a, i](Vec2 v) { a->SetOffset(i, v); },
                              rest + hop, charJumpDuration)
                          .SetEase(Ease::OutFlash, 4.0f, 0.8f);
            // Each character starts 0.04 s after the one before. With three characters the last
            // hop runs from 0.08 s to 0.48 s, so a duration of 0.5 starts the fade at 0.5 s; with
            // six it ends at 0.6 s and the fade starts then.
            seq_.Insert(static_cast<float>(i) * 0.04f, t);
        }
    }
    if (_cg) seq_.Append(FadeGroup(_cg, 0.0f, 0.4f));
    seq_.SetLink(lifetimeToken()).OnComplete([this] { AutoDestroy(); });
}

void PopupViewScreen::Upper() {
    seq_ = Tw().MakeSequence();
    if (_cg) seq_.Append(FadeGroup(_cg, 0.0f, lifeTime).SetEase(Ease::InExpo));
    Node* n = node();
    // Relative, so targetPos is a distance and not a place: with the default (0, 4) a view placed
    // at y 120 rises to 124 while it fades.
    seq_.Join(Tw().To([n] { return n->rect().anchoredPosition; },
                      [n](Vec2 p) { n->rect().anchoredPosition = p; }, targetPos, lifeTime)
                  .SetRelative()
                  .SetEase(Ease::OutExpo));
    seq_.SetLink(lifetimeToken()).OnComplete([this] { AutoDestroy(); });
}

// Kept for completeness: no caller plays it (Jump popups play CharJump).
void PopupViewScreen::Jump(const PopupInfo& pi) {
    seq_ = Tw().MakeSequence();
    if (Node* t = _tmps) {
        auto get = [t] { return t->rect().anchoredPosition; };
        auto set = [t](Vec2 p) { t->rect().anchoredPosition = p; };
        seq_.Append(Tw().Jump(get, set, Vec2{}, 12.0f, 1, 0.3f).SetEase(Ease::Linear));
        seq_.Append(Tw().Jump(get, set, Vec2{}, 1.2f, 1, 0.2f).SetEase(Ease::Linear));
    }
    Node* n = node();
    seq_.Insert(0.0f, Tw().To([n] { return n->rect().anchoredPosition; },
                              [n](Vec2 p) { n->rect().anchoredPosition = p; }, Vec2{pi.xDir, pi.yDir}, 0.7f)
                          .SetRelative()
                          .SetEase(Ease::OutCirc));
    seq_.AppendInterval(0.4f);
    if (_cg) seq_.Join(FadeGroup(_cg, 0.0f, 0.4f));
    seq_.SetLink(lifetimeToken()).OnComplete([this] { AutoDestroy(); });
}

Prefab PopupViewScreen::Template() {
    return [](Node& parent) {
        Node* root = parent.CreateChild("PopupViewScreen");
        root->rect().sizeDelta = {240.0f, 90.0f};
        auto* view = root->AddComponent<PopupViewScreen>();
        view->_cg = root->AddComponent<ui::CanvasGroup>();
        view->_cg->blocksRaycasts = false;
        // Created before the texts so that it is drawn behind them. It shares popupTMP's offset
        // and height, and SetPopup adjusts only its width.
        Node* bg = root->CreateChild("bgImg");
        bg->rect().anchoredPosition = {0.0f, -8.0f};
        bg->rect().sizeDelta = {120.0f, 56.0f};
        view->bgImg = bg->AddComponent<ui::Image>();
        view->bgImg->raycastTarget = false;
        bg->SetActive(false);
        Node* tmps = root->CreateChild("tmps");
        tmps->rect().StretchToParent();
        view->_tmps = tmps;
        view->infoTMP = MakeText(*tmps, "infoTMP", 22.0f, {0.0f, 30.0f}, {240.0f, 28.0f});
        view->popupTMP = MakeText(*tmps, "popupTMP", 44.0f, {0.0f, -8.0f}, {240.0f, 56.0f});
        for (ui::Text* t : {view->infoTMP, view->popupTMP}) t->raycastTarget = false;
        return root;
    };
}

// --- PopupView (world space) ---------------------------------------------------------------

Tween PopupView::FadeTexts(float duration) {
    ui::Text* a = infoTMP;
    ui::Text* b = popupTMP;
    // One value drives both texts' alpha.
    return Tw().Virtual(1.0f, 0.0f, duration, [a, b](float v) {
        if (a) a->color.a = v;
        if (b) b->color.a = v;
    });
}

// Picks a point in the cube and retries until it lies inside the unit sphere; about half of the
// picks pass. The seed must not be 0: the shifts would keep it at 0, each coordinate would be -1
// and the loop would never end.
Vec3 PopupView::InsideUnitSphere() {
    auto next = [this] {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        // The top 24 bits fit a float exactly, and dividing by 2^24 gives [0, 1), which is then
        // stretched to [-1, 1).
        return static_cast<float>(seed >> 8) / 16777216.0f * 2.0f - 1.0f;
    };
    for (;;) {
        // Braces evaluate the three calls from left to right, so a given seed yields the same
        // point everywhere.
        Vec3 p{next(), next(), next()};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

void PopupView::SetPopup(const PopupInfo& pi) {
    if (infoTMP) {
        infoTMP->color.a = 1.0f;
        infoTMP->SetText(pi.info);
    }
    if (popupTMP) {
        popupTMP->color.a = 1.0f;
        popupTMP->SetText(pi.main);
    }
    seq_ = Tw().MakeSequence();
    Node* n = node();
    auto get = [n] { return n->rect().anchoredPosition; };
    auto set = [n](Vec2 p) { n->rect().anchoredPosition = p; };
    switch (pi.popupType) {
        case PopupType::Stay:
            if (popupTMP) {
                Node* m = popupTMP->node();
                seq_.Append(Tw().Punch([m] { return m->rect().localScale; },
                                       [m](Vec2 s) { m->rect().localScale = s; },
                                       Vec2{punchScale, punchScale}, punchDuration, 1, 1.0f)
                                .SetEase(Ease::OutExpo));
            }
            seq_.Append(FadeTexts(lifeTime).SetEase(Ease::InExpo));
            break;
        case PopupType::Jump: {
            const Vec3 r = InsideUnitSphere();
            // An absolute target, so the drift is added to the current position here. Only x and y
            // of the random point are used, each shifting the end by at most 1 unit.
            const Vec2 end = n->rect().anchoredPosition + Vec2{r.x + pi.xDir, r.y + pi.yDir};
            seq_.Append(Tw().To(get, set, end, pi.duration).SetEase(Ease::Linear));
            if (Node* t = _tmps) {
                seq_.Join(Tw().Jump([t] { return t->rect().anchoredPosition; },
                                    [t](Vec2 p) { t->rect().anchoredPosition = p; }, Vec2{},
                                    2.0f * pi.duration, 1, pi.duration)
                              .SetEase(Ease::Linear));
            }
            seq_.AppendInterval(0.4f);
            seq_.Join(FadeTexts(lifeTime).SetEase(Ease::InExpo));
            break;
        }
        case PopupType::Upper:
            // The fade takes pi.duration but the rise takes lifeTime, and the view is handed back
            // when the longer one ends: with 0.5 and 0.6 that is at 0.6 s.
            seq_.Append(FadeTexts(pi.duration).SetEase(Ease::InExpo));
            seq_.Join(Tw().To(get, set, targetPos, lifeTime).SetRelative().SetEase(Ease::OutExpo));
            break;
    }
    // The callbacks hold raw pointers into this view, so the sequence is linked to the component's
    // lifetime.
    seq_.SetLink(lifetimeToken()).OnComplete([this] { AutoDestroy(); });
}

void PopupView::AutoDestroy() {
    if (onAutoDestroy) onAutoDestroy(this);
}

Prefab PopupView::Template() {
    return [](Node& parent) {
        Node* root = parent.CreateChild("PopupView");
        root->rect().sizeDelta = {240.0f, 90.0f};
        auto* view = root->AddComponent<PopupView>();
        Node* tmps = root->CreateChild("tmps");
        tmps->rect().StretchToParent();
        view->_tmps = tmps;
        view->infoTMP = MakeText(*tmps, "infoTMP", 22.0f, {0.0f, 30.0f}, {240.0f, 28.0f});
        view->popupTMP = MakeText(*tmps, "popupTMP", 44.0f, {0.0f, -8.0f}, {240.0f, 56.0f});
        return root;
    };
}

}  // namespace ad
