#pragma once
// Small records kept beside the dungeon and map records. No flow of the game fills them:
// the map lists nodes instead. (The shop's and the signs' records, which are only texts, are
// the screens': ui/kit/TextRecords.h.)
#include <string>
#include <vector>

namespace ad {

// Where a fork of a dungeon leads.
struct Branch {
    std::string dngnID;
    int pos = 0;
};

// A step of a branching dungeon: its enemy and its two ways on.
struct Room {
    std::string enmID;
    Branch Lbranch;
    Branch Rbranch;
};

// An event placed at a step.
struct EventAttr {
    std::string eventName;
    int pos = 0;
};

struct MovePattern {
    std::vector<std::string> pattern;
};

}  // namespace ad
