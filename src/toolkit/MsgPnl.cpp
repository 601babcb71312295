/*
 * Plays a toast as one sequence over the canvas group's alpha, and switches the node on at the
 * start and off at the end. The part pointers have to be filled before a show, which Template does
 * through FindParts once the children exist. A missing canvas group or text is skipped and the
 * sequence still runs.
 */
#include "toolkit/MsgPnl.h"

namespace ad {

void MsgPnl::SetPnl(const std::string& str, float lifeTime, float delay) {
    // Completing the old show runs its OnComplete, which deactivates the node, so this has to come
    // before SetActive(true) or the new toast would be hidden.
    fadeInOutSeq.Complete();
    fadeInOutSeq.Kill();
    if (thisCG) thisCG->alpha = 0.0f;
    node()->SetActive(true);
    if (msgTMP) msgTMP->SetText(str);
    TweenService& tw = TweenService::Main();
    fadeInOutSeq = tw.MakeSequence();
    if (delay > 0.0f) fadeInOutSeq.AppendInterval(delay);
    ui::CanvasGroup* cg = thisCG;
    auto fade = [&tw, cg](float to, float duration) {
        return tw.To([cg] { return cg ? cg->alpha : 0.0f; },
                     [cg](float a) {
                         if (cg) cg->alpha = a;
                     },
                     to, duration);
    };
    // Inserted at time 0, so the fade-in starts at once even with a delay; the delay can only
    // lengthen the hold. With delay 0.5 and lifeTime 1 the fade-out starts at 1.5 s and ends at
    // 2.5 s.
    fadeInOutSeq.Insert(0.0f, fade(1.0f, 0.2f));
    fadeInOutSeq.AppendInterval(lifeTime);
    fadeInOutSeq.Append(fade(0.0f, 1.0f));
    // The deactivation is the completion, so completing the show early also hides it.
    fadeInOutSeq.SetLink(lifetimeToken()).OnComplete([this] { node()->SetActive(false); });
}

// Jumps to the end state without playing the one-second fade-out.
void MsgPnl::hidePnl() {
    fadeInOutSeq.Complete();
}

void MsgPnl::FindParts() {
    thisCG = GetComponent<ui::CanvasGroup>();
    if (Node* bg = node()->Find("bgImg")) bgImg = bg;
    if (Node* t = node()->Find("bgImg/msgTMP")) msgTMP = t->GetComponent<ui::Text>();
}

Prefab MsgPnl::Template(std::string name) {
    return [name](Node& parent) {
        Node* root = parent.CreateChild(name);
        root->rect().sizeDelta = {440.0f, 64.0f};
        auto* pnl = root->AddComponent<MsgPnl>();
        root->AddComponent<ui::CanvasGroup>();
        Node* bg = root->CreateChild("bgImg");
        bg->rect().StretchToParent();
        auto* plate = bg->AddComponent<ui::Image>();
        plate->color = gfx::Color(0.05f, 0.04f, 0.07f, 0.85f);
        plate->cornerRadius = 14.0f;
        Node* text = bg->CreateChild("msgTMP");
        text->rect().StretchToParent();
        auto* t = text->AddComponent<ui::Text>();
        t->settings.fontSize = 24.0f;
        t->settings.hAlign = gfx::HAlign::Center;
        t->settings.vAlign = gfx::VAlign::Middle;
        t->settings.autoSize = true;
        t->settings.minSize = 14.0f;
        t->settings.maxSize = 24.0f;
        pnl->FindParts();
        root->SetActive(false);
        return root;
    };
}

}  // namespace ad
