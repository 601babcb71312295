#pragma once
// The talk player as the map's story runner sees it: MapMgr::StartTalk sends a talk's steps
// here and they go to the talk panel on the same object.
//
//   MapMgr::Inst()->talkPnl = talkPnl->GetComponent<TalkScreen>();   // made by BuildTalkPnl
#include <string>

#include "engine/core/Node.h"
#include "managers/MapPorts.h"
#include "ui/talk/TalkPnl.h"

namespace ad {

class TalkScreen : public Component, public ITalkScreen {
  public:
    TalkPnl* pnl = nullptr;  // the panel on this object when not set

    void InitTalk() override;
    void SetTalk(int talkerID, const std::string& text) override;
    void SetTalker(int talkerID, int pos, bool isVisible) override;
    void ChangeTalker(int talkerID, int pos, bool isVisible) override;
    void ShowItem(int itemID, bool isVisible) override;
    void SetFlash(bool isVisible) override;
    void SetBlink(int pos) override;
    void SetCharWhiteout(int pos) override;
    void SetCharDisappear(int pos, bool isImmediate) override;
    void SetWelcome() override;
    void SetCredit() override;
    void SetTitle(const std::string& label, const std::string& title) override;
    void SetTalkMode(TalkScreenMode mode, bool withShow) override;

  private:
    TalkPnl* Pnl();
};

}  // namespace ad
