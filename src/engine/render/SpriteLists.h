#pragma once
// Generated art: the pictures of the sprite lists of the installed catalog (the game's), each
// entry an emoji glyph or a drawn shape (backdrops are gradients), made on first use and
// kept within a budget of memory: past it, the pictures drawn longest ago go first (and are
// made again when drawn again). Rich text's <sprite=N> draws from the catalog's inline icon list.
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"

struct SDL_Surface;

namespace ad::gfx {

// A sprite list. The game names its lists: it defines this enum's enumerators (0, 1, ...)
// and installs a SpriteCatalog that says what each entry of each list shows.
enum class SpriteListId : int;

}  // namespace ad::gfx

namespace ad {

// A picture by list and index (what an Image shows).
struct SpriteId {
    gfx::SpriteListId list{};
    int index = -1;
};

}  // namespace ad

namespace ad::gfx {

enum class SpriteShape { Emoji, Gem, Plate, Disc, Ring, Burst, Backdrop, Slot, Person, Dot };
// How an emoji is recoloured: kept, grey (tinted when drawn), or shifted toward c1.
enum class SpriteBake { Natural, Mono, Colorize };

// One entry of a list: an emoji glyph or a drawn shape in up to three colours.
struct SpriteDef {
    SpriteShape shape = SpriteShape::Dot;
    const char* glyph = nullptr;  // UTF-8, Emoji only
    std::uint32_t c1 = 0xFFFFFF, c2 = 0xFFFFFF, c3 = 0xFFFFFF;
    SpriteBake bake = SpriteBake::Natural;
    const char* what = "";
};

// The game's sprite lists.
class SpriteCatalog {
  public:
    virtual ~SpriteCatalog() = default;
    virtual int ListCount() const = 0;
    // Entries of list (0 <= list < ListCount()).
    virtual const std::vector<SpriteDef>& Defs(SpriteListId list) const = 0;
    virtual std::string ListName(SpriteListId list) const = 0;
    // The list rich text's <sprite=N> draws from.
    virtual SpriteListId InlineIcons() const = 0;
};

// The catalog every SpriteLists draws from (not owned); without one every list is empty.
void UseSpriteCatalog(const SpriteCatalog* catalog);
const SpriteCatalog* SpriteCatalogInUse();

struct Sprite {
    const Texture* texture = nullptr;  // null: the empty sprite (draws nothing)
    std::string what;                  // what the picture shows
    bool empty() const { return texture == nullptr; }
};

// An entry to make ahead, with the size it is first drawn at (0 x 0: its own).
struct SpriteAhead {
    SpriteId id;
    int w = 0, h = 0;
};

// The bitmaps of some entries, made on worker threads while the caller goes on starting up;
// SpriteLists::Adopt takes them in. Emoji are drawn from the emoji face given, which nothing
// else may draw from until they are taken in (or this is gone); an emoji that cannot be drawn
// so is left to its first Get. Backdrops need nothing. Drawn shapes need a renderer: Adopt
// makes them, and touches no font while doing so (the fonts may be opening elsewhere).
class PicturesAhead {
  public:
    // The emoji face is open (or failed to open) already.
    PicturesAhead(const std::vector<SpriteAhead>& entries, EmojiFace& emoji);
    // The emoji face is being opened elsewhere: the emoji wait for `opened` (false: it did not
    // open).
    PicturesAhead(const std::vector<SpriteAhead>& entries, EmojiFace& emoji, std::shared_future<bool> opened);
    ~PicturesAhead();  // waits for the workers; frees what was not taken in
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;

  private:
    friend class SpriteLists;
    struct Made {
        SpriteAhead at;
        SDL_Surface* bitmap = nullptr;  // null: the picture could not be made
        bool opaque = false;
    };
    std::vector<std::future<std::vector<Made>>> work_;  // the backdrops' first
    std::vector<SpriteAhead> left_;                     // for the main thread
    SDL_PixelFormat* argb_ = nullptr;                   // the bitmaps' format, held while they are made
};

class SpriteLists {
  public:
    SpriteLists(Renderer& renderer, FontLibrary& fonts);
    ~SpriteLists();
    SpriteLists(const SpriteLists&) = delete;
    SpriteLists& operator=(const SpriteLists&) = delete;

