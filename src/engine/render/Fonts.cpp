/*
 * Opens the fonts, measures and draws single glyphs, and keeps their textures within a byte
 * budget. OpenAhead moves the opening to a worker, which can also draw expected letters;
 * FontLibrary's entry points call Await before they touch what that worker fills in. GlyphCache
 * asks the library for a glyph's metrics, takes a letter drawn ahead or has one drawn, and makes a
 * texture of it. A change of face raises the library's generation, at which the cache drops its
 * textures. The UTF-8 functions at the end stand apart from all this.
 */
#include "engine/render/Fonts.h"

#include <algorithm>
#include <future>
#include <mutex>
#include <utility>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/platform/Sdl.h"

namespace ad::gfx {

namespace {

// Emoji sit a little wider than a letter cell, as the icons of the phone's text did.
constexpr float kEmojiEm = 1.15f;
constexpr float kEmojiCell = 136.0f;  // bitmap width and advance at the strike
constexpr float kEmojiAscent = 101.0f;
constexpr float kEmojiHeight = 128.0f;

// The joiner, the zero-width space, the byte order mark and the variation selectors: Glyph gives
// them no advance, and the cache no texture.
bool IsZeroWidth(char32_t cp) {
    return cp == 0x200D || cp == 0x200B || cp == 0xFEFF || (cp >= 0xFE00 && cp <= 0xFE0F);
}

// Pictographs come from the emoji font first.
bool PrefersEmoji(char32_t cp) {
    // The open-ended first test also catches rare CJK from U+20000 up. That does no harm, as Glyph
    // goes back to the face for whatever the emoji font lacks.
    return cp >= 0x1F000 || (cp >= 0x2600 && cp <= 0x27BF) || (cp >= 0x2B00 && cp <= 0x2BFF);
}

// Drawn as nothing.
bool IsBlank(char32_t cp) {
    return IsZeroWidth(cp) || cp == ' ' || cp == 0x3000 || cp == '\t';
}

// Packs a glyph's identity into one number: code point in bits 0 to 20, size in bits 21 to 30,
// bold in bit 31, italic in bit 32. Sizes are clamped to 512 beforehand, as one above 1023 would
// spill into the bold bit. A bold 'A' (65) at 24 px gives 65 + 50331648 + 2147483648 = 2197815361.
std::uint64_t Key(char32_t cp, int px, bool bold, bool italic) {
    return static_cast<std::uint64_t>(cp) | (static_cast<std::uint64_t>(px) << 21) |
           (static_cast<std::uint64_t>(bold) << 31) | (static_cast<std::uint64_t>(italic) << 32);
}

// FreeType shares one library between the faces: they open and close one at a time.
std::mutex& FaceLock() {
    static std::mutex m;
    return m;
}

TTF_Font* OpenFace(const std::string& path, int px, long index) {
    std::lock_guard<std::mutex> lock(FaceLock());
    return TTF_OpenFontIndex(path.c_str(), px, index);
}

void Warm(TTF_Font* f) {
    if (SDL_Surface* s = TTF_RenderGlyph32_Blended(f, 'a', SDL_Color{255, 255, 255, 255})) SDL_FreeSurface(s);
}

// The smallest rectangle holding every pixel with some alpha; empty when there is none.
SDL_Rect InkBounds(SDL_Surface* s) {
    // The bounds start inside out, so the first inked pixel sets all four, and x1 still at -1
    // means there was none. Pixels are read as 32-bit values, so the surface has to be in such a
    // format. Ink in columns 3 to 7 gives a width of 5.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, which may be larger than the width in bytes.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] & s->format->Amask) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    SDL_UnlockSurface(s);
    if (x1 < 0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A face's letters drawn ahead, upright, at their sizes (smallest first: each size change
// costs); the font's size is left at the last one.
struct DrawnLetters {
    std::vector<std::pair<std::uint64_t, Letter>> made;
    // 0 when no letter was drawn, and the font's size therefore not touched.
    int lastPx = 0;
};
// Changes the font's size behind the back of size_, so the caller has to record lastPx there. It
// touches no member of the library, which lets it run on a helper thread.
DrawnLetters DrawLetters(TTF_Font* f, bool bold, std::vector<LetterAhead> letters) {
    DrawnLetters out;
    std::sort(letters.begin(), letters.end(), [](const LetterAhead& a, const LetterAhead& b) {
        return a.px < b.px || (a.px == b.px && a.cp < b.cp);
    });
    for (const LetterAhead& l : letters) {
        // The same clamp as in TakeLetter; with another one the keys would not meet.
        const int px = std::clamp(l.px, 1, 512);
        // Left to the cache: blanks, and what may come from the emoji font or be the missing box.
        if (IsBlank(l.cp) || PrefersEmoji(l.cp) || TTF_GlyphIsProvided32(f, l.cp) == 0) continue;
        if (px != out.lastPx) {
            TTF_SetFontSize(f, px);
            out.lastPx = px;
        }
        out.made.emplace_back(Key(l.cp, px, bold, false),
                              Letter(TTF_RenderGlyph32_Blended(f, l.cp, SDL_Color{255, 255, 255, 255})));
    }
    return out;
}

void CloseFace(TTF_Font* f) {
    if (!f || !TTF_WasInit()) return;  // without the library FreeType freed the faces
    std::lock_guard<std::mutex> lock(FaceLock());
    TTF_CloseFont(f);
}

}  // namespace

// Takes ownership of s. A null or a surface in another format is kept as it is, without trimming
// or a coverage map.
Letter::Letter(SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        bitmap = s;
        return;
    }
    // Letters are drawn unscaled: keep only their ink, so fewer pixels are blended.
    SDL_Rect ink = InkBounds(s);
    if (ink.w > 0) {
        bitmap = SDL_CreateRGBSurfaceWithFormat(0, ink.w, ink.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (bitmap) {
            // Copies the pixels with their alpha unchanged; blending them onto the empty surface
            // would darken the half-covered edges.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s, &ink, bitmap, nullptr);
            // Remembers where the ink lay in the full glyph image, so that the trimmed bitmap can
            // be drawn in the same place.
            offsetX = static_cast<float>(ink.x);
            offsetY = static_cast<float>(ink.y);
        }
    }
    SDL_FreeSurface(s);
    if (!bitmap) return;
    // One alpha byte per pixel, packed by width with no row padding. Alpha is the top byte in
    // ARGB8888, so 0x80FFFFFF gives 0x80.
    coverage.resize(static_cast<std::size_t>(bitmap->w) * static_cast<std::size_t>(bitmap->h));
    SDL_LockSurface(bitmap);
    for (int y = 0; y < bitmap->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(bitmap->pixels) + y * bitmap->pitch);
        for (int x = 0; x < bitmap->w; ++x)
            coverage[static_cast<std::size_t>(y * bitmap->w + x)] = static_cast<std::uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(bitmap);
}

Letter::~Letter() {
    if (bitmap) SDL_FreeSurface(bitmap);
}

Letter::Letter(Letter&& o) noexcept
    : bitmap(o.bitmap), offsetX(o.offsetX), offsetY(o.offsetY), coverage(std::move(o.coverage)) {
    // Without this both letters would free the same surface.
    o.bitmap = nullptr;
}

Letter& Letter::operator=(Letter&& o) noexcept {
    if (this != &o) {
        // Frees the bitmap held so far; the self-assignment test above keeps that from destroying
        // the one about to be moved.
        if (bitmap) SDL_FreeSurface(bitmap);
        bitmap = std::exchange(o.bitmap, nullptr);
        offsetX = o.offsetX;
        offsetY = o.offsetY;
        coverage = std::move(o.coverage);
    }
    return *this;
}

// Hands the bitmap to the caller, who then has to free it; the destructor finds null.
SDL_Surface* Letter::Release() {
    return std::exchange(bitmap, nullptr);
}

EmojiFace::~EmojiFace() {
    CloseFace(font_);
}

// Calling it again once the font is open does nothing, while a failed opening is tried again.
bool EmojiFace::Open(const std::string& path) {
    if (font_) return true;
    font_ = OpenFace(path, kStrike, 0);
    if (!font_) log::Warn("emoji font not found: " + path);
    return font_ != nullptr;
}

bool EmojiFace::Provides(char32_t cp) const {
    return font_ && TTF_GlyphIsProvided32(font_, cp) != 0;
}

// The bitmap comes at the font's one fixed size, whatever the text size, and belongs to the
// caller.
SDL_Surface* EmojiFace::Render(char32_t cp) {
    if (!Provides(cp)) return nullptr;
    return TTF_RenderGlyph32_Blended(font_, cp, SDL_Color{255, 255, 255, 255});
}

FontLibrary::FontLibrary(FontPaths paths) : paths_(std::move(paths)) {}

FontLibrary::~FontLibrary() {
    // The worker writes to this object, so it has to finish before the faces are closed.
    Await();
    CloseFace(regular_);
    CloseFace(bold_);
    letters_.clear();
    if (argb_) SDL_FreeFormat(argb_);
}

// Returns at once with a future that tells whether the emoji font opened. The text faces take
// longer, and their outcome goes to opening_. An earlier opening is awaited first, so two never
// run together.
std::shared_future<bool> FontLibrary::OpenAhead(FontFace face, std::vector<LetterAhead> letters) {
    Await();
    // SDL makes a pixel format's one description on first use: made here, the letters' workers
    // only share it.
    if (!argb_) argb_ = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
    auto emojiOpen = std::make_shared<std::promise<bool>>();
    std::shared_future<bool> emojiReady = emojiOpen->get_future().share();
    opening_ = std::async(std::launch::async, [this, emojiOpen, face, letters = std::move(letters)] {
        platform::SdlThreadScope sdl;
        emojiOpen->set_value(OpenEmojiNow());  // first: emoji can be drawn from it meanwhile
        return OpenFaces(face, letters);
    });
    return emojiReady;
}

bool FontLibrary::SetFace(FontFace face) {
    Await();
    if (regular_ && face == face_) return true;
    // On failure the previous face is already closed, leaving no regular face; the next call then
    // tries again even for the same face.
    if (!OpenFaces(face)) return false;
    OpenEmojiNow();
    return true;
}

// Replaces both text faces and clears everything derived from the old ones. Only a missing regular
// face is a failure. If the wanted face is already open it returns early, and the given letters
// are not drawn.
bool FontLibrary::OpenFaces(FontFace face, const std::vector<LetterAhead>& letters) {
    if (regular_ && face == face_) return true;
    CloseFace(regular_);
    CloseFace(bold_);
    regular_ = bold_ = nullptr;
    // GlyphCache compares this number on each lookup and drops its textures when it has changed.
    ++generation_;
    glyphs_.clear();
    lines_.clear();
    letters_.clear();
    // Has to match the size the faces are opened with below, since Sized trusts this record when
    // it decides whether to set a size.
    size_[0] = size_[1] = 24;
    style_[0] = style_[1] = TTF_STYLE_NORMAL;
    face_ = face;
    long index = static_cast<long>(face);
    regular_ = OpenFace(paths_.regular, 24, index);
    if (!regular_) {
        log::Error("font not found: " + paths_.regular + " (" + TTF_GetError() + ")");
        return false;
    }
    std::vector<LetterAhead> regularLetters, boldLetters;
    for (const LetterAhead& l : letters) (l.bold ? boldLetters : regularLetters).push_back(l);
    // A face's first glyph costs several of the others (FreeType loads its tables then): the
    // regular face draws its letters (or one) on a helper while the bold face opens, the bold
    // one after. Faces may draw on two threads at once; only opening them takes turns.
    std::future<DrawnLetters> regularDrawn =
        std::async(std::launch::async, [f = regular_, regularLetters = std::move(regularLetters)] {
            platform::SdlThreadScope sdl;
            if (regularLetters.empty()) Warm(f);
            return DrawLetters(f, false, regularLetters);
        });
    bold_ = OpenFace(paths_.bold, 24, index);
    if (!bold_) log::Warn("bold font not found, using regular: " + paths_.bold);
    // Runs on this thread only, so letters_ needs no lock. It also notes the size a face was left
    // at; otherwise Sized could take a face to be at 24 px and draw at the wrong size.
    auto keep = [this](DrawnLetters&& d, int slot) {
        for (auto& [key, letter] : d.made) letters_.insert_or_assign(key, std::move(letter));
        if (d.lastPx > 0) size_[slot] = d.lastPx;
    };
    if (bold_) {
        if (boldLetters.empty()) Warm(bold_);
        keep(DrawLetters(bold_, true, std::move(boldLetters)), 1);
        keep(regularDrawn.get(), 0);
    } else {
        // Here both sets come from one face, so the helper has to be done with it before the
        // second set is drawn.
        keep(regularDrawn.get(), 0);  // bold letters come from the regular face then
        keep(DrawLetters(regular_, true, std::move(boldLetters)), 0);
    }
    return true;
}

// Each letter drawn ahead is handed out once and removed; if its texture is dropped later, the
// letter is drawn afresh. Only upright letters are stored, so the caller must not ask here for an
// italic one.
bool FontLibrary::TakeLetter(char32_t cp, int px, bool bold, Letter& out) {
    Await();
    auto it = letters_.find(Key(cp, std::clamp(px, 1, 512), bold, false));
    if (it == letters_.end()) return false;
    out = std::move(it->second);
    letters_.erase(it);
    return true;
}

// Sets a face to the wanted size and style, skipping the calls when size_ and style_ say it
// already has them. Bold falls back to the regular face and its slot when there is no bold one.
// The font returned is shared, so its size holds only until the next call.
TTF_Font* FontLibrary::Sized(bool bold, int px, bool italic) {
    int slot = bold && bold_ ? 1 : 0;
    TTF_Font* f = slot ? bold_ : regular_;
    if (!f) return nullptr;
    if (size_[slot] != px) {
        TTF_SetFontSize(f, px);
        size_[slot] = px;
    }
    int style = italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL;
    if (style_[slot] != style) {
        TTF_SetFontStyle(f, style);
        style_[slot] = style;
    }
    return f;
}

bool FontLibrary::FaceProvides(char32_t cp, bool bold) {
    Await();
    TTF_Font* f = bold && bold_ ? bold_ : regular_;
    return f && TTF_GlyphIsProvided32(f, cp) != 0;
}

bool FontLibrary::EmojiProvides(char32_t cp) {
    Await();
    return emoji_.Provides(cp);
}

// Measures a glyph once and remembers the answer, also for one that no font provides. The
// reference points into glyphs_, which a change of face clears, so it must not be kept across one.
const GlyphInfo& FontLibrary::Glyph(char32_t cp, int px, bool bold, bool italic) {
    Await();
    px = std::clamp(px, 1, 512);
    auto [it, fresh] = glyphs_.try_emplace(Key(cp, px, bold, italic));
    GlyphInfo& g = it->second;
    if (!fresh) return g;
    if (IsZeroWidth(cp)) {
        g.provided = true;
        g.zeroWidth = true;
        return g;
    }
    // Letters and CJK come from the face; pictographs from the emoji font first.
    bool preferEmoji = PrefersEmoji(cp);
    bool inFace = FaceProvides(cp, bold);
    // The emoji font serves pictographs and whatever the face lacks. A star such as U+2605 missing
    // from the emoji font still comes from the face.
    if ((preferEmoji || !inFace) && EmojiProvides(cp)) {
        // Scales the fixed bitmap to the text. At 20 px the factor is 20 x 1.15 / 136, about
        // 0.169, which gives an advance of 23 and a top about 17 above the baseline.
        float s = static_cast<float>(px) * kEmojiEm / kEmojiCell;
        g.provided = true;
        g.emoji = true;
        g.advance = kEmojiCell * s;
        g.drawX = 0.0f;
        g.drawY = -kEmojiAscent * s;
        g.drawW = kEmojiCell * s;
        g.drawH = kEmojiHeight * s;
        return g;
    }
    TTF_Font* f = Sized(bold, px, italic);
    if (!f) return g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv);
    // A glyph the face lacks is measured all the same, as the missing box, but marked as not
    // provided.
    g.provided = inFace;
    g.advance = static_cast<float>(adv);
    // Only a glyph reaching left of the pen shifts the image: a minx of -2 gives -2, a minx of 3
    // gives 0.
    g.drawX = static_cast<float>(std::min(0, minx));
    g.drawY = -static_cast<float>(TTF_FontAscent(f));
    g.drawW = 0.0f;  // known once rendered
    g.drawH = static_cast<float>(TTF_FontHeight(f));
    return g;
}

LineMetrics FontLibrary::Line(int px, bool bold) {
    Await();
    px = std::clamp(px, 1, 512);
    // Doubling the size leaves the lowest bit for bold: 24 px is 48 when regular and 49 when bold.
    std::uint32_t key = static_cast<std::uint32_t>(px) * 2u + (bold ? 1u : 0u);
    auto it = lines_.find(key);
    if (it != lines_.end()) return it->second;
    LineMetrics m;
    if (TTF_Font* f = Sized(bold, px, false)) {
        m.ascent = static_cast<float>(TTF_FontAscent(f));
        // SDL_ttf gives the descent as a negative number; here it is a positive distance below the
        // baseline.
        m.descent = static_cast<float>(-TTF_FontDescent(f));
        m.height = static_cast<float>(TTF_FontLineSkip(f));
    } else {
        // With no face open, estimates keep the layout going: 20 px gives 17.6, 4.8 and 24. They
        // are remembered too, until OpenFaces clears lines_.
        m.ascent = static_cast<float>(px) * 0.88f;
        m.descent = static_cast<float>(px) * 0.24f;
        m.height = static_cast<float>(px) * 1.2f;
    }
    lines_.emplace(key, m);
    return m;
}

// The surface returned is the caller's to free. Null means there is nothing to draw or that
// drawing failed.
SDL_Surface* FontLibrary::RenderGlyph(char32_t cp, int px, bool bold, bool italic) {
    Await();
    const GlyphInfo g = Glyph(cp, px, bold, italic);
    if (g.zeroWidth || IsBlank(cp)) return nullptr;
    if (g.emoji) return emoji_.Render(cp);
    TTF_Font* f = Sized(bold, px, italic);
    return f ? TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255}) : nullptr;
}

