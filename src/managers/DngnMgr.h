#pragma once
// The dungeon list and the dungeon run: speed, task-layer progress and the run events.
//
// Built so far: the saved state (the game-clear flag and the task flags), the start-up load
// and the speed limit. The run itself (starting, the crawl, battle ends, drops, the end of a
// run and its rewards, task notices) is added here with the dungeon run.
#include <string>
#include <vector>

#include "engine/core/Subject.h"
#include "model/DngnAttr.h"
#include "model/Enums.h"
#include "toolkit/Singleton.h"

namespace ad {

class DngnMgr : public Singleton<DngnMgr> {
  public:
    static constexpr int TASK_LAYER_COUNT = 10;

    std::vector<DngnAttr> dngnList;  // every dungeon row, in table order
    DngnMode dngnMode = DngnMode::None;
    int crntStep = 0;
    int totalMoney = 0;
    int totalStone = 0;
    bool fleeFlg = false;
    std::vector<float> rarityRate{15.0f, 75.0f, 7.0f, 3.0f};
    int MAX_SPEED = 2;
    int crntSpeed = 1;
    bool gameClearFlag = false;       // "GAME_CLEAR"
    std::vector<int> taskClearFlags;  // "TASK_FLAGS": -1 locked, else the returns already paid

    Subject<std::string> OnBattleStart;
    Subject<std::string> OnResultHide;
    Subject<std::string> OnResultHideFirstClear;

    // The first layer open, the other nine locked.
    static std::vector<int> DefaultTaskClearFlags();

    // Start-up: the dungeon list, the end contents of a cleared game, the task flags.
    virtual void OnLoad();
    // The task button shows (screens) and the speed limit rises to 3.
    void UnlockEndContents();
    // "???" when the key is not in the list.
    std::string GetDngnName(const std::string& dngnID) const;
    float Speed() const { return static_cast<float>(crntSpeed); }
    int SpeedInt() const { return crntSpeed; }
    float SpeedInverse() const { return 1.0f / static_cast<float>(crntSpeed); }
    void ChangeSpeed(int speed) { crntSpeed = speed; }
};

}  // namespace ad
