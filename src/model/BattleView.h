#pragma once
// What the damage resolution shows and asks of the battle around it. The battle manager
// implements it over the battle screen, the effects manager and the sound; tests record it.
#include <string>
#include <utility>

#include "engine/core/Enum.h"
#include "engine/core/Geometry.h"
#include "engine/render/Color.h"

namespace ad {

class ActorAttr;

// The popup motions, numbered as the popup views number them.
AD_ENUM(PopupMotion, Stay, Jump, Upper)

// Where a popup starts: the world origin, the enemy's or the player's popup point, or the
// hit point of the battler at armPos on the enemy.
AD_ENUM(PopupAnchor, Origin, Enemy, Player, EnemyHit)

// The battle's sounds, all requested with throttling.
AD_ENUM(BattleSfx, Miss, DmgS, DmgM)

// One floating popup text.
struct BattlePopup {
    std::string info;
    std::string main;
    gfx::Color infoColor = gfx::Color::White();
    gfx::Color mainColor = gfx::Color::White();
    PopupAnchor anchor = PopupAnchor::Origin;
    int armPos = 0;       // for EnemyHit
    Vec2 worldShift;      // added to the anchor's world position
    int sideJitters = 0;  // sideways moves in [-2, 2] the view adds, drawn from its own generator
    Vec2 offset;          // added after the conversion to the screen
    PopupMotion popupType = PopupMotion::Stay;
    float duration = 0.0f;
    bool HasBg = false;
    int bgId = 0;  // -1: no background even when HasBg

    void SetStr(std::string mainText, std::string infoText) {
        main = std::move(mainText);
        info = std::move(infoText);
    }
    void SetColor(gfx::Color mainCol, gfx::Color infoCol) {
        mainColor = mainCol;
        infoColor = infoCol;
    }
    void SetBg(int id) {
        HasBg = true;
        bgId = id;
    }
};

// The battle popup colours (the colour manager's BLEED, POISON and HEAL).
namespace popup_color {
inline constexpr gfx::Color BLEED = gfx::Color::Rgb(0xC21313);
inline constexpr gfx::Color POISON = gfx::Color::Rgb(0xB6D53C);
inline constexpr gfx::Color HEAL = gfx::Color::Rgb(0x70A933);
}  // namespace popup_color

class BattleView {
  public:
    virtual ~BattleView() = default;
    virtual void ShowPopup(const BattlePopup& popup) = 0;
    // Effect number fxIndex at the popup's position.
    virtual void CreateFx(int fxIndex, const BattlePopup& at, float scale) = 0;
    virtual void DoEnemyShake() = 0;
    virtual void DoPlayerShake() = 0;
    virtual void DoGuardFx() = 0;
    virtual void RequestSfx(BattleSfx sfx) = 0;
    virtual void UpdatePlayerHP() = 0;
    virtual void UpdateEnemyHP() = 0;
    virtual void UpdatePlayerCond() = 0;
    virtual void UpdateEnemyCond() = 0;
    virtual void UpdateWeakIcons(const ActorAttr& enm) = 0;
    // Adds to the run's stone total and gives the new total.
    virtual int AddRunStone(int amount) = 0;
    virtual void SetStoneCount(int total) = 0;
    // The battle's judgement after a landed hit.
    virtual void DoJudge() = 0;
};

}  // namespace ad
