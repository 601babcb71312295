#pragma once
// The portrait canvas: 540 x 960 logical units, y down, origin at the top left.
// Every frame is drawn in memory by the software renderer, the same pixels as a screenshot.
// Windowed mode also opens a resizable window, letterboxes the canvas into it and puts only
// the rows that changed on the window's texture: a frame like the last is not shown again.
//
// Room below the canvas (a platform's banner strip) makes the output taller while the
// canvas keeps its size and its coordinates: the window keeps its size and shows all of it
// smaller, and headless frames (screenshots) grow by the room.
//
//   auto ren = Renderer::CreateHeadless(540, 960, 50);   // may later make up to 50 of room
//   ren->SetRoomBelow(50);                               // output 540 x 1010, canvas 540 x 960
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
union SDL_Event;

namespace ad::gfx {

inline constexpr int kCanvasWidth = 540;
inline constexpr int kCanvasHeight = 960;

struct Rect {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    float right() const { return x + w; }
    float bottom() const { return y + h; }
    bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    Rect Intersect(const Rect& o) const;
    bool operator==(const Rect&) const = default;
};

// A texture owned by one renderer. Move-only. It must go before its renderer does (SDL
// frees a renderer's textures with it): declare holders of textures after the renderer.
class Texture {
  public:
    Texture() = default;
    Texture(SDL_Texture* tex, int w, int h);
    // Headless, a picture drawn from its own pixels (the texture owns them): SDL's texture
    // is made from them only when a copy needs SDL, so most pictures never have a second copy.
    Texture(SDL_Renderer* ren, SDL_Surface* pixels, bool opaque);
    ~Texture();
    Texture(Texture&& o) noexcept;
    Texture& operator=(Texture&& o) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // SDL's texture, made on first use from the pixels if it was not made yet (null when that
    // fails: logged once, SDL then draws nothing).
    SDL_Texture* sdl() const;
    int width() const { return w_; }
    int height() const { return h_; }
    explicit operator bool() const { return tex_ != nullptr || pixels_ != nullptr; }
    // Opaque pictures are copied without blending.
    bool opaque() const { return opaque_; }
    // SDL scales it smoothly, not by nearest pixel (the render scale quality when it was made).
    bool smooth() const { return smooth_; }
    // Headless: an ARGB8888 copy of the pixels for the renderer's own copies (SDL's tinted and
    // blended copies are slow); null otherwise. The texture owns it.
    SDL_Surface* pixels() const { return pixels_; }
    void SetPixels(SDL_Surface* pixels);
    // The last scaled (and, opaque, tinted) copy made from those pixels: drawn again as it is
    // while the tint, the source part and the size stay (a backdrop drawn every frame).
    struct Tinted {
        std::uint32_t tint = 0;
        int sx = 0, sy = 0, sw = 0, sh = 0, w = 0, h = 0;
        std::vector<std::uint32_t> px;
    };
    Tinted& tinted() const { return tinted_; }
    // The memory it holds now: its pixels, SDL's texture once made, and the scaled copy.
    std::size_t bytes() const;

  private:
    void Release();

    mutable SDL_Texture* tex_ = nullptr;
    SDL_Renderer* lazyRen_ = nullptr;  // set while SDL's texture is still to be made
    int w_ = 0, h_ = 0;
    bool opaque_ = false;
    bool smooth_ = false;
    SDL_Surface* pixels_ = nullptr;
    mutable Tinted tinted_;
};

enum class GradientDir { Vertical, Horizontal };

// Radial fill: the visible part of a disc or picture, as a sector swept from an origin.
enum class RadialOrigin { Bottom, Right, Top, Left };

class Renderer {
  public:
    // Draws into an in-memory surface of w x h pixels (one pixel per logical unit), with
    // memory for up to maxRoomBelow rows of room below the canvas.
    static std::unique_ptr<Renderer> CreateHeadless(int w = kCanvasWidth, int h = kCanvasHeight,
                                                    int maxRoomBelow = 0);
    // A resizable window; accelerated when available, else software. Null on failure.
    static std::unique_ptr<Renderer> CreateWindowed(const std::string& title, int w = kCanvasWidth,
                                                    int h = kCanvasHeight, int maxRoomBelow = 0);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool headless() const { return window_ == nullptr; }
    // The canvas, which the scene draws on.
    int width() const { return logicalW_; }
    int height() const { return logicalH_; }
    // The rows below the canvas, and the output's height with them.
    int roomBelow() const { return roomBelow_; }
    int outputHeight() const { return logicalH_ + roomBelow_; }
    // False (one log line, nothing changed) when a headless renderer has no memory for it.
    bool SetRoomBelow(int rows);
    SDL_Renderer* sdl() const { return ren_; }  // the one that draws the frame in memory
    SDL_Window* window() const { return window_; }
    SDL_Renderer* screen() const { return screen_; }   // the window's (null headless)
    SDL_Surface* surface() const { return surface_; }  // the output's pixels

    void Clear(Color c);
    // Windowed: shows the frame when it differs from the one shown last (or the window asks
    // for it again); headless: nothing to do.
    void Present();
    // Windowed: the frame's changed rows put on the window's texture and the whole copied to
    // the window, to draw over (the debug overlay) before PresentComposed; false, with nothing
    // copied, when the frame is the one shown and `always` is not asked.
    bool Compose(bool always);
    void PresentComposed();
    // Frames shown, and rows put on the window's texture (for tests and the bench).
    long framesShown() const { return shown_; }
    long rowsUploaded() const { return rowsUploaded_; }

