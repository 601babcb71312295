#pragma once
// An event list whose buttons only log; nothing opens it yet.
#include <string>
#include <vector>

#include "engine/ui/Widgets.h"
#include "ui/kit/BtnBase.h"
#include "ui/kit/PnlBase.h"

namespace ad {

class EventBtn : public BtnBase {
  public:
    ui::Text* eventBtnTMP = nullptr;
    std::string eventName;  // never read
};

class EventPnl : public PnlBase {
  public:
    ui::Text* eventTMP = nullptr;  // never written
    std::vector<EventBtn*> eventBtnList;

  protected:
    // Takes the place of the base's start: the panel initialises on its first Show only.
    void Start() override;
};

}  // namespace ad
