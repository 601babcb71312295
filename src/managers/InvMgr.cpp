#include "managers/InvMgr.h"

#include "services/TimeMgr.h"

namespace ad {

void InvMgr::OnLoad() {
    // The time manager reports once, when it starts, and does not replay: this must run
    // before that (the game manager starts first).
    if (TimeMgr* time = TimeMgr::Inst()) {
        timeCheck.Dispose();
        timeCheck = time->OnTimeCheckDone.Subscribe([this] { OnTimeCheckDone(); });
        timeCheck.AddTo(lifetime());
    }
}

void InvMgr::OnTimeCheckDone() {
    timeCheckDone = true;
    timeCheck.Dispose();
}

}  // namespace ad
