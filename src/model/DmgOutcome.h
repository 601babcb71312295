#pragma once
// What one packet did, as the rules decided it: damage per channel, misses, heals, reflect,
// bleed, weaknesses and stones. The resolver gives it by value; the battle screen shows it.
#include <array>
#include <cstddef>
#include <optional>

#include "model/Enums.h"

namespace ad {

// The four damage channels, in ElemType's order (the physical part where ElemType has None).
AD_ENUM(DmgChannel, Phys, Heat, Volt, Cold)
inline constexpr int kDmgChannelCount = 4;

inline DmgChannel ChannelOf(ElemType elem) {
    return static_cast<DmgChannel>(static_cast<int>(elem));
}

// One number per channel.
struct DmgChannels {
    std::array<float, kDmgChannelCount> v{};

    float& operator[](DmgChannel c) { return v[static_cast<std::size_t>(c)]; }
    float operator[](DmgChannel c) const { return v[static_cast<std::size_t>(c)]; }
    float Sum() const { return v[0] + v[1] + v[2] + v[3]; }
};

// How a packet ended before any damage.
AD_ENUM(DmgMiss, None, Blind, Evade)

// What one packet did; everything the battle screen needs to show it.
struct DmgOutcome {
    DamageFailedReason result = DamageFailedReason::Success;
    bool fromPlayer = false;
    int armPos = 0;        // the attacking battler's position (where the hit shows on the enemy)
    bool isSkl = false;    // skill popups stay longer
    bool isNoDmg = false;  // a power-0 skill: no damage popups
    DmgMiss miss = DmgMiss::None;
    std::optional<int> evadeHeal;  // the target healed on a miss
    bool guard = false;
    bool crit = false;
    int multiHitCount = 0;          // 2 or more when the packet hit several times
    DmgChannels dmg;                // the rounded damage of each channel
    float sum = 0.0f;               // what the target lost (negative: what it healed), before immortality
    std::optional<int> targetHeal;  // a negative sum healed the target
    std::optional<int> absorb;      // the attacker healed by its absorb
    std::optional<int> reflect;     // the attacker hurt by a guard's reflection
    std::optional<int> bleed;       // the target's bleed on this hit
    bool addedWeak = false;         // the hit gave the target new weaknesses
    DmgChannel mainChannel = DmgChannel::Phys;
    std::array<bool, kDmgChannelCount> shown{};  // channels that get a popup
    std::array<bool, kDmgChannelCount> weak{};   // channels the target is weak to (after the hit)
    int stone = 0;                               // stones the hit dropped
    int stoneTotal = 0;                          // the run's stones after them

    bool Landed() const { return result == DamageFailedReason::Success; }
};

}  // namespace ad
