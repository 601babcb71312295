/*
 * Turns catalogue entries into textures and keeps them for drawing: shapes painted on a small
 * headless canvas, emoji glyphs, and backdrops computed pixel by pixel. A request goes through
 * Get, which on first use calls Make for a bitmap and Fill to upload it into the entry's slot;
 * Draw and Prepare then add smoothly scaled copies for small sizes. PicturesAhead paints backdrops
 * and emoji on worker threads, and Adopt moves the results into the slots on the renderer's side.
 * NextFrame counts frames and frees what was drawn longest ago once the memory budget is passed.
 * The catalogue must be set before a SpriteLists is built, because the constructor sizes the slots
 * from it.
 */
#include "engine/render/SpriteLists.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Sdl.h"

namespace ad::gfx {

namespace {

using Shape = SpriteShape;
using Bake = SpriteBake;
using Def = SpriteDef;

// Borrowed, not owned. Entry pointers taken from it are also held by the workers of PicturesAhead,
// so the catalogue has to stay alive and unchanged while they run.
const SpriteCatalog* g_catalog = nullptr;

// With no catalogue or an id out of range this gives a shared empty list, so callers see zero
// entries and need no check of their own.
const std::vector<Def>& DefsOf(SpriteListId list) {
    static const std::vector<Def> none;
    if (!g_catalog) return none;
    const int i = static_cast<int>(list);
    if (i < 0 || i >= g_catalog->ListCount()) return none;
    return g_catalog->Defs(list);
}

int ListCount() {
    return g_catalog ? g_catalog->ListCount() : 0;
}

std::string ListName(SpriteListId list) {
    return g_catalog ? g_catalog->ListName(list) : std::to_string(static_cast<int>(list));
}

// Null for a bad list or index. The pointer leads into the catalogue's own entry, not to a copy.
const Def* DefAt(SpriteListId list, int index) {
    const auto& defs = DefsOf(list);
    if (index < 0 || index >= static_cast<int>(defs.size())) return nullptr;
    return &defs[static_cast<std::size_t>(index)];
}

// The loop has no step of its own because DecodeUtf8 moves i past each character it reads. The
// text must not be null, as a string_view is built from it.
std::u32string Decode(const char* s) {
    std::u32string out;
    std::string_view v(s);
    for (std::size_t i = 0; i < v.size();) out += DecodeUtf8(v, i);
    return out;
}

Color Lighter(Color c, float k) {
    return Lerp(c, Color::White(), k);
}
// Black is given the colour's own alpha first, so the blend darkens without changing the
// transparency.
Color Darker(Color c, float k) {
    return Lerp(c, Color::Black().WithAlpha(c.a), k);
}

// Recolours a bitmap in place: grey for pictures the game tints, or a hue shift for variants.
void BakeSurface(SDL_Surface* s, Bake bake, Color tint) {
    if (bake == Bake::Natural) return;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // The pitch is in bytes, so the row is found through a byte pointer before it is read as
        // 32-bit pixels. The surface must therefore have four bytes per pixel.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            // Fully transparent pixels are left as they are; this also skips the empty margin
            // around a squared glyph.
            if (a == 0) continue;
            // The weights add up to 1, so the brightness l runs from 0 for black to 1 for white.
            float l = (0.30f * static_cast<float>(r) + 0.59f * static_cast<float>(g) +
                       0.11f * static_cast<float>(b)) /
                      255.0f;
            Color out;
            if (bake == Bake::Mono) {
                // Black becomes 0.45, mid grey 0.725 and white 1.0, so even the darkest parts
                // still take some of the tint.
                float v = 0.45f + 0.55f * l;  // light, so the tint reads
                out = Color(v, v, v);
            } else {
                Color src(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                          static_cast<float>(b) / 255.0f);
                // The tint is scaled by 0.35 for black up to 1.25 for white; a brightness of 0.5
                // gives 0.8. This keeps the picture's light and shadow within the new hue.
                Color shade(tint.r * (0.35f + 0.9f * l), tint.g * (0.35f + 0.9f * l),
                            tint.b * (0.35f + 0.9f * l));
                // 40% of the original colour stays, so details of different hue remain
                // distinguishable in a variant.
                out = Lerp(src, shade, 0.6f);
            }
            row[x] =
                SDL_MapRGBA(s->format, Color::ToByte(out.r), Color::ToByte(out.g), Color::ToByte(out.b), a);
        }
    }
    SDL_UnlockSurface(s);
}

