#pragma once
// A toast: one short text that fades in, holds and fades out. A new one replaces the one
// on screen at once; a press on it (or hidePnl) ends it.
//
//   msg->SetPnl("Saved", 1.0f, 0.0f);   // full after 0.2 s, gone after 0.2 + 1 + 1 s
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/ui/Widgets.h"

namespace ad {

class MsgPnl : public Component, public ui::PointerHandler {
  public:
    Vec2 dir{0.0f, 5.0f};  // never read
    ui::CanvasGroup* thisCG = nullptr;
    Node* bgImg = nullptr;
    ui::Text* msgTMP = nullptr;
    Sequence fadeInOutSeq;

    void SetPnl(const std::string& str, float lifeTime, float delay);
    void hidePnl();
    void OnPointerDown(const ui::PointerEvent&) override { hidePnl(); }

    // Fills thisCG from this object and bgImg/msgTMP from "bgImg" and "bgImg/msgTMP".
    void FindParts();
    // A centred plate with its text, inactive until the first SetPnl.
    static Prefab Template(std::string name = "MsgPnl");
};

}  // namespace ad
