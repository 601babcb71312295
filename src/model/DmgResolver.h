#pragma once
// Resolves every hit of a battle: one packet from the attacking actor to the target, through
// the guard roll, hit checks, the four-channel damage and coefficient vectors, instant kill,
// absorb, reflect, bleed, conditions, weaknesses, popups and stones. The battle manager owns
// one; everything it shows goes through its BattleView.
#include <array>
#include <string>

#include "model/BattleView.h"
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
    BattleView* view = nullptr;  // not owned; required by every operation that shows something
    bool PLAYER_IMMORTAL_MODE = false;
    bool ENEMY_IMMORTAL_MODE = false;

    DamageFailedReason DoDmgFrom(ActorType actorType, ActorAttr& from, ActorAttr& to, ActInfo& act);
    DamageFailedReason DoDmgFromPlayerToEnemy(ActInfo& act);
    DamageFailedReason DoDmgFromEnemyToPlayer(ActInfo& act);
    void HealEnemy(int heal, bool withPopup, const std::string& info);
    void HealPlayer(int heal, bool withPopup, const std::string& info);
    void PopupOnPlayer(const std::string& main, const std::string& info, Vec3 offset, gfx::Color mainColor,
                       gfx::Color infoColor, int bgId);
    void PopupOnEnemy(const std::string& main, const std::string& info, Vec3 offset, gfx::Color mainColor,
                      gfx::Color infoColor, int bgId);
    void GetStone(const ActorAttr& to);
    void UpdateHPAndCond();

    // The popup text of channel index (0 physical, 1 Heat, 2 Volt, 3 Cold).
    static std::string GetMainDmgStr(int index, float dmg, bool isMain);

  private:
    PopupInfo CreateBaseDmgPopupInfo(const ActInfo& act, bool fromPlayer) const;
    static bool CheckGuard(const ActorAttr& to);
    bool EndedByBlind(const ActorAttr& from, ActorAttr& to, PopupInfo& pi, bool fromPlayer);
    bool EndedByEvade(const ActorAttr& from, ActorAttr& to, const ActInfo& act, PopupInfo& pi,
                      bool fromPlayer);
    void EvadeHeal(ActorAttr& to, bool fromPlayer);
    static float CalcDmgWithPierce(float dmg, int def, int pierceRate);
    static void CheckBuffDebuffMod(const ActorAttr& from, const ActorAttr& to, const ActInfo& act,
                                   std::array<float, 4>& c);
    static void CheckElemMod(const ActorAttr& to, const ActInfo& act, std::array<float, 4>& c);
    static void CheckCritical(const ActInfo& act, std::array<float, 4>& c);
    static void CheckMultiHit(const ActInfo& act, std::array<float, 4>& c, PopupInfo& pi);
    static void CheckInstantKill(const ActInfo& act, const ActorAttr& to, std::array<float, 4>& v,
                                 float& sum);
    static void ApplyCondition(const ActInfo& act, ActorAttr& from, ActorAttr& to, bool force);
    void AddWeakness(const ActInfo& act, ActorAttr& to);
    // isEnemy: the actor is the enemy (its HP bar and popup point).
    void HealActor(ActorAttr& actor, bool isEnemy, int heal, bool withPopup, const std::string& info);
};

}  // namespace ad