// Nearly all measures are fractions of the canvas, so a shape keeps its proportions at another
// size. Later calls paint over earlier ones, so their order within a case matters.
void DrawShape(Renderer& r, const Def& d) {
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    const Color c1 = Color::Rgb(d.c1), c2 = Color::Rgb(d.c2);
    switch (d.shape) {
        case Shape::Gem: {
            // A cut stone: light crown, darker pavilion, white rim.
            const float cx = W / 2, top = H * 0.10f, mid = H * 0.42f, bot = H * 0.92f, half = W * 0.40f;
            const float in = W * 0.18f;
            // The crown is a trapezoid made of two triangles that share the edge from the left
            // girdle point to the top right corner.
            r.DrawTriangles(
                {cx - half, mid, cx - in, top, cx + in, top, cx - half, mid, cx + in, top, cx + half, mid},
                {Lighter(c1, 0.35f)});
            r.DrawTriangles({cx - half, mid, cx + half, mid, cx, bot}, {c1});
            r.DrawTriangles({cx - in * 0.6f, mid, cx + in * 0.6f, mid, cx, bot}, {Darker(c1, 0.25f)});
            r.DrawTriangles({cx - in, top, cx + in, top, cx, mid}, {Lighter(c1, 0.6f)});
            break;
        }
        case Shape::Plate:
            // The 2, 8, 6 and 12 here are pixels, not fractions: the border between the two plates
            // is 6 pixels on each side whatever the canvas size.
            r.FillRoundedRect({2, H * 0.18f, W - 4, H * 0.64f}, H * 0.2f, c2);
            r.FillRoundedRect({8, H * 0.18f + 6, W - 16, H * 0.64f - 12}, H * 0.16f, c1.WithAlpha(0.92f));
            break;
        case Shape::Disc:
            r.FillCircle(W / 2, H / 2, W * 0.45f, c2);
            r.FillCircle(W / 2, H / 2, W * 0.38f, c1);
            break;
        case Shape::Ring:
            r.FillArc(W / 2, H / 2, W * 0.32f, W * 0.44f, 0, 360, c1);
            break;
        case Shape::Slot:
            r.FillRoundedRect({W * 0.08f, H * 0.08f, W * 0.84f, H * 0.84f}, W * 0.18f, c1);
            r.FillRoundedRect({W * 0.18f, H * 0.18f, W * 0.64f, H * 0.64f}, W * 0.12f, Color::Clear());
            r.FillRoundedRect({W * 0.18f, H * 0.18f, W * 0.64f, H * 0.64f}, W * 0.12f, c2.WithAlpha(0.35f));
            break;
        case Shape::Burst: {
            std::vector<float> xy;
            const int points = 12;
            // Each of the 12 spikes spans 30 degrees and is two triangles from the centre: valley
            // to tip, then tip to the next valley. The first has valleys at 0 and 30 degrees and
            // its tip at 15.
            for (int i = 0; i < points; ++i) {
                float a0 = 360.0f * static_cast<float>(i) / points,
                      a1 = 360.0f * (static_cast<float>(i) + 0.5f) / points,
                      a2 = 360.0f * static_cast<float>(i + 1) / points;
                // Angle 0 points up and angles grow clockwise: sine moves x, and cosine is
                // subtracted because y grows downwards.
                auto px = [&](float deg, float rad, float& x, float& y) {
                    x = W / 2 + rad * std::sin(deg * std::numbers::pi_v<float> / 180.0f);
                    y = H / 2 - rad * std::cos(deg * std::numbers::pi_v<float> / 180.0f);
                };
                float x0, y0, x1, y1, x2, y2;
                px(a0, W * 0.26f, x0, y0);
                px(a1, W * 0.47f, x1, y1);
                px(a2, W * 0.26f, x2, y2);
                xy.insert(xy.end(), {W / 2, H / 2, x0, y0, x1, y1, W / 2, H / 2, x1, y1, x2, y2});
            }
            r.DrawTriangles(xy, {c1});
            r.FillCircle(W / 2, H / 2, W * 0.14f, c2);
            break;
        }
        case Shape::Person:
            r.FillCircle(W / 2, H * 0.32f, W * 0.17f, c1);
            r.FillRoundedRect({W * 0.22f, H * 0.54f, W * 0.56f, H * 0.38f}, W * 0.18f, c1);
            break;
        case Shape::Backdrop:
            break;  // made pixel by pixel (PaintBackdrop)
        case Shape::Dot:
            r.FillCircle(W / 2, H / 2, W * 0.2f, c1);
            break;
        // Make sends emoji to EmojiPicture before it gets here, so this case has nothing to draw.
        case Shape::Emoji:
            break;
    }
}

