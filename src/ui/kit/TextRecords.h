#pragma once
// The texts of a few small records, written as the screens show them. No flow of the game
// fills these records: the shop lists items, the task screen its clients' offers.
#include <functional>
#include <optional>
#include <string>

#include "model/Offer.h"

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

// The inventory's "<sprite=N>name" text of an equipment key, or nothing for an unknown key.
using EqpNameWithIconFn = std::function<std::optional<std::string>(const std::string& eqpID)>;

// An offer's reward: "<sprite=24> " + money + " ", then each item's name with its icon, one
// space between items.
inline std::string GetRewardStr(const Offer& offer, const EqpNameWithIconFn& eqpNameWithIcon) {
    std::string str = "<sprite=24> " + std::to_string(offer.rewardMoney) + " ";
    for (std::size_t i = 0; i < offer.rewardItem.size(); ++i) {
        if (i > 0) str += ' ';
        if (!eqpNameWithIcon) continue;
        if (auto name = eqpNameWithIcon(offer.rewardItem[i])) str += *name;
    }
    return str;
}

}  // namespace ad
