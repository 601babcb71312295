#pragma once
// A notice: an icon and a line that slide in at the top of a stack, hold 3 s and slide out,
// then hand themselves back (onEnd, where the effects manager returns them to its pool).
// Older notices still holding step down one place per newer notice (MovePos).
//
//   for (const Ref<NotifView>& r : pool.allObjects()) if (auto* n = r.get()) n->MovePos();
//   NotifView* v = pool.Get();
//   v->onEnd = [&pool](NotifView* n) { pool.PushToPool(n); };
//   v->SetView({gfx::SpriteListId::Asset, gfx::icon::kInfoNotif}, "Shard found", "");
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/ui/Widgets.h"
#include "masterdata/GameArt.h"
#include "toolkit/PopupInfo.h"

namespace ad {

class NotifView : public Component {
  public:
    static constexpr float interval = 18.0f;
    static constexpr Vec3 startPos{8.0f, 0.0f, 0.0f};
    static constexpr Vec3 endPos{-8.0f, 0.0f, 0.0f};

    ui::CanvasGroup* cg = nullptr;
    Node* trn = nullptr;
    ui::Image* iconImg = nullptr;
    ui::Text* notifTMP = nullptr;
    int pos = 0;
    Tween moveTwn;
    bool isMovable = false;
    std::function<void(NotifView*)> onEnd;

    // num is not shown.
    void SetView(SpriteId sprite, const std::string& notif, const std::string& num);
    void MovePos();

    const Sequence& show() const { return seq_; }
    static Prefab Template();

  private:
    Sequence seq_;
};

}  // namespace ad