    static int Count(SpriteListId list);
    // The catalog's inline icon list.
    static SpriteListId InlineList();
    // What entry index shows ("" out of range).
    static std::string Describe(SpriteListId list, int index);
    // The code points of an emoji entry (empty for a drawn one), for glyph checks.
    static std::u32string EmojiOf(SpriteListId list, int index);

    // Out of range: logs "wrong sprite index:" + index and gives the empty sprite.
    const Sprite& Get(SpriteListId list, int index);
    // Turns the bitmaps made ahead into the entries' textures, each as soon as it is made, and
    // makes the rest of the entries; entries already made keep theirs.
    void Adopt(PicturesAhead& ahead);
    const Sprite& Empty() const { return empty_; }
    // Draws entry index into dst, tinted (nothing for the empty sprite).
    void Draw(SpriteListId list, int index, const Rect& dst, Color tint = Color::White());
    // Makes what drawing the entry whole at w x h makes first (its scaled copy).
    void Prepare(SpriteListId list, int index, int w, int h);
    // Rich text's inline icons come from the shared icon set.
    InlineSpriteDrawer InlineDrawer();
    std::size_t made() const { return made_; }

    // A new frame of drawing begins: past the budget, the pictures and small copies not drawn
    // in the last frame go, those drawn longest ago first. A reference from Get holds until then.
    void NextFrame();
    // The memory the pictures hold (their pixels, textures, kept bitmaps and small copies), and
    // the most kept past a frame. A whole frame's pictures are always kept.
    std::size_t bytes() const;
    void SetBudget(std::size_t bytes) { budget_ = bytes; }
    static constexpr std::size_t kDefaultBudget = std::size_t{24} << 20;

    // Draws every list with its indices into a PNG (its own renderer, any size).
    static bool SaveSheet(FontLibrary& fonts, const std::string& path);
    // Draws entry index on a rounded plate into a size x size PNG (the game's desktop icon).
    static bool SaveIcon(FontLibrary& fonts, SpriteListId list, int index, int size, const std::string& path);

  private:
    // The picture as a bitmap (caller frees); opaque for backdrops.
    SDL_Surface* Make(SpriteListId list, int index, bool& opaque);
    // The entry's slot filled from its bitmap (taken over; null gives the empty picture).
    void Fill(SpriteListId list, int index, SDL_Surface* bmp, bool opaque);
    // A small picture's copy at w x h, made once from its kept bitmap (null: none kept).
    const Texture* SmallCopy(SpriteListId list, int index, int w, int h);
    static constexpr int kSmallCopyMax = 160;

    struct Slot {
        std::unique_ptr<Sprite> sprite;  // null: not made yet, or let go
        std::unique_ptr<Texture> texture;
        SDL_Surface* source = nullptr;  // a small picture's bitmap, kept to scale it
        std::uint64_t drawn = 0;        // the frame it was last asked for in
        std::size_t Bytes() const;
        void Free();
    };
    // Small pictures drawn at one size again and again (inline icons) are kept at that size:
    // the software renderer's scaled blit is slow.
    struct Copy {
        Texture texture;
        std::uint64_t drawn = 0;
    };
    Slot* SlotOf(SpriteListId list, int index);

    Renderer& ren_;
    FontLibrary& fonts_;
    std::vector<std::vector<Slot>> cache_;
    std::unordered_map<std::uint64_t, Copy> scaled_;  // (list, index, w, h) -> copy
    Sprite empty_;
    std::size_t made_ = 0;
    std::uint64_t frame_ = 1;
    std::size_t budget_ = kDefaultBudget;
};

}  // namespace ad::gfx
