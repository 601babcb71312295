#pragma once
// A player that plays a new game through the screens alone: it looks at what is on screen,
// presses named nodes as the play scripts do, and never calls a manager. Its policy is
// simple and seeded:
//   - read every talk and close every dialog and new-gear panel;
//   - in battle, tap a battler whose skill is ready (it glows);
//   - take the map's open reward and story nodes as they open;
//   - after each run, fill open positions with free arms, put the best weapons on and break
//     the surplus (favourites kept);
//   - level up while it is affordable (the level-up tab's badge);
//   - after each run, buy from the shop what beats the party while it is affordable: a
//     weapon whose attack power (its card in the shop) tops the weakest weapon in the party
//     (the position editors' weapon cards), then equip the best weapons again;
//   - enter the furthest open stage, and step back one stage after two defeats there;
//   - close every result; wait out the credits; once the task button shows, win task layer
//     0 with exactly one risk checked (the first the risk screen lets start).
// It keeps a progression row per area (runs, wins, defeats, flights, money, the party's level
// on the level-up screen, the best position DPS on the position editors, game time) and a
// screenshot at each area's first clear.
//
//   test::Autopilot pilot(app, ui, frame, {.seed = 1, .shotDir = dir});
//   pilot.PlayUntil([&] { return pilot.ClearedArea() >= 3; }, 400);
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Node.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiSystem.h"
#include "engine/core/Random.h"

namespace ad {
class MapBtn;
}

namespace ad::test {

// One area's line of the progression table.
struct AreaProgress {
    int area = 0;  // a task layer's row: its layer number (1 for layer 0)
    bool task = false;
    int runs = 0, wins = 0, defeats = 0, flights = 0;
    std::string money;        // the header's money counter at the area's first clear
    std::string level;        // the level-up screen's level after the upkeep that follows it
    std::string bestDps;      // the highest DPS a position editor shows then
    double gameTime = 0.0;    // seconds of game time at the area's first clear (speed 1 clock)
    double battleTime = 0.0;  // the part of gameTime spent in battles
    bool cleared = false;

    // "7" for an area, "T1" for task layer 0.
    std::string Name() const;
    // The game time had battles been played at speed 2 (the rest is the player's own pace).
    double GameTimeAtSpeed2() const { return gameTime - battleTime / 2.0; }
};

class Autopilot {
  public:
    struct Options {
        std::uint64_t seed = 1;
        std::string shotDir;  // where the first-clear screenshots go; empty: none
        std::string lang = "en";
    };

    Autopilot(App& app, ui::UiSystem& ui, ui::UiFrame& frame, Options options);

    // A second start: the same player goes on in a new app over the same save.
    void Attach(App& app, ui::UiFrame& frame);

    // What a player would compare after a second start, as the screens show it: the map's
    // reachable area and every node's state, and each position's arm and weapon.
    std::string Snapshot();

    // Acts until done() holds, a soft lock is found, or maxRuns runs have ended. False when
    // it stopped on a soft lock or a failed press (see findings()).
    bool PlayUntil(const std::function<bool()>& done, int maxRuns);

    // The highest area whose every stage is cleared (0 before the first).
    int ClearedArea() const { return clearedArea_; }
    bool CreditsSeen() const { return creditsSeen_; }
    bool TaskWon() const { return taskWon_; }
    // The risks checked at the task layer's last start (one, when the pilot chose).
    int RisksAtStart() const { return risksAtStart_; }
    int runs() const { return runs_; }
    // The rows in the order they were first cleared (the task layer can open before area 26's
    // last stages fall); rows not cleared yet last.
    std::vector<AreaProgress> table() const;
    const std::vector<std::string>& findings() const { return findings_; }
    // Game time in seconds, as the virtual clock counts it, over every start so far; the part
    // of it spent in battles.
    double GameTime() const;
    double BattleTime() const { return battleTime_; }

    // The progression table as TSV (header line first).
    std::string TableTsv() const;
    // The stages lost most often, most first: "m8_5 (600 defeats, 40 wins), ...".
    std::string HardStages(int count) const;
    // "total game time: 812.4 min at speed 1, 530.2 min with battles at speed 2 (3120 runs)"
    std::string TotalsLine() const;

  private:
    Node* Find(const std::string& path) const;
    bool Active(const std::string& path) const;
    // A text node's text as set (markup and all), and as read (the markup stripped).
    std::string RawText(const std::string& path) const;
    std::string TextOf(const std::string& path) const;
    // One play-script line; a failure becomes a finding.
    bool Do(const std::string& line);
    void Wait(double seconds);

    // One decision on what the screen shows; false when nothing could be done.
    bool Step();
    bool OnMap();
    bool LevelUp();
    bool Gear();
    void FillEmptyPositions();
    // Opens each filled position's editor: the best DPS and the weakest weapon's attack power.
    void ReadParty();
    void ReadLevel();
    bool Shop();
    bool Task();
    void CheckLeftOpen();
    bool LevelUpDue() const;
    void OnResult();
    std::vector<MapBtn*> MapButtons() const;
    bool ShowArea(int area);
    int ShownArea() const;
    int ReachableArea();
    bool PressNode(const MapBtn& btn);
    void NoteClears();
    // An area's row, or a task layer's (layer 0 is row T1).
    AreaProgress& Row(int area, bool task = false);

    App* app_;
    ui::UiSystem& ui_;
    ui::UiFrame* frame_;
    Options options_;
    Random rng_;
    std::vector<AreaProgress> table_;
    std::vector<std::string> findings_;
    int runs_ = 0;
    int clearedArea_ = 0;
    int runArea_ = 0;     // the area of the stage entered last
    std::string target_;  // the stage entered last
    int defeatsAtTarget_ = 0;
    bool stepBack_ = false;  // the next run is one stage back
    bool inRun_ = false;
    bool geared_ = true;       // the gear was seen to since the last run
    bool shopDue_ = false;     // the shop is to be looked at since the last run
    bool partyDue_ = true;     // the party's figures are to be read again
    bool levelDue_ = false;    // the party's level is to be read again
    bool checkOpen_ = false;   // the screens after a result are to be checked once
    std::vector<int> unread_;  // cleared areas whose level and DPS are to be filled in
    std::string level_, bestDps_;
    long long weakestPower_ = 0;
    double timeBase_ = 0.0;  // game time of the earlier starts
    double sessionStart_ = 0.0;
    mutable double seen_ = 0.0;  // the last game time seen
    double battleTime_ = 0.0;
    bool creditsSeen_ = false;
    bool taskRun_ = false;  // the run entered last is task layer 0
    bool taskWon_ = false;
    bool lastRunTask_ = false;
    int riskChoice_ = 0;  // the risk tried next
    int risksAtStart_ = 0;
    int refusals_ = 0;
    int taskWait_ = 0;  // stage runs still to play before the next try at the layer
    int purchases_ = 0;
    std::vector<std::string> judged_;  // shop offers seen to be no better than the party
    std::map<std::string, std::pair<int, int>> stageTries_;  // wins and defeats per stage
};

}  // namespace ad::test
