#pragma once
// A player that plays a new game through the screens alone: it looks at what is on screen,
// presses named nodes as the play scripts do, and never calls a manager. Its policy is
// simple and seeded:
//   - read every talk and close every dialog and new-gear panel;
//   - take the map's open reward and story nodes as they open;
//   - after each run, fill open positions with free arms, put the best weapons on and break
//     the surplus (favourites kept);
//   - level up while it is affordable (the level-up tab's badge);
//   - enter the furthest open stage, and step back one stage after two defeats there;
//   - close every result.
// It keeps a progression row per area (runs, wins, defeats, flights, money, game time) and a
// screenshot at each area's first clear.
//
//   test::Autopilot pilot(app, ui, frame, {.seed = 1, .shotDir = dir});
//   pilot.PlayUntil([&] { return pilot.ClearedArea() >= 3; }, 400);
#include <cstdint>
#include <functional>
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
    int area = 0;
    int runs = 0, wins = 0, defeats = 0, flights = 0;
    std::string money;         // the header's money counter at the area's first clear
    double gameTime = 0.0;     // seconds of game time at the area's first clear (speed 1 clock)
    bool cleared = false;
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
    int runs() const { return runs_; }
    const std::vector<AreaProgress>& table() const { return table_; }
    const std::vector<std::string>& findings() const { return findings_; }
    // Game time in seconds, as the virtual clock counts it.
    double GameTime() const;

    // The progression table as TSV (header line first).
    std::string TableTsv() const;

  private:
    Node* Find(const std::string& path) const;
    bool Active(const std::string& path) const;
    // One play-script line; a failure becomes a finding.
    bool Do(const std::string& line);
    void Wait(double seconds);

    // One decision on what the screen shows; false when nothing could be done.
    bool Step();
    bool OnMap();
    bool LevelUp();
    bool Gear();
    void FillEmptyPositions();
    bool LevelUpDue() const;
    void OnResult();
    std::vector<MapBtn*> MapButtons() const;
    bool ShowArea(int area);
    int ShownArea() const;
    int ReachableArea();
    bool PressNode(const MapBtn& btn);
    void NoteClears();
    AreaProgress& Row(int area);

    App* app_;
    ui::UiSystem& ui_;
    ui::UiFrame* frame_;
    Options options_;
    Random rng_;
    std::vector<AreaProgress> table_;
    std::vector<std::string> findings_;
    int runs_ = 0;
    int clearedArea_ = 0;
    int runArea_ = 0;           // the area of the stage entered last
    std::string target_;        // the stage entered last
    int defeatsAtTarget_ = 0;
    bool stepBack_ = false;     // the next run is one stage back
    bool inRun_ = false;
    bool geared_ = true;        // the gear was seen to since the last run
};

}  // namespace ad::test
