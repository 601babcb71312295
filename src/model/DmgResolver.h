#pragma once
// Resolves every hit of a battle: one packet from the attacking actor to the target, through
// the guard roll, hit checks, the four-channel damage and coefficient vectors, instant kill,
// absorb, reflect, bleed, conditions, weaknesses and stones. The battle manager owns one.
//
// ResolveDmg applies the rules (draws from the battle generator, changes the actors) and
// gives the outcome as a value; DoDmgFrom also pays the stones, hands the outcome to the
// view's presenter (which picks every text and effect) and has the battle judge.
//
//   DmgOutcome o = resolver.ResolveDmg(ActorType::Player, player, enemy, act);
//   o.dmg[DmgChannel::Heat]   // the rounded Heat part that landed
#include <optional>
#include <string>

#include "model/BattleView.h"
#include "model/DmgOutcome.h"
#include "model/Enums.h"

namespace ad {

class ActInfo;
class ActorAttr;
class EnemyAttr;
class PlayerAttr;

class DmgResolver {
  public:
    PlayerAttr* _player = nullptr;
    EnemyAttr* _enemy = nullptr;
    BattleView* view = nullptr;  // not owned; required by every operation but ResolveDmg
    bool PLAYER_IMMORTAL_MODE = false;
    bool ENEMY_IMMORTAL_MODE = false;

    DamageFailedReason DoDmgFrom(ActorType actorType, ActorAttr& from, ActorAttr& to, ActInfo& act);
    // The rules alone: needs no view.
    DmgOutcome ResolveDmg(ActorType actorType, ActorAttr& from, ActorAttr& to, ActInfo& act);
    DamageFailedReason DoDmgFromPlayerToEnemy(ActInfo& act);
    DamageFailedReason DoDmgFromEnemyToPlayer(ActInfo& act);
    void HealEnemy(int heal, bool withPopup, const std::string& info);
    void HealPlayer(int heal, bool withPopup, const std::string& info);

  private:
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
    // isEnemy: the actor is the enemy (its HP bar and popup point).
    void HealActor(ActorAttr& actor, bool isEnemy, int heal, bool withPopup, const std::string& info);
};

}  // namespace ad
