#pragma once
// Resolves every hit of a battle: one packet from the attacking actor to the target, through
// the guard roll, hit checks, the four-channel damage and coefficient vectors, instant kill,
// absorb, reflect, bleed, conditions, weaknesses and stones. The battle manager owns one.
//
// Two steps: ResolveDmg applies the rules (draws from the battle generator, changes the
// actors) and gives the outcome as a value; ShowDmg shows that outcome (popups, effects,
// sounds, bars) through the BattleView. DoDmgFrom runs both.
//
//   DmgOutcome o = resolver.ResolveDmg(ActorType::Player, player, enemy, act);
//   o.dmg[DmgChannel::Heat]   // the rounded Heat part that landed
#include <array>
#include <optional>
#include <string>

#include "model/BattleView.h"
#include "model/Enums.h"

namespace ad {

class ActInfo;
class ActorAttr;
class EnemyAttr;
class PlayerAttr;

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

// What one packet did, as the rules decided it; everything ShowDmg needs to show it.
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

    bool Landed() const { return result == DamageFailedReason::Success; }
};

class DmgResolver {
  public:
    PlayerAttr* _player = nullptr;
    EnemyAttr* _enemy = nullptr;
    BattleView* view = nullptr;  // not owned; required by every operation that shows something
    bool PLAYER_IMMORTAL_MODE = false;
    bool ENEMY_IMMORTAL_MODE = false;

    DamageFailedReason DoDmgFrom(ActorType actorType, ActorAttr& from, ActorAttr& to, ActInfo& act);
    // The rules alone: needs no view.
    DmgOutcome ResolveDmg(ActorType actorType, ActorAttr& from, ActorAttr& to, ActInfo& act);
    // The outcome on screen; `to` is the actor that was hit.
    void ShowDmg(const DmgOutcome& o, const ActorAttr& to);
    DamageFailedReason DoDmgFromPlayerToEnemy(ActInfo& act);
    DamageFailedReason DoDmgFromEnemyToPlayer(ActInfo& act);
    void HealEnemy(int heal, bool withPopup, const std::string& info);
    void HealPlayer(int heal, bool withPopup, const std::string& info);
    void PopupOnPlayer(const std::string& main, const std::string& info, Vec3 offset, gfx::Color mainColor,
                       gfx::Color infoColor, int bgId);
    void PopupOnEnemy(const std::string& main, const std::string& info, Vec3 offset, gfx::Color mainColor,
                      gfx::Color infoColor, int bgId);
    void UpdateHPAndCond();

    // The popup text of channel index (0 physical, 1 Heat, 2 Volt, 3 Cold).
    static std::string GetMainDmgStr(int index, float dmg, bool isMain);

  private:
    PopupInfo CreateBaseDmgPopupInfo(const DmgOutcome& o) const;
    static bool CheckGuard(const ActorAttr& to);
    static bool EndedByBlind(const ActorAttr& from);
    static bool EndedByEvade(const ActorAttr& from, const ActorAttr& to, const ActInfo& act);
    static std::optional<int> EvadeHeal(ActorAttr& to);
    static float CalcDmgWithPierce(float dmg, int def, int pierceRate);
    static void CheckBuffDebuffMod(const ActorAttr& from, const ActorAttr& to, const ActInfo& act,
                                   DmgChannels& c);
    static void CheckElemMod(const ActorAttr& to, const ActInfo& act, DmgChannels& c);
    static void CheckCritical(const ActInfo& act, DmgChannels& c);
    static int CheckMultiHit(const ActInfo& act, DmgChannels& c);
    static void CheckInstantKill(const ActInfo& act, const ActorAttr& to, DmgChannels& v, float& sum);
    static void ApplyCondition(const ActInfo& act, ActorAttr& from, ActorAttr& to, bool force);
    static int RollStone(const ActorAttr& to);
    void ShowStone(int amount);
    // isEnemy: the actor is the enemy (its HP bar and popup point).
    void HealActor(ActorAttr& actor, bool isEnemy, int heal, bool withPopup, const std::string& info);
    void ShowHeal(bool isEnemy, int heal, bool withPopup, const std::string& info);
};

}  // namespace ad
