#pragma once
// Fonts: Noto Sans CJK in the face the program asks for (regular, and bold for
// emphasis) with Noto Color Emoji as the fallback for every code point the CJK face
// lacks. Metrics need no renderer, so text layout runs without drawing; GlyphCache
// keeps the rendered glyphs as textures of one renderer.
//
// Threads: a face is used by one thread at a time, and faces are opened and closed one at a
// time (a lock here). A start-up opens the faces on a worker (OpenAhead) and goes on: the
// library's first use waits for them, and another thread may draw emoji from the emoji face
// as soon as it is open (EmojiFace).
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/render/FontFace.h"
#include "engine/render/Renderer.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_PixelFormat;

namespace ad::gfx {

struct FontPaths {
    std::string regular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    std::string bold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    std::string emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
};

// Where a glyph comes from and how it sits on the pen, in pixels at its size.
struct GlyphInfo {
    bool provided = false;   // false: no font has it (drawn as the CJK face's missing box)
    bool emoji = false;      // from the emoji font: drawn in its own colours, scaled
    bool zeroWidth = false;  // joiners and variation selectors: not drawn
    float advance = 0.0f;
    // The rendered bitmap relative to the pen on the baseline (y down).
    float drawX = 0.0f, drawY = 0.0f, drawW = 0.0f, drawH = 0.0f;
};

struct LineMetrics {
    float ascent = 0.0f;   // above the baseline
    float descent = 0.0f;  // below the baseline (positive)
    float height = 0.0f;   // distance between baselines of single-spaced lines
};

// A letter a first frame will show, drawn while the faces open (see LettersOf in RichText.h).
struct LetterAhead {
    char32_t cp = 0;
    int px = 0;
    bool bold = false;
    bool operator==(const LetterAhead&) const = default;
};

// A letter's bitmap as the glyph cache keeps it: trimmed to its ink (null: none), with its
// place in the glyph's cell and its coverage, one byte a pixel. Owns the bitmap.
struct Letter {
    Letter() = default;
    explicit Letter(struct SDL_Surface* rendered);  // trims what a face drew (takes it)
    ~Letter();
    Letter(Letter&& o) noexcept;
    Letter& operator=(Letter&& o) noexcept;
    Letter(const Letter&) = delete;
    Letter& operator=(const Letter&) = delete;
    // The bitmap, to the caller.
    struct SDL_Surface* Release();

    struct SDL_Surface* bitmap = nullptr;
    float offsetX = 0.0f, offsetY = 0.0f;
    std::vector<std::uint8_t> coverage;
};

// The emoji font, a face of its own: pictures can be drawn from it on one thread while the
// CJK faces open on another.
class EmojiFace {
  public:
    static constexpr int kStrike = 109;  // the font's only bitmap size

    EmojiFace() = default;
    ~EmojiFace();
    EmojiFace(const EmojiFace&) = delete;
    EmojiFace& operator=(const EmojiFace&) = delete;

    // Opens the font once; false, with a log line, when it is missing (tried again next call).
    bool Open(const std::string& path);
    bool ok() const { return font_ != nullptr; }
    bool Provides(char32_t cp) const;
    // The bitmap of cp at the strike size (136 x 128) in its own colours, or null; caller frees.
    struct SDL_Surface* Render(char32_t cp);