// Finds a glyph's texture or makes it, and marks it as used in this frame. Null means nothing to
// draw. An entry without a texture is kept as well, so a blank is not attempted again each time.
const GlyphCache::Cached* GlyphCache::Get(char32_t cp, int px, bool bold, bool italic) {
    if (generation_ != fonts_.generation()) {
        textures_.clear();
        generation_ = fonts_.generation();
    }
    const GlyphInfo& g = fonts_.Glyph(cp, px, bold, italic);
    if (g.zeroWidth) return nullptr;
    // Emoji bitmaps come in one size, so a single texture serves every text size and style. Its
    // size of 0 cannot clash with a letter's, which is at least 1.
    std::uint64_t key = g.emoji ? Key(cp, 0, false, false) : Key(cp, std::clamp(px, 1, 512), bold, italic);
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        it->second.drawn = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    Cached c;
    c.drawn = frame_;
    SDL_Surface* s = nullptr;
    if (g.emoji) {
        s = fonts_.RenderGlyph(cp, px, bold, italic);
    } else {
        Letter letter;
        // Letters drawn ahead are upright, so italic ones go straight to drawing.
        if (italic || !fonts_.TakeLetter(cp, px, bold, letter)) {
            letter = Letter(fonts_.RenderGlyph(cp, px, bold, italic));
            if (letter.bitmap) ++drawnHere_;
        }
        c.offsetX = letter.offsetX;
        c.offsetY = letter.offsetY;
        c.coverage = std::move(letter.coverage);
        s = letter.Release();
    }
    c.texture = ren_.CreateTexture(s);
    // Whether it came from Release or from RenderGlyph, the surface is owned here by now.
    if (s) SDL_FreeSurface(s);
    auto [pos, _] = textures_.emplace(key, std::move(c));
    return pos->second.texture ? &pos->second : nullptr;
}

