/*
 * Runs a notice on two independent animations: seq_ drives x and alpha from SetView to the onEnd
 * call, while moveTwn drives y whenever MovePos steps the notice down. The flag isMovable links
 * them, being true from SetView until the slide-out begins. SetView resets the place, position and
 * alpha, so a view that has finished can be shown again.
 */
#include "toolkit/NotifView.h"

namespace ad {

namespace {
TweenService& Tw() {
    return TweenService::Main();
}
}  // namespace

void NotifView::SetView(SpriteId sprite, const std::string& notif, const std::string& /*num*/) {
    pos = 0;
    isMovable = true;
    if (iconImg) iconImg->SetSprite(sprite.list, sprite.index);
    if (notifTMP) notifTMP->SetText(notif);
    Node* t = trn ? trn : node();
    t->rect().localScale = {1.0f, 1.0f};
    t->rect().anchoredPosition = {startPos.x, startPos.y};
    if (cg) cg->alpha = 0.0f;
    t->SetAsLastSibling();  // in front of the older notices
    node()->SetActive(true);

    // Reads and writes x alone, because MovePos may be tweening y at the same moment; setting the
    // whole position here would undo its steps.
    auto getX = [t] { return t->rect().anchoredPosition.x; };
    auto setX = [t](float x) { t->rect().anchoredPosition.x = x; };
    ui::CanvasGroup* g = cg;
    auto fade = [g](float to) {
        return Tw().To([g] { return g ? g->alpha : 0.0f; },
                       [g](float a) {
                           if (g) g->alpha = a;
                       },
                       to, 0.2f);
    };
    seq_.Kill();
    seq_ = Tw().MakeSequence();
    seq_.Append(Tw().To(getX, setX, 0.0f, 0.2f));
    seq_.Join(fade(1.0f));
    seq_.AppendInterval(3.0f);
    // Runs at about 3.2 s, after the 0.2 s slide-in and the 3 s hold. From here MovePos ignores
    // this view, both while it slides out and while it lies idle in a pool.
    seq_.AppendCallback([this] {
        isMovable = false;
        pos = 0;
    });
    seq_.Append(Tw().To(getX, setX, endPos.x, 0.2f));
    seq_.Join(fade(0.0f));
    seq_.SetUpdate(true).SetLink(lifetimeToken()).OnComplete([this] {
        if (onEnd) onEnd(this);
    });
}

// Call this on the older notices before the new one's SetView, which makes the new one movable
// too.
void NotifView::MovePos() {
    if (!isMovable) return;
    // Puts y exactly on the previous place before the next step starts, even when notices arrive
    // less than 0.2 s apart.
    moveTwn.Complete();
    ++pos;
    Node* t = trn ? trn : node();
    // The target comes from the step count and not from the current y, so steps do not accumulate
    // error: the third call aims at -(18 * 3) = -54.
    moveTwn = Tw().To([t] { return t->rect().anchoredPosition.y; },
                      [t](float y) { t->rect().anchoredPosition.y = y; },
                      -(interval * static_cast<float>(pos)), 0.2f)
                  .SetSnapping()
                  .SetUpdate(true)
                  .SetLink(lifetimeToken());
}

Prefab NotifView::Template() {
    return [](Node& parent) {
        Node* root = parent.CreateChild("NotifView");
        root->rect().anchorMin = root->rect().anchorMax = {0.5f, 1.0f};
        root->rect().pivot = {0.5f, 1.0f};
        // One place of the stack is 18 units high.
        root->rect().sizeDelta = {300.0f, 17.0f};
        auto* v = root->AddComponent<NotifView>();
        v->trn = root;
        v->cg = root->AddComponent<ui::CanvasGroup>();
        v->cg->blocksRaycasts = false;
        auto* plate = root->AddComponent<ui::Image>();
        plate->color = gfx::Color(0.08f, 0.07f, 0.10f, 0.82f);
        plate->raycastTarget = false;
        Node* icon = root->CreateChild("iconImg");
        icon->rect().anchorMin = icon->rect().anchorMax = {0.0f, 0.5f};
        icon->rect().anchoredPosition = {12.0f, 0.0f};
        icon->rect().sizeDelta = {15.0f, 15.0f};
        v->iconImg = icon->AddComponent<ui::Image>();
        v->iconImg->raycastTarget = false;
        Node* text = root->CreateChild("notifTMP");
        text->rect().StretchToParent();
        text->rect().anchoredPosition = {12.0f, 0.0f};
        text->rect().sizeDelta = {-32.0f, 0.0f};
        v->notifTMP = text->AddComponent<ui::Text>();
        v->notifTMP->settings.fontSize = 13.0f;
        v->notifTMP->settings.vAlign = gfx::VAlign::Middle;
        v->notifTMP->settings.wrap = false;
        return root;
    };
}

}  // namespace ad
