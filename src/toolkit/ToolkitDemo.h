#pragma once
// `autodelve --demo toolkit`: one screen with every feedback widget running at once:
// screen and world popups of each motion, stacked notices, the two toasts, the battle log,
// the fade, the bars and pulsing badges.
//
//   app.scenes().Register("Main", ad::BuildToolkitDemo);
//   app.scenes().LoadScene("Main");
//   auto* demo = app.activeScene()->FindObjectOfType<ad::ToolkitDemo>();
//   demo->keepPopups = 100;   // the bench: a hundred popups live every frame
//
// Node paths: Canvas/{Banner,Toast,Log,HpBar,StatsBar,Badges,FadeBox,Popups,Fx,Notices}.
#include <cstdint>
#include <optional>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "toolkit/Bars.h"
#include "toolkit/Fade.h"
#include "toolkit/LogPnl.h"
#include "toolkit/MsgPnl.h"
#include "toolkit/NotifView.h"
#include "toolkit/Pool.h"
#include "toolkit/PopupView.h"
#include "toolkit/UiKit.h"

namespace ad {

class ToolkitDemo : public Component {
  public:
    Node* popupsScreenContainer = nullptr;
    Node* fxContainer = nullptr;
    Node* notifContainer = nullptr;
    MsgPnl* msg = nullptr;
    MsgPnl* banner = nullptr;
    LogPnl* log = nullptr;
    Bar* hpBar = nullptr;
    StatsBarCtrl* statsBar = nullptr;
    Fade* fade = nullptr;
    std::vector<AnimatorSync*> badges;
    // When above 0, the screen popups are topped up to this many every frame.
    int keepPopups = 0;

    // The next popup of the demo's cycle (every kind in turn).
    void SpawnPopup();
    void SpawnNotif(const std::string& text);
    int livePopups() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void StartFade();
    std::optional<Pool<PopupViewScreen>> popupScreenPool;
    std::optional<Pool<PopupView>> popupPool;
    std::optional<Pool<NotifView>> notifPool;
    int spawned_ = 0, notices_ = 0, barStep_ = 0;
    double nextPopup_ = 0.05, nextNotif_ = 0.1, nextBar_ = 0.5, nextFade_ = 1.0;
    bool toasted_ = false;
};

void BuildToolkitDemo(Scene& scene);

}  // namespace ad