    void FillRect(const Rect& r, Color c);
    void DrawRectOutline(const Rect& r, float thickness, Color c);
    void FillRoundedRect(const Rect& r, float radius, Color c);
    void FillGradient(const Rect& r, Color from, Color to, GradientDir dir = GradientDir::Vertical);
    void FillCircle(float cx, float cy, float radius, Color c);
    // Ring between inner and outer radius, from startDeg over sweepDeg (0 = up, clockwise).
    void FillArc(float cx, float cy, float innerR, float outerR, float startDeg, float sweepDeg, Color c);
    // A textured quad; src null is the whole texture. tint multiplies colour and alpha.
    void DrawTexture(const Texture& tex, const Rect* src, const Rect& dst, Color tint = Color::White());
    void DrawTextureRotated(const Texture& tex, const Rect& dst, float angleDeg, Color tint = Color::White());
    // The picture shown as a radial fill of amount 0..1 (Image fill), swept from origin.
    void DrawTextureRadial(const Texture& tex, const Rect& dst, float amount, RadialOrigin origin,
                           bool clockwise, Color tint = Color::White());
    // Headless only: blends a w x h coverage mask (one byte a pixel) in colour c at (x, y),
    // as a white texture tinted c would be, but without SDL's slow modulated blit. False
    // (nothing drawn) with a window; draw the texture then.
    bool BlendCoverage(const std::uint8_t* mask, int w, int h, float x, float y, Color c);
    // Raw triangles (x, y, colour), for effects.
    void DrawTriangles(const std::vector<float>& xy, const std::vector<Color>& colors);

    // Clipping rectangles nest: each push intersects with the current one.
    void PushClip(const Rect& r);
    void PopClip();

    // Headless: makes the copy of a blended picture at w x h that drawing it whole at that size
    // would make first (kept on the texture), so that first drawing costs no more than the next.
    void PrepareScaled(const Texture& tex, int w, int h);
    // Does not free the surface. An opaque texture is copied without blending (faster).
    Texture CreateTexture(SDL_Surface* surface, bool opaque = false);
    // Copies the current frame to a new ARGB8888 surface of output pixels (caller frees).
    SDL_Surface* ReadPixels() const;
    bool SavePng(const std::string& path) const;
    // Stats for tests and the bench.
    long drawCalls() const { return drawCalls_; }

  private:
    Renderer() = default;
    void ApplyClip();
    // Headless: trims a scaled copy to the canvas (src and dst in place); true when none of
    // it is on the canvas.
    bool ClipScaledToCanvas(SDL_Rect& src, SDL_FRect& dst) const;
    // Headless: an opaque picture copied with a colour tint (ARGB), or untinted at its own size;
    // false when SDL must draw it.
    bool CopyOpaque(const Texture& tex, const SDL_Rect& src, const SDL_FRect& dst, std::uint32_t tint);
    // The source part of the picture at w x h as SDL scales it (the texture's filter), and
    // with a tint other than white also tinted (opaque pictures); kept on the texture while
    // the part, the size and the tint stay.
    const std::uint32_t* Scaled(const Texture& tex, const SDL_Rect& src, int w, int h, std::uint32_t tint);
    // Headless: a blended picture copied with a tint (ARGB); false when SDL must draw it.
    bool CopyBlended(const Texture& tex, const SDL_Rect& src, const SDL_FRect& dst, std::uint32_t tint);
    // Where a direct copy lands: the destination as the software renderer places it
    // (truncated), and that box clipped, [x0, x1) x [y0, y1).
    struct CopyBox {
        int dx, dy, dw, dh, x0, y0, x1, y1;
    };
    enum class DirectCopy { No, Nothing, Draw };
    // No: SDL must draw it; Nothing: no pixel to touch; Draw: fill `box` and draw.
    DirectCopy PlaceDirectCopy(const Texture& tex, const SDL_Rect& src, const SDL_FRect& dst, CopyBox& box);
    // Headless: SDL's queue flushed, true when we may draw straight into the canvas surface
    // (SDL's software paths test every pixel of a triangle's box and blend through generic
    // code).
    bool BeginDirect();
    // The current clip in whole pixels, [x0, x1) x [y0, y1), within the surface.
    void ClipBox(int& x0, int& y0, int& x1, int& y1) const;
    // Blends the colour (ARGB bytes) over the pixels [x0, x1) of row y, as SDL's blended fill
    // does; clipped to [cx0, cx1).
    void BlendSpan(int y, int x0, int x1, std::uint32_t argb, int cx0, int cx1);
    // A whole disc or ring, row by row: the pixels whose centres lie between the radii.
    void FillRingSpans(float cx, float cy, float innerR, float outerR, Color c);
    void Geometry(const std::vector<float>& xy, const std::vector<Color>& colors,
                  const std::vector<float>* uv, SDL_Texture* tex);

    // Windowed: the output's rows that differ from the copy of those last put on the window,
    // onto its texture; false when none did.
    bool Upload();
    static int WindowWatch(void* self, SDL_Event* e);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* screen_ = nullptr;
    SDL_Texture* screenTex_ = nullptr;
    std::vector<std::uint32_t> onScreen_;  // the pixels last put on the window's texture
    bool reupload_ = true;                 // the whole output goes up next (the texture is lost)
    bool reshow_ = true;                   // shown next even when unchanged (exposed, resized)
    long shown_ = 0, rowsUploaded_ = 0;
    SDL_Renderer* ren_ = nullptr;
    // Headless: SDL draws into target_, canvas and the most room; surface_ is the part of it
    // the output shows (the same pixels).
    SDL_Surface* target_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    int logicalW_ = kCanvasWidth, logicalH_ = kCanvasHeight;
    int roomBelow_ = 0, maxRoomBelow_ = 0;
    std::vector<Rect> clips_;
    long drawCalls_ = 0;
};

}  // namespace ad::gfx