// Sky to horizon, a row of soft hills, then the ground; opaque, at canvas size.
SDL_Surface* PaintBackdrop(const Def& d, int W, int H) {
    // The surface belongs to the caller, who must free it; null means it could not be created.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const Color sky = Color::Rgb(d.c1), horizonC = Color::Rgb(d.c2), ground = Color::Rgb(d.c3);
    const Color hill = Lerp(horizonC, ground, 0.55f), deep = Darker(ground, 0.45f),
                rim = Lighter(ground, 0.25f);
    const float fw = static_cast<float>(W), fh = static_cast<float>(H);
    const float horizon = fh * 0.62f;
    struct Circle {
        float cx, cy, r;
    };
    std::vector<Circle> hills;
    // Five hills with radii of 0.22, 0.28, 0.34, 0.22 and 0.28 of the width, centred at 0.1 to
    // 0.98 of it. Each centre lies 0.55 of its radius below the horizon, so the top 0.45 shows
    // above it.
    for (int i = 0; i < 5; ++i) {
        float r = fw * (0.22f + 0.06f * static_cast<float>(i % 3));
        hills.push_back({fw * (0.1f + 0.22f * static_cast<float>(i)), horizon + r * 0.55f, r});
    }
    auto pack = [&](Color c) {
        return SDL_MapRGBA(s->format, Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), 255);
    };
    SDL_LockSurface(s);
    for (int y = 0; y < H; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        // Rows and columns are tested at pixel centres, hence the half.
        const float fy = static_cast<float>(y) + 0.5f;
        // From the horizon down a row has a single colour, and leaving early here also lets the
        // ground cover the lower part of the hills.
        if (fy >= horizon) {
            float t = (fy - horizon) / (fh - horizon);
            // The first 3% of the height below the horizon fades from the light rim to the ground
            // colour; after that the ground darkens towards the bottom edge.
            Color c = fy < horizon + fh * 0.03f ? Lerp(rim, ground, (fy - horizon) / (fh * 0.03f))
                                                : Lerp(ground, deep, t);
            Uint32 px = pack(c);
            for (int x = 0; x < W; ++x) row[x] = px;
            continue;
        }
        Uint32 skyPx = pack(Lerp(sky, horizonC, fy / horizon)), hillPx = pack(hill);
        for (int x = 0; x < W; ++x) row[x] = skyPx;
        // Each hill covers one run of the row: found from the square root, then settled by the
        // exact per-pixel test at both ends (the first frame of the title waits on this).
        for (const Circle& c : hills) {
            const float dy2 = (fy - c.cy) * (fy - c.cy);
            auto inside = [&](int x) {
                const float fx = static_cast<float>(x) + 0.5f;
                return (fx - c.cx) * (fx - c.cx) + dy2 <= c.r * c.r;
            };
            // The row misses this hill. It has to be skipped before the square root, whose
            // argument would be negative.
            if (dy2 > c.r * c.r) continue;
            const float half = std::sqrt(c.r * c.r - dy2);
            // Subtracting 0.5 turns a position into the index of the pixel centred there. With
            // c.cx 100 and half 20.3 the guesses are 79 and 120, and the exact test narrows them
            // to 80 and 119. The clamp handles hills that reach past the canvas; if no pixel is
            // inside, lo ends above hi and nothing is painted.
            int lo = std::clamp(static_cast<int>(std::floor(c.cx - half - 0.5f)), 0, W - 1);
            int hi = std::clamp(static_cast<int>(std::ceil(c.cx + half - 0.5f)), 0, W - 1);
            while (lo > 0 && inside(lo - 1)) --lo;
            while (lo <= hi && !inside(lo)) ++lo;
            while (hi < W - 1 && inside(hi + 1)) ++hi;
            while (hi >= lo && !inside(hi)) --hi;
            for (int x = lo; x <= hi; ++x) row[x] = hillPx;
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

// An emoji entry's picture: its glyph squared (the strike is 136 x 128) and recoloured; null
// when the font lacks it. Touches nothing but the face and new bitmaps (runs on workers too).
SDL_Surface* EmojiPicture(const Def& d, EmojiFace& emoji) {
    // Only the first code point is drawn, so an entry written as a sequence shows just its first
    // character. The returned surface belongs to the caller.
    std::u32string cps = Decode(d.glyph);
    SDL_Surface* glyph = cps.empty() ? nullptr : emoji.Render(cps[0]);
    if (!glyph) return nullptr;
    int side = std::max(glyph->w, glyph->h);
    SDL_Surface* sq = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    if (sq) {
        SDL_FillRect(sq, nullptr, SDL_MapRGBA(sq->format, 0, 0, 0, 0));
        // Without blending, the glyph's alpha is copied as it is instead of being mixed with the
        // transparent square.
        SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_NONE);
        // Centres the glyph: one of 136 x 128 gives a side of 136 and a top margin of 4.
        SDL_Rect at{(side - glyph->w) / 2, (side - glyph->h) / 2, glyph->w, glyph->h};
        SDL_BlitSurface(glyph, nullptr, sq, &at);
        BakeSurface(sq, d.bake, Color::Rgb(d.c1));
    }
    // The glyph is freed whether or not the square could be made; in the second case the result is
    // null.
    SDL_FreeSurface(glyph);
    return sq;
}

void NoEmoji(SpriteListId list, int index) {
    log::Warn("no emoji for sprite " + ListName(list) + " " + std::to_string(index));
}

}  // namespace

