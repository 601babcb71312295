#pragma once
// Generated art: every sprite list the screens index (arm pictures, damage plates, enemy
// pictures, speaker portraits, talk items, dungeon backgrounds, map plates and the shared
// icon set that rich text's <sprite=N> uses). Each entry is an emoji glyph or a drawn
// shape (backgrounds are gradients), made on first use and kept.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"

struct SDL_Surface;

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
}  // namespace icon

struct Sprite {
    const Texture* texture = nullptr;  // null: the empty sprite (draws nothing)
    std::string what;                  // what the picture shows
    bool empty() const { return texture == nullptr; }
};

class SpriteLists {
  public:
    SpriteLists(Renderer& renderer, FontLibrary& fonts);
    ~SpriteLists();
    SpriteLists(const SpriteLists&) = delete;
    SpriteLists& operator=(const SpriteLists&) = delete;

    static int Count(SpriteListId list);
    // What entry index shows ("" out of range).
    static std::string Describe(SpriteListId list, int index);
    // The code points of an emoji entry (empty for a drawn one), for glyph checks.
    static std::u32string EmojiOf(SpriteListId list, int index);

    // Out of range: logs "wrong sprite index:" + index and gives the empty sprite.
    const Sprite& Get(SpriteListId list, int index);
    const Sprite& Empty() const { return empty_; }
    // Draws entry index into dst, tinted (nothing for the empty sprite).
    void Draw(SpriteListId list, int index, const Rect& dst, Color tint = Color::White());
    // Rich text's inline icons come from the shared icon set.
    InlineSpriteDrawer InlineDrawer();
    std::size_t made() const { return made_; }

    // Draws every list with its indices into a PNG (its own renderer, any size).
    static bool SaveSheet(FontLibrary& fonts, const std::string& path);

  private:
    // The picture as a bitmap (caller frees); opaque for backdrops.
    SDL_Surface* Make(SpriteListId list, int index, bool& opaque);

    Renderer& ren_;
    FontLibrary& fonts_;
    std::vector<std::vector<std::unique_ptr<Sprite>>> cache_;
    std::vector<std::unique_ptr<Texture>> textures_;
    // Bitmaps of the small pictures, kept to scale them (list, index) -> surface.
    std::unordered_map<std::uint64_t, SDL_Surface*> sources_;
    // Small pictures drawn at one size again and again (inline icons) are kept at that size:
    // the software renderer's scaled blit is slow.
    std::unordered_map<std::uint64_t, Texture> scaled_;
    Sprite empty_;
    std::size_t made_ = 0;
};

}  // namespace ad::gfx
