#pragma once
// The game's pictures: its sprite lists (arm pictures, damage plates, enemy pictures, speaker
// portraits, talk items, dungeon backgrounds, map plates and the shared icon set that rich
// text's <sprite=N> uses), what each entry shows, and the icon indices the code fixes. The
// engine draws them (engine/render/SpriteLists.h); this catalog is installed on first use of
// this header's lists, before any picture is drawn.
//
//   image->SetSprite(gfx::SpriteListId::Enemy, 5);     // a wolf
//   gfx::GameSpriteCatalog().Defs(gfx::SpriteListId::Asset)[gfx::icon::kMoney].what == "money"
#include "engine/core/Enum.h"
#include "engine/render/SpriteLists.h"

namespace ad::gfx {

AD_ENUM(SpriteListId, Arm, DmgBg, Enemy, Talker, TalkItem, DngnBg, MapIcon, Asset)

// Shared icon indices the code fixes.
namespace icon {
inline constexpr int kTown = 0;
inline constexpr int kAreaHeader = 1;
inline constexpr int kUnknownNode = 7;
inline constexpr int kShardSlot = 16;
inline constexpr int kInfoNotif = 21;
inline constexpr int kMoney = 24;
inline constexpr int kMagicStone = 25;
inline constexpr int kLvUpMenu = 28;
inline constexpr int kStage = 30;
inline constexpr int kBossStage = 31;
inline constexpr int kEqpMenu = 33;
inline constexpr int kInvMenu = 35;
inline constexpr int kStoryNode = 42;
inline constexpr int kEmptyArm = 48;
inline constexpr int kNextLayer = 54;
inline constexpr int kCondFirst = 56;      // + CondType
inline constexpr int kElemFirst = 71;      // + ElemType
inline constexpr int kWeaponFirst = 80;    // + WeaponType
inline constexpr int kMasteryFirst = 88;   // + WeaponType, drawn tinted after names
inline constexpr int kShardCatFirst = 96;  // + mod category
inline constexpr int kShardText = 100;
inline constexpr int kPhantomShard = 102;
inline constexpr int kShadowShard = 104;
inline constexpr int kSlotNode = 116;
inline constexpr int kPresence = 120;
inline constexpr int kShopkeeper = 121;
}  // namespace icon

const SpriteCatalog& GameSpriteCatalog();
// Installs the game's catalog for the engine's art; true.
bool InstallGameSprites();

namespace detail {
// Every program that names the game's lists draws them from the game's catalog.
inline const bool kGameSpritesInstalled = InstallGameSprites();
}  // namespace detail

}  // namespace ad::gfx