// Slots are counted once, from the catalogue in use now. Without one there are no slots, and each
// Get answers with the empty sprite.
SpriteLists::SpriteLists(Renderer& renderer, FontLibrary& fonts) : ren_(renderer), fonts_(fonts) {
    cache_.resize(static_cast<std::size_t>(ListCount()));
    for (int i = 0; i < ListCount(); ++i)
        cache_[static_cast<std::size_t>(i)].resize(
            static_cast<std::size_t>(Count(static_cast<SpriteListId>(i))));
}

SpriteLists::~SpriteLists() {
    for (auto& slots : cache_)
        for (Slot& slot : slots) slot.Free();
}

// Counts the texture and the bitmap kept beside it. A 128 x 128 bitmap with a pitch of 512 adds
// 65536 bytes.
std::size_t SpriteLists::Slot::Bytes() const {
    std::size_t n = texture ? texture->bytes() : 0;
    if (source) n += static_cast<std::size_t>(source->pitch) * static_cast<std::size_t>(source->h);
    return n;
}

// The sprite goes first because it holds a plain pointer to the texture. The source is set to
// null, so a second call does no harm.
void SpriteLists::Slot::Free() {
    sprite.reset();
    texture.reset();
    if (source) SDL_FreeSurface(source);
    source = nullptr;
}

// A negative list turns into a huge unsigned value, so the one size test catches it as well.
SpriteLists::Slot* SpriteLists::SlotOf(SpriteListId list, int index) {
    const auto l = static_cast<std::size_t>(list);
    if (l >= cache_.size() || index < 0 || index >= static_cast<int>(cache_[l].size())) return nullptr;
    return &cache_[l][static_cast<std::size_t>(index)];
}

namespace {
// Packs the list from bit 48, the index in 28 bits from bit 20, the width in 10 bits from bit 10
// and the height in the lowest 10. Width and height must stay below 1024 or they spill into the
// neighbouring field. Index 2 at 64 x 32 in list 0 gives 2097152 + 65536 + 32 = 2162720.
std::uint64_t CopyKey(SpriteListId list, int index, int w, int h) {
    return (static_cast<std::uint64_t>(list) << 48) | (static_cast<std::uint64_t>(index) << 20) |
           (static_cast<std::uint64_t>(w) << 10) | static_cast<std::uint64_t>(h);
}
// Width and height are ignored, so this matches the copies of a picture at every size.
bool CopyOf(std::uint64_t key, std::size_t list, std::size_t index) {
    return (key >> 48) == list && ((key >> 20) & 0xFFFFFFFu) == index;
}
}  // namespace

