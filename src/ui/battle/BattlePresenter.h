#pragma once
// The battle screen's presenter: turns what the battle's rules decided (a DmgOutcome, a heal,
// a condition tick) into the popups, their texts and colours, the hit effects, the shakes,
// the sounds, the bars and the stone counter. It draws on the battle screen and the effects
// the run finds (RunBattlePnl, RunEffects) and plays through the sound manager. A component
// of the battle screen's node, so the run finds it as its RunBattlePresenter.
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "model/BattlePorts.h"
#include "services/AudioMgr.h"

namespace ad {

class BattlePresenter final : public Component, public IBattlePresenter {
  public:
    // Heals and ticks at the player rise in a lane of their own left of its hits: at one point
    // a heal and a hit landing together read as one number.
    static constexpr Vec3 kPlayerHealLane{-110.0f, 0.0f, 0.0f};

    // Where sounds go; the game's is the sound manager.
    std::function<void(SfxType, bool)> sfx;

    BattlePresenter();

    void ShowDmg(const DmgOutcome& o, const ActorAttr& to) override;
    void ShowHeal(bool isEnemy, int heal, bool withPopup, const std::string& info) override;
    void ShowCondTick(bool onEnemy, CondType cond, int amount) override;
    void UpdatePlayerHP() override;
    void UpdateEnemyHP() override;
    void UpdatePlayerCond() override;
    void UpdateEnemyCond() override;
    void UpdateWeakIcons(const ActorAttr& enm) override;

    // A rising popup at the player's popup point + offset; bgId is not used (popups at the
    // player have no plate).
    void PopupOnPlayer(const std::string& main, const std::string& info, Vec3 offset, gfx::Color mainColor,
                       gfx::Color infoColor, int bgId);
    // The same at the enemy's popup point, on plate bgId unless it is -1.
    void PopupOnEnemy(const std::string& main, const std::string& info, Vec3 offset, gfx::Color mainColor,
                      gfx::Color infoColor, int bgId);

    // The popup text of channel index (0 physical, 1 Heat, 2 Volt, 3 Cold).
    static std::string GetMainDmgStr(int index, float dmg, bool isMain);

  private:
    PopupInfo CreateBaseDmgPopupInfo(const DmgOutcome& o) const;
    void UpdateHPAndCond();
    void ShowStone(int amount, int total);
};

}  // namespace ad
