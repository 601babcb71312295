#pragma once
// Small records kept beside the dungeon and map records. No flow of the game fills them:
// the shop lists items and the map lists nodes instead.
#include <string>
#include <vector>

namespace ad {

// One line of a price list.
struct ShopInfo {
    std::string name;
    std::string des;
    int price = 0;
    std::string itemID;

    // Name, description and the price in yellow, one per line.
    std::string GetDes() const {
        return name + "\n" + des + "\n<style=yellow>" + std::to_string(price) + " G</style>";
    }
};

// A sign by number; its icon is the shared icon list's family icons (80 on).
struct SignAttr {
    int signID = 0;

    std::string GetDes() const { return "<sprite=" + std::to_string(signID + 80) + ">"; }
    SignAttr Clone() const { return *this; }
};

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