std::size_t SpriteLists::bytes() const {
    std::size_t n = 0;
    for (const auto& slots : cache_)
        for (const Slot& slot : slots) n += slot.Bytes();
    for (const auto& [key, copy] : scaled_) n += copy.texture.bytes();
    return n;
}

void SpriteLists::NextFrame() {
    // If frame_ is 7, last becomes 7 and the new frame is 8: things marked 7 stay, those marked 6
    // or less may go. The total can therefore remain above the budget when the last frame alone
    // needs more.
    const std::uint64_t last = frame_++;
    std::size_t total = bytes();
    if (total <= budget_) return;
    // Whatever the last frame drew stays; of the rest, what was drawn longest ago goes first.
    struct Old {
        std::uint64_t drawn;
        std::size_t list, index;  // index ~0: a small copy, by its key in `list`
    };
    std::vector<Old> old;
    for (std::size_t l = 0; l < cache_.size(); ++l)
        for (std::size_t i = 0; i < cache_[l].size(); ++i)
            if (cache_[l][i].sprite && cache_[l][i].drawn < last) old.push_back({cache_[l][i].drawn, l, i});
    for (const auto& [key, copy] : scaled_)
        if (copy.drawn < last) old.push_back({copy.drawn, static_cast<std::size_t>(key), ~std::size_t{0}});
    // On equal age the sort keeps the pushed order, pictures before small copies, so a picture
    // takes its copies along and their own entries are then found missing.
    std::stable_sort(old.begin(), old.end(), [](const Old& a, const Old& b) { return a.drawn < b.drawn; });
    for (const Old& o : old) {
        if (total <= budget_) break;
        if (o.index == ~std::size_t{0}) {
            auto it = scaled_.find(o.list);
            if (it == scaled_.end()) continue;  // went with its picture
            total -= it->second.texture.bytes();
            scaled_.erase(it);
            continue;
        }
        Slot& slot = cache_[o.list][o.index];
        total -= slot.Bytes();
        slot.Free();
        // A copy is not marked later than its picture, since Draw and Prepare call Get before
        // SmallCopy. Dropping the copies here thus cannot remove one the last frame drew.
        for (auto it = scaled_.begin(); it != scaled_.end();) {
            if (CopyOf(it->first, o.list, o.index)) {
                total -= it->second.texture.bytes();
                it = scaled_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// Call this before building a SpriteLists: existing ones keep the slot counts they were made with.
void UseSpriteCatalog(const SpriteCatalog* catalog) {
    g_catalog = catalog;
}

const SpriteCatalog* SpriteCatalogInUse() {
    return g_catalog;
}

SpriteListId SpriteLists::InlineList() {
    return g_catalog ? g_catalog->InlineIcons() : SpriteListId{};
}

int SpriteLists::Count(SpriteListId list) {
    return static_cast<int>(DefsOf(list).size());
}

std::string SpriteLists::Describe(SpriteListId list, int index) {
    const Def* d = DefAt(list, index);
    return d ? d->what : "";
}

// Gives all code points of the entry, whereas the picture is drawn from the first alone. Empty for
// a bad index or an entry that is not an emoji.
std::u32string SpriteLists::EmojiOf(SpriteListId list, int index) {
    const Def* d = DefAt(list, index);
    if (!d || d->shape != Shape::Emoji) return {};
    return Decode(d->glyph);
}

// The list and index must be valid, as the entry is used unchecked; Get tests them through SlotOf
// first. The caller owns the bitmap, and null means no picture could be made.
SDL_Surface* SpriteLists::Make(SpriteListId list, int index, bool& opaque) {
    const Def& d = *DefAt(list, index);
    opaque = false;
    if (d.shape == Shape::Emoji) {
        fonts_.OpenEmoji();
        SDL_Surface* picture = EmojiPicture(d, fonts_.emoji());
        if (!picture) NoEmoji(list, index);
        return picture;
    }
    if (d.shape == Shape::Backdrop) {
        opaque = true;
        return PaintBackdrop(d, kCanvasWidth, kCanvasHeight);
    }
    auto canvas = Renderer::CreateHeadless(128, 128);
    if (!canvas) return nullptr;
    canvas->Clear(Color::Clear());
    DrawShape(*canvas, d);
    // SDL batches drawing commands, so they must be flushed before the pixels of the surface are
    // read.
    SDL_RenderFlush(canvas->sdl());
    // The canvas and its surface end with this function, so the pixels are returned as a separate
    // surface.
    return SDL_ConvertSurfaceFormat(canvas->surface(), SDL_PIXELFORMAT_ARGB8888, 0);
}

// Takes over bmp, which may be null. The slot gets a sprite even then, so a failed picture is not
// tried again on each Get; it just has no texture.
void SpriteLists::Fill(SpriteListId list, int index, SDL_Surface* bmp, bool opaque) {
    Slot& slot = *SlotOf(list, index);
    slot.Free();
    slot.sprite = std::make_unique<Sprite>();
    slot.sprite->what = Describe(list, index);
    slot.drawn = frame_;
    auto tex = std::make_unique<Texture>(ren_.CreateTexture(bmp, opaque));
    // A bitmap with transparency is kept as the source for SmallCopy. An opaque one is freed after
    // the upload, so a backdrop has no small copies and is drawn from its full texture.
    if (bmp && !opaque)
        slot.source = bmp;
    else if (bmp)
        SDL_FreeSurface(bmp);
    if (*tex) {
        // The plain pointer is taken before the move, which leaves tex empty; the texture itself
        // stays at the same address.
        slot.sprite->texture = tex.get();
        slot.texture = std::move(tex);
    }
    ++made_;
}

// The reference holds until the slot is freed, which NextFrame may do, so callers should ask again
// each frame rather than keep it.
const Sprite& SpriteLists::Get(SpriteListId list, int index) {
    if (static_cast<std::size_t>(list) >= cache_.size()) {
        log::Warn("wrong sprite list:" + std::to_string(static_cast<int>(list)));
        return empty_;
    }
    Slot* slot = SlotOf(list, index);
    if (!slot) {
        log::Warn("wrong sprite index:" + std::to_string(index));
        return empty_;
    }
    if (!slot->sprite) {
        bool opaque = false;
        SDL_Surface* bmp = Make(list, index, opaque);
        Fill(list, index, bmp, opaque);
    }
    // Marks the picture as used in this frame, which protects it from the next NextFrame.
    slot->drawn = frame_;
    return *slot->sprite;
}

void SpriteLists::Adopt(PicturesAhead& ahead) {
    // The drawn shapes are made here while the workers finish.
    for (const SpriteAhead& a : ahead.left_) Prepare(a.id.list, a.id.index, a.w, a.h);
    ahead.left_.clear();
    for (auto& work : ahead.work_) {
        // Waits here until this worker has finished.
        for (const PicturesAhead::Made& m : work.get()) {
            const SpriteId id = m.at.id;
            const Slot* slot = SlotOf(id.list, id.index);
            // The slot is missing or was filled by a Get in the meantime. The worker's bitmap then
            // has no owner and is freed here.
            if (!slot || slot->sprite) {
                if (m.bitmap) SDL_FreeSurface(m.bitmap);
                continue;
            }
            // An emoji its worker could not draw is left to its first Get (the fonts may still
            // be opening on another thread now).
            if (!m.bitmap && DefAt(id.list, id.index)->shape == Shape::Emoji) continue;
            // Fill must come before Prepare: the Get inside Prepare would otherwise find an empty
            // slot and make the picture a second time.
            Fill(id.list, id.index, m.bitmap, m.opaque);
            Prepare(id.list, id.index, m.at.w, m.at.h);
        }
    }
    // The bitmaps now belong to the slots or are gone; emptying the list keeps the destructor from
    // collecting them again.
    ahead.work_.clear();
}

namespace {
// A future that already has its value, so a worker asking for it does not wait.
std::shared_future<bool> Ready(bool v) {
    std::promise<bool> p;
    p.set_value(v);
    return p.get_future().share();
}
}  // namespace

// For a face that is already open or has failed: its state is read once, on the calling thread.
PicturesAhead::PicturesAhead(const std::vector<SpriteAhead>& entries, EmojiFace& emoji)
    : PicturesAhead(entries, emoji, Ready(emoji.ok())) {}

PicturesAhead::PicturesAhead(const std::vector<SpriteAhead>& entries, EmojiFace& emoji,
                             std::shared_future<bool> opened) {
    // SDL makes a pixel format's one description on first use: made here, the workers only
    // share it.
    argb_ = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
    std::vector<SpriteAhead> glyphs;
    for (const SpriteAhead& a : entries) {
        const Def* d = DefAt(a.id.list, a.id.index);
        if (d && d->shape == Shape::Backdrop) {
            // Each backdrop gets its own thread, since painting one touches nothing shared but the
            // catalogue entry behind d.
            work_.push_back(std::async(std::launch::async, [a, d] {
                platform::SdlThreadScope sdl;
                return std::vector<Made>{{a, PaintBackdrop(*d, kCanvasWidth, kCanvasHeight), true}};
            }));
        } else if (d && d->shape == Shape::Emoji) {
            glyphs.push_back(a);
        } else {
            left_.push_back(a);  // a bad index is logged by its Get
        }
    }
    if (glyphs.empty()) return;
    // The emoji share the face, which one thread at a time may draw from.
    work_.push_back(std::async(std::launch::async, [glyphs = std::move(glyphs), &emoji, opened] {
        platform::SdlThreadScope sdl;
        std::vector<Made> out;
        // The wait for the fonts happens on the worker, so the constructor returns at once. If the
        // face did not open, the entries come back without bitmaps. The face is captured by
        // reference and must outlive this work.
        const bool open = opened.get();
        for (const SpriteAhead& a : glyphs)
            out.push_back({a, open ? EmojiPicture(*DefAt(a.id.list, a.id.index), emoji) : nullptr, false});
        return out;
    }));
}

// Waits for work nobody adopted and frees its bitmaps. The pixel format is released last, when no
// worker can still be using it.
PicturesAhead::~PicturesAhead() {
    for (auto& work : work_)
        for (const Made& m : work.get())
            if (m.bitmap) SDL_FreeSurface(m.bitmap);
    if (argb_) SDL_FreeFormat(argb_);
}

// Null when there is no copy to draw, and the caller then uses the full texture. The pointer is
// good until NextFrame drops the copy.
const Texture* SpriteLists::SmallCopy(SpriteListId list, int index, int w, int h) {
    const std::uint64_t key = CopyKey(list, index, w, h);
    auto it = scaled_.find(key);
    if (it == scaled_.end()) {
        // Scale the kept bitmap once, smoothly.
        Texture t;
        const Slot* slot = SlotOf(list, index);
        if (slot && slot->source) {
            SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (out && SDL_SoftStretchLinear(slot->source, nullptr, out, nullptr) == 0)
                t = ren_.CreateTexture(out);
            if (out) SDL_FreeSurface(out);
        }
        // A failed copy is stored too, as an empty texture, so the scaling is not attempted again
        // on every draw.
        it = scaled_.emplace(key, Copy{std::move(t), frame_}).first;
    }
    it->second.drawn = frame_;
    return it->second.texture ? &it->second.texture : nullptr;
}

void SpriteLists::Draw(SpriteListId list, int index, const Rect& dst, Color tint) {
    const Sprite& s = Get(list, index);
    if (!s.texture) return;
    const int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
    // The full texture serves empty sizes, sizes above the limit for copies, and an exact match,
    // where a copy would gain nothing. A rectangle of 51.6 x 51.6 rounds to a copy of 52 x 52,
    // which is then drawn at 52 rather than stretched back to 51.6.
    if (w <= 0 || h <= 0 || w > kSmallCopyMax || h > kSmallCopyMax ||
        (w == s.texture->width() && h == s.texture->height())) {
        ren_.DrawTexture(*s.texture, nullptr, dst, tint);
        return;
    }
    if (const Texture* copy = SmallCopy(list, index, w, h))
        ren_.DrawTexture(*copy, nullptr, {dst.x, dst.y, static_cast<float>(w), static_cast<float>(h)}, tint);
    else
        ren_.DrawTexture(*s.texture, nullptr, dst, tint);
}

// Does the slow part of a later Draw in advance, for a size in whole pixels. Sizes above the copy
// limit go to the renderer's own scaling, the others to the same small copies Draw looks up.
void SpriteLists::Prepare(SpriteListId list, int index, int w, int h) {
    const Sprite& s = Get(list, index);
    if (!s.texture || w <= 0 || h <= 0 || (w == s.texture->width() && h == s.texture->height())) return;
    if (w > kSmallCopyMax || h > kSmallCopyMax)
        ren_.PrepareScaled(*s.texture, w, h);
    else
        SmallCopy(list, index, w, h);
}

// The returned function holds this object's address and must not outlive it. The icon list is
// fixed now, so a later change of catalogue does not alter it.
InlineSpriteDrawer SpriteLists::InlineDrawer() {
    const SpriteListId icons = InlineList();
    return [this, icons](int index, const Rect& dst, Color tint) { Draw(icons, index, dst, tint); };
}

bool SpriteLists::SaveSheet(FontLibrary& fonts, const std::string& path) {
    constexpr int kCols = 16, kCell = 68, kIcon = 52, kHeader = 34;
    int height = 8;
    // Rows are rounded up: 20 sprites in 16 columns take (20 + 15) / 16 = 2 rows, so that list
    // adds 34 + 2 * 68 = 170 pixels.
    for (int l = 0; l < ListCount(); ++l)
        height += kHeader + (Count(static_cast<SpriteListId>(l)) + kCols - 1) / kCols * kCell;
    auto ren = Renderer::CreateHeadless(kCols * kCell, height);
    if (!ren) return false;
    if (!fonts.ok()) fonts.SetFace(fonts.face());
    // Textures belong to the renderer that made them, so the sheet needs its own lists and glyph
    // cache for this canvas.
    SpriteLists lists(*ren, fonts);
    GlyphCache glyphs(*ren, fonts);
    ren->Clear(Color::Rgb(0x202028));
    float y = 8;
    auto label = [&](const std::string& text, float x, float top, float size, Color c) {
        TextSettings st;
        st.fontSize = size;
        st.color = c;
        TextLayout L = LayoutRichText(fonts, text, st);
        DrawTextLayout(glyphs, L, x, top, {}, {});
    };
    for (int l = 0; l < ListCount(); ++l) {
        const auto id = static_cast<SpriteListId>(l);
        label(ListName(id) + " (" + std::to_string(Count(id)) + ")", 8, y, 20, Color::Rgb(0xF4B42A));
        y += kHeader;
        for (int i = 0; i < Count(id); ++i) {
            // Whole-number division picks the cell: sprite 18 lands in column 2 of row 1, at x 136
            // and 68 below the first row.
            float x = static_cast<float>(i % kCols * kCell), top = y + static_cast<float>(i / kCols * kCell);
            ren->FillRoundedRect({x + 2, top + 2, kCell - 4, kCell - 4}, 6, Color::Rgb(0x34343E));
            float w = kIcon, h = kIcon;
            // Backdrops are portrait, as the screen.
            if (const Def* d = DefAt(id, i); d && d->shape == Shape::Backdrop) w = kIcon * 0.5625f;
            // Centres the picture across the cell; a backdrop is 52 * 0.5625 = 29.25 wide and
            // starts 19.375 from the cell's left edge.
            lists.Draw(id, i, {x + (kCell - w) / 2, top + 2, w, h});
            label(std::to_string(i), x + 4, top + kCell - 20, 12, Color::White());
        }
        // Must advance by the same sum the height was computed from, or the last lists would run
        // off the canvas.
        y += static_cast<float>((Count(id) + kCols - 1) / kCols * kCell);
    }
    return ren->SavePng(path);
}

// Draws one sprite as a square icon and returns false when the canvas cannot be made or the file
// cannot be saved.
bool SpriteLists::SaveIcon(FontLibrary& fonts, SpriteListId list, int index, int size,
                           const std::string& path) {
    auto ren = Renderer::CreateHeadless(size, size);
    if (!ren) return false;
    if (!fonts.ok()) fonts.SetFace(fonts.face());
    SpriteLists lists(*ren, fonts);
    const float s = static_cast<float>(size);
    ren->Clear(Color::Clear());
    // The dark plate drawn next is inset by 4% on each side, which leaves this one visible as a
    // border. The corners outside it stay transparent.
    ren->FillRoundedRect({0, 0, s, s}, s * 0.18f, Color::Rgb(0xF4B42A));
    ren->FillRoundedRect({s * 0.04f, s * 0.04f, s * 0.92f, s * 0.92f}, s * 0.15f, Color::Rgb(0x202028));
    // A margin of 16% on each side leaves 68% for the picture: at size 100 that is 68 pixels
    // starting at 16.
    lists.Draw(list, index, {s * 0.16f, s * 0.16f, s * 0.68f, s * 0.68f});
    return ren->SavePng(path);
}

}  // namespace ad::gfx