  private:
    TTF_Font* font_ = nullptr;
};

class FontLibrary {
  public:
    explicit FontLibrary(FontPaths paths = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Opens the faces (needs TTF_Init), the emoji face too unless it is open already. False,
    // with a log line, when a font is missing.
    bool SetFace(FontFace face);
    // Opens the emoji face and then the faces on a worker, and returns at once: every call
    // below but emoji() waits for the worker first. The future tells when the emoji face is
    // open (false: it is missing), so that emoji can be drawn from emoji() meanwhile. The
    // letters are drawn there too, each face's as soon as it is open, for the glyph cache to
    // take (TakeLetter).
    std::shared_future<bool> OpenAhead(FontFace face, std::vector<LetterAhead> letters = {});
    // The emoji face alone, before the others (SetFace opens it too).
    bool OpenEmoji() {
        Await();
        return OpenEmojiNow();
    }
    EmojiFace& emoji() { return emoji_; }
    FontFace face() const {
        Await();
        return face_;
    }
    bool ok() const {
        Await();
        return regular_ != nullptr;
    }
    // Moves on with every face change: layouts and glyph bitmaps of an older one are stale.
    int generation() const {
        Await();
        return generation_;
    }

    static constexpr int kEmojiStrike = EmojiFace::kStrike;

    // px is the font size in pixels (clamped to 1..512).
    const GlyphInfo& Glyph(char32_t cp, int px, bool bold, bool italic);
    LineMetrics Line(int px, bool bold);
    // The CJK face (or bold face) has the code point.
    bool FaceProvides(char32_t cp, bool bold = false);
    bool EmojiProvides(char32_t cp);
    // White glyph bitmap (emoji: in colour at the strike size); caller frees. Null when empty.
    struct SDL_Surface* RenderGlyph(char32_t cp, int px, bool bold, bool italic);
    // The letter drawn ahead at that size (upright), handed over once; false when there is none.
    bool TakeLetter(char32_t cp, int px, bool bold, Letter& out);
    // Letters drawn ahead and not taken yet (for tests).
    std::size_t lettersAhead() const {
        Await();
        return letters_.size();
    }

  private:
    void Await() const {
        if (opening_.valid()) opening_.get();
    }
    bool OpenEmojiNow() { return emoji_.ok() || emoji_.Open(paths_.emoji); }
    // The regular and bold faces (not the emoji face), and their letters.
    bool OpenFaces(FontFace face, const std::vector<LetterAhead>& letters = {});
    TTF_Font* Sized(bool bold, int px, bool italic);

    FontPaths paths_;
    FontFace face_ = FontFace::JP;
    int generation_ = 0;
    TTF_Font* regular_ = nullptr;
    TTF_Font* bold_ = nullptr;
    EmojiFace emoji_;
    int size_[2] = {0, 0};
    int style_[2] = {0, 0};
    std::unordered_map<std::uint64_t, GlyphInfo> glyphs_;
    std::unordered_map<std::uint32_t, LineMetrics> lines_;
    std::unordered_map<std::uint64_t, Letter> letters_;  // drawn ahead, not taken yet
    mutable std::future<bool> opening_;                  // the worker of OpenAhead, until the first wait
    SDL_PixelFormat* argb_ = nullptr;                    // the letters' format, held while they may be drawn
};

// Rendered glyphs of one renderer. Emoji are kept once at the strike size and scaled. They
// are kept within a budget of memory: past it, the glyphs drawn longest ago go first.
class GlyphCache {
  public:
    GlyphCache(Renderer& renderer, FontLibrary& fonts) : ren_(renderer), fonts_(fonts) {}

    struct Cached {
        Texture texture;
        float offsetX = 0.0f, offsetY = 0.0f;  // of the trimmed bitmap within the glyph's cell
        // The letter's coverage, one byte a pixel (empty for emoji), for the headless
        // renderer's own blending.
        std::vector<std::uint8_t> coverage;
        std::uint64_t drawn = 0;  // the frame it was last asked for in
        std::size_t Bytes() const { return texture.bytes() + coverage.capacity(); }
    };
    // The glyph's bitmap, trimmed to its ink, or null for a blank (space, joiner).
    const Cached* Get(char32_t cp, int px, bool bold, bool italic);
    FontLibrary& fonts() { return fonts_; }
    Renderer& renderer() { return ren_; }
    std::size_t size() const { return textures_.size(); }
    // Letters drawn here rather than ahead (for tests and the bench).
    std::size_t lettersDrawnHere() const { return drawnHere_; }
    void Clear() { textures_.clear(); }  // done by itself after a face change
    // A new frame of drawing begins: past the budget, the glyphs not drawn in the last frame
    // go, those drawn longest ago first. A pointer from Get holds until then.
    void NextFrame();
    std::size_t bytes() const;
    void SetBudget(std::size_t bytes) { budget_ = bytes; }
    static constexpr std::size_t kDefaultBudget = std::size_t{8} << 20;

  private:
    Renderer& ren_;
    FontLibrary& fonts_;
    std::unordered_map<std::uint64_t, Cached> textures_;
    int generation_ = -1;
    std::size_t drawnHere_ = 0;
    std::uint64_t frame_ = 1;
    std::size_t budget_ = kDefaultBudget;
    // The bytes as last counted, and the glyphs then: counted again when glyphs were added.
    std::size_t counted_ = 0, countedGlyphs_ = 0;
};

// UTF-8 decoding; a bad byte reads as U+FFFD and advances one byte.
char32_t DecodeUtf8(std::string_view s, std::size_t& i);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace ad::gfx
