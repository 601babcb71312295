/*
 * Runs a panel through one-time binding, opening and closing. Show and Hide share one sequence and
 * one canvas group, and flip isActive at once, so a closing panel already counts as inactive while
 * its node still fades. The Immediate pair runs its hooks within the call.
 */
#include "ui/kit/PnlBase.h"

#include "engine/core/Log.h"

namespace ad {

ui::CanvasGroup* PnlBase::Group() {
    // A group assigned by the builder wins, then one found on the node; a new one is the last
    // resort.
    if (!_cg) _cg = GetComponent<ui::CanvasGroup>();
    if (!_cg) _cg = node()->AddComponent<ui::CanvasGroup>();
    return _cg;
}

void PnlBase::Init() {
    log::Info("[PnlBase] Init");
    if (isInited) return;
    for (ui::Button* b : closeBtn) {
        if (!b) continue;
        // Hide is virtual: a panel's own close runs.
        b->onClick.Subscribe([this] { Hide(); }).AddTo(lifetime());
    }
    OnStart();
    isInited = true;
}

void PnlBase::Start() {
    log::Info("[PnlBase] Start");
    // A Show before Start has already run Init; a second run would bind the close buttons twice.
    if (!isInited) Init();
}

void PnlBase::Show() {
    log::Info("[PnlBase] Show");
    if (!isInited) Init();
    animSeq.Kill();
    TweenService& tw = TweenService::Main();
    animSeq = tw.MakeSequence();
    ui::CanvasGroup* cg = Group();
    // Opening restarts from 0, even when it cuts a closing fade short.
    cg->alpha = 0.0f;
    cg->interactable = true;
    isActive = true;
    node()->SetActive(true);
    animSeq.Append(tw.To([cg] { return cg->alpha; }, [cg](float a) { cg->alpha = a; }, 1.0f, kFadeTime));
    animSeq.SetLink(lifetimeToken()).OnComplete([this] { OnLateShow(); });
    OnShow();
}

void PnlBase::Hide() {
    log::Info("[PnlBase] Hide");
    animSeq.Kill();
    TweenService& tw = TweenService::Main();
    animSeq = tw.MakeSequence();
    OnHide();
    ui::CanvasGroup* cg = Group();
    cg->interactable = false;
    isActive = false;
    // Fades from the present alpha: closed at 0.5, the panel goes from 0.5 to 0 in the full 0.2 s.
    animSeq.Append(tw.To([cg] { return cg->alpha; }, [cg](float a) { cg->alpha = a; }, 0.0f, kFadeTime));
    animSeq.SetLink(lifetimeToken()).OnComplete([this] {
        node()->SetActive(false);
        OnLateHide();
    });
}

void PnlBase::ShowImmediate() {
    log::Info("[PnlBase] ShowImmediate");
    OnShow();
    ui::CanvasGroup* cg = Group();
    cg->alpha = 1.0f;
    cg->interactable = true;
    node()->SetActive(true);
    isActive = true;
    OnLateShow();
}

void PnlBase::HideImmediate() {
    log::Info("[PnlBase] HideImmediate");
    node()->SetActive(false);
    isActive = false;
    OnHide();
}

void PnlBase::TempShow() {
    // Only the group changes: the node, isActive and the hooks stay out of it.
    ui::CanvasGroup* cg = Group();
    cg->alpha = 1.0f;
    cg->interactable = true;
}

void PnlBase::TempHide() {
    ui::CanvasGroup* cg = Group();
    cg->alpha = 0.0f;
    cg->interactable = false;
}

}  // namespace ad