std::size_t GlyphCache::bytes() const {
    std::size_t n = 0;
    for (const auto& [key, c] : textures_) n += c.Bytes();
    return n;
}

// Call it once per frame, after the drawing: it closes the current frame number and then brings
// the textures back under the budget.
void GlyphCache::NextFrame() {
    const std::uint64_t last = frame_++;
    // Counting walks every glyph: done again only when glyphs were added, or every few seconds
    // for the textures SDL made since.
    if (textures_.size() == countedGlyphs_ && frame_ % 128 != 0) return;
    counted_ = bytes();
    countedGlyphs_ = textures_.size();
    if (counted_ <= budget_) return;
    // Whatever the last frame drew stays; of the rest, what was drawn longest ago goes first.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> old;  // (drawn, key)
    for (const auto& [key, c] : textures_)
        if (c.drawn < last) old.emplace_back(c.drawn, key);
    // Pairs sort by frame first, so the textures unused for longest come to the front.
    std::sort(old.begin(), old.end());
    for (const auto& [drawn, key] : old) {
        // Stops as soon as the budget is met. If the last frame alone needs more than that, the
        // total stays above it.
        if (counted_ <= budget_) break;
        auto it = textures_.find(key);
        counted_ -= it->second.Bytes();
        textures_.erase(it);
    }
    // Records the count after the removals, so that the next frame does not take the difference
    // for new glyphs.
    countedGlyphs_ = textures_.size();
}

