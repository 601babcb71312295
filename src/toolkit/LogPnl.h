#pragma once
// The battle log: the last lines of the battle, newest first, written one at a time from
// a queue so that a burst of hits never floods it.
//
//   log->Log("Slime takes <#F4B42A>12</color>");   // dropped while the log is hidden
//   log->ClearLog();                                 // when a run starts
#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"

namespace ad {

class LogPnl : public Component {
  public:
    static constexpr int kHistory = 8;
    static constexpr int kBacklog = 6;        // lines waiting from which the log hurries
    static constexpr float kFastSpd = 0.05f;  // seconds between lines then

    Node* logTMPContainer = nullptr;
    std::vector<ui::Text*> logTMPList;  // top first
    std::deque<std::string> logQueue;
    std::array<std::string, kHistory> logStr;
    bool isWorking = false;
    float logSpd = 0.2f;
    RoutineHandle logRoutine;

    void Log(const std::string& str);
    void UpdateLog(const std::string& str);
    void ClearLog();

    // A column of `lines` texts under "logTMPContainer".
    static Prefab Template(int lines = kHistory);

  private:
    Routine LogRoutine();
};

}  // namespace ad
