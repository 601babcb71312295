#pragma once
// The dungeon list and the dungeon run: one run at a time walks the party from step to step
// (one battle per step, the boss on the last), collects money, stones and dropped weapons,
// and at its end pays first-clear and task rewards, credits the totals, saves and shows the
// result. It also holds the battle speed and the task-layer progress.
//
//   DngnMgr::Inst()->StartDngnByID("d1_0");    // from the map; the crawl runs on game time
//   DngnMgr::Inst()->FleeDngn();               // the battle screen's flee button
//
// A run ends once: after EndDngn, battle ends, further ends and a flight are ignored.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Subject.h"
#include "managers/SaveSections.h"
#include "model/DngnAttr.h"
#include "model/EnemyAttr.h"
#include "model/Enums.h"
#include "model/EqpAttr.h"
#include "toolkit/Singleton.h"

namespace ad {

// Idle -> Crawling (steps and battles) -> Ending (the end sequence) -> Idle.
AD_ENUM(RunState, Idle, Crawling, Ending)

class DngnMgr : public Singleton<DngnMgr>, public ISaveSections {
  public:
    // GameClear ("GAME_CLEAR") and TaskClearFlags ("TASK_FLAGS").
    void WriteSection(SaveFileName cat, SectionWriter& out) const override;
    void ReadSection(SaveFileName cat, const SectionReader& in) override;

    static constexpr int TASK_LAYER_COUNT = 10;
    static constexpr int TASK_RETURN_COUNT = 5;  // per layer

    std::vector<DngnAttr> dngnList;  // every dungeon row, in table order
    DngnMode dngnMode = DngnMode::None;
    DngnAttr crntDngn;      // the dungeon of the current or last run
    std::string crntMapID;  // the map node of the current or last stage run ("" for none)
    int crntStep = 0;
    int totalMoney = 0;
    int totalStone = 0;
    std::vector<std::shared_ptr<EqpAttr>> loots;
    std::vector<int> ownedEnemyList;
    std::vector<int> dropEnemyList;
    std::vector<int> presenceIndexList;
    bool fleeFlg = false;
    std::vector<float> rarityRate{15.0f, 75.0f, 7.0f, 3.0f};
    int MAX_SPEED = 2;
    int crntSpeed = 1;
    bool gameClearFlag = false;       // "GAME_CLEAR"
    std::vector<int> taskClearFlags;  // "TASK_FLAGS": -1 locked, else the returns already paid
    bool checkNotifQueue = false;
    std::deque<std::string> notifQueue;

    Subject<std::string> OnBattleStart;
    Subject<std::string> OnResultHide;
    Subject<std::string> OnResultHideFirstClear;

    ~DngnMgr() override;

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

    // Starting a run; an unknown key is logged and starts nothing.
    void StartDngnByID(const std::string& dngnID);
    void StartDngnByIDWithRisk(const std::string& dngnID, const std::vector<RiskType>& riskTypes);
    void StartExDngnByID(const std::string& dngnID, const std::vector<RiskType>& riskTypes);
    void StartDngn(const DngnAttr& dngn, DngnMode mode);
    // The next step's sequence.
    void DoCrawl();
    std::shared_ptr<EnemyAttr> GetEnemy(bool isBoss);
    PresenceType GetEnemyPresence() const;
    // The battle is over (ignored unless a run is crawling).
    void OnBattleEnd(const EnemyAttr& enm);
    void AddToLoots(const std::shared_ptr<EqpAttr>& eqp);
    static int GetDropEqpLv(int enmLv);
    // The flee button (ignored unless a run is crawling).
    void FleeDngn();
    // Ends the run once.
    void EndDngn(BattleResultType result);
    bool ResultPnlIsActive() const;
    RunState runState() const { return runState_; }
    bool RunIsOn() const { return runState_ == RunState::Crawling; }
    // The first clear of the last run (for the result screen's events).
    bool lastRunFirstClear() const { return lastFirstClear_; }

  protected:
    void Init() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Routine CrawlCo();
    Routine EndDngnCo(BattleResultType result);
    void PayTaskReturns();
    void DropWeapon(const EnemyAttr& enm);
    DngnAttr* FindDngn(const std::string& dngnID);
    // The stage node whose dungeon is dngnID; else the map's selection.
    static std::string FindMapID(const std::string& dngnID);
    bool StageIsCleared() const;

    RunState runState_ = RunState::Idle;
    bool lastFirstClear_ = false;
    Subscription resultHideSub_;
};

}  // namespace ad