// Reads one code point at i, which must lie inside s, and moves i past it. i advances by at least
// one byte even on bad input, so a loop over broken text still ends.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    auto c0 = static_cast<unsigned char>(s[i]);
    auto cont = [&](std::size_t k) -> int {
        // A sequence cut off by the end of the text counts as broken, and nothing is read beyond
        // it.
        if (i + k >= s.size()) return -1;
        auto c = static_cast<unsigned char>(s[i + k]);
        return (c & 0xC0) == 0x80 ? (c & 0x3F) : -1;
    };
    if (c0 < 0x80) {
        ++i;
        return c0;
    }
    // The number of continuation bytes the first byte calls for. Stray continuation bytes, and
    // 0xC0 and 0xC1, which could only begin overlong forms, give 0.
    int n = c0 >= 0xF0 && c0 < 0xF5 ? 3 : c0 >= 0xE0 ? 2 : c0 >= 0xC2 && c0 < 0xE0 ? 1 : 0;
    // These bytes would otherwise pass the 0xE0 test above and count as three-byte starts.
    if (c0 >= 0xF5) n = 0;
    // Keeps the payload bits of the first byte; each further byte adds six. E2 82 AC starts with
    // 2, becomes 130 and then 8364, which is U+20AC.
    char32_t cp = n == 1 ? (c0 & 0x1F) : n == 2 ? (c0 & 0x0F) : (c0 & 0x07);
    for (int k = 1; k <= n; ++k) {
        int c = cont(static_cast<std::size_t>(k));
        if (c < 0)
            n = 0;
        else
            cp = (cp << 6) | static_cast<char32_t>(c);
        if (n == 0) break;
    }
    if (n == 0) {
        // Skips just the one byte, so a valid character right after a broken start is still read.
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(n) + 1;
    return cp;
}

// The inverse of DecodeUtf8, with one to four bytes by the size of cp: U+00E9 becomes C3 A9. The
// value is not checked, so it has to be a valid code point.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace ad::gfx
