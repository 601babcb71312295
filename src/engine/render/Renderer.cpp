/*
 * Draws shapes, pictures and glyph coverage into a surface in memory and, with a window, copies
 * the finished frame to it. Shapes and pictures take one of two paths to the same pixels: loops
 * here that write the surface directly, with SDL's software placement for rectangles and pictures,
 * or SDL's software renderer for the rest. The direct paths start with BeginDirect, which flushes
 * SDL's queue so that drawing order holds, and clip through ClipBox, which mirrors the clip
 * ApplyClip gives SDL. Present compares the frame with the last one uploaded and sends the bands
 * of rows that changed. Textures may hold pixels, an SDL texture or both, and make the SDL texture
 * when a drawing call first needs it.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace ad::gfx {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

SDL_Color ToSdl(const Color& c) {
    return SDL_Color{Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

// Point at angle deg (0 = up, clockwise on a y-down canvas).
void Polar(float cx, float cy, float r, float deg, float& x, float& y) {
    // Sine goes to x and minus cosine to y, which turns the usual angle so that it starts at the
    // top: 90 degrees gives (cx + r, cy), the point to the right, and 180 gives the point below.
    float a = deg * kPi / 180.0f;
    x = cx + r * std::sin(a);
    y = cy - r * std::cos(a);
}

// The count for a full circle is 0.8 per pixel of radius, held to 12..96, and an arc takes its
// share, rounded up. Radius 50 gives 40 for a circle and 10 for a quarter; radius 5 is raised to
// 12, so a quarter has 3. The result is at least 1 because FillArc and FillRoundedRect divide by
// it.
int SegmentsFor(float radius, float sweepDeg) {
    int n =
        static_cast<int>(std::ceil(std::fabs(sweepDeg) / 360.0f * std::clamp(radius * 0.8f, 12.0f, 96.0f)));
    return std::max(n, 1);
}

// Straight alpha, not premultiplied: the blending loops multiply by alpha themselves.
std::uint32_t ToArgb(const Color& c) {
    return (std::uint32_t{Color::ToByte(c.a)} << 24) | (std::uint32_t{Color::ToByte(c.r)} << 16) |
           (std::uint32_t{Color::ToByte(c.g)} << 8) | Color::ToByte(c.b);
}

// The first pixel whose centre is at or right of x (pixel centres sit at i + 0.5).
// Pictures from this many pixels up keep a copy of their pixels when headless.
constexpr int kOwnCopyMinArea = 48 * 48;

// Used for both ends of a half-open span, so shapes that share an edge neither overlap nor leave a
// gap. From 2.0 to 5.0 gives 2 and 5, that is pixels 2, 3 and 4; a shape starting at 5.0 begins
// with pixel 5. An edge exactly on a centre, such as 2.5, includes that pixel at the start and
// excludes it at the end.
int FirstCentreAtOrAfter(float x) {
    return static_cast<int>(std::ceil(x - 0.5f));
}

}  // namespace

// Rectangles that don't meet give a width or height of zero, never a negative one, so a nested
// clip can be tested for emptiness by its size.
Rect Rect::Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(right(), o.right()), y1 = std::min(bottom(), o.bottom());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

namespace {
// SDL's own reading of the render scale quality for a new texture.
bool SmoothByHint() {
    // An unset hint means nearest, and a value that is none of the names is read as a number,
    // where zero is nearest.
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    if (!hint || SDL_strcasecmp(hint, "nearest") == 0) return false;
    if (SDL_strcasecmp(hint, "linear") == 0 || SDL_strcasecmp(hint, "best") == 0) return true;
    return SDL_atoi(hint) != 0;
}
}  // namespace

// Takes over the SDL texture, which Release destroys. The blend and scale modes are read back from
// it so that opaque() and smooth() agree with what SDL will do; a null texture gives a blended,
// unsmoothed empty one.
Texture::Texture(SDL_Texture* tex, int w, int h) : tex_(tex), w_(w), h_(h) {
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    if (tex) {
        SDL_GetTextureBlendMode(tex, &blend);
        SDL_GetTextureScaleMode(tex, &scale);
    }
    opaque_ = blend == SDL_BLENDMODE_NONE;
    smooth_ = scale != SDL_ScaleModeNearest;
}

// Takes over one reference to the surface, which must not be null and must be ARGB8888, since the
// copying loops read its rows as 32-bit pixels. No SDL texture exists yet: sdl() makes it. The
// filter is decided here while SDL reads the hint when the texture is made, so the two agree as
// long as the hint stays the same in between.
Texture::Texture(SDL_Renderer* ren, SDL_Surface* pixels, bool opaque)
    : lazyRen_(ren),
      w_(pixels->w),
      h_(pixels->h),
      opaque_(opaque),
      smooth_(SmoothByHint()),
      pixels_(pixels) {}

// Makes the SDL texture on first need, so a picture drawn purely by the direct copies never costs
// one. Null means there is nothing to draw from or that the one try failed.
SDL_Texture* Texture::sdl() const {
    if (tex_ || !lazyRen_ || !pixels_) return tex_;
    SDL_Renderer* ren = lazyRen_;
    // Cleared before the attempt, so a failure is logged once and not again with each frame that
    // draws the picture; later calls return null at once.
    const_cast<Texture*>(this)->lazyRen_ = nullptr;  // one try
    tex_ = SDL_CreateTextureFromSurface(ren, pixels_);
    if (!tex_) {
        log::Error(std::string("texture failed: ") + SDL_GetError());
        return nullptr;
    }
    // Set explicitly because SDL gives a texture made from a surface the surface's own blend mode,
    // which need not match opaque_.
    SDL_SetTextureBlendMode(tex_, opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return tex_;
}

// Drops both forms of the picture and leaves the size and the scaled copy alone; its callers
// either end the object or overwrite those fields. SDL_DestroyRenderer frees its renderer's
// textures itself, so a Texture has to go before the Renderer that made it.
void Texture::Release() {
    if (tex_) SDL_DestroyTexture(tex_);
    if (pixels_) SDL_FreeSurface(pixels_);
    tex_ = nullptr;
    pixels_ = nullptr;
}

Texture::~Texture() {
    Release();
}

Texture::Texture(Texture&& o) noexcept
    : tex_(o.tex_),
      lazyRen_(o.lazyRen_),
      w_(o.w_),
      h_(o.h_),
      opaque_(o.opaque_),
      smooth_(o.smooth_),
      pixels_(o.pixels_),
      tinted_(std::move(o.tinted_)) {
    // The source must forget what it owned, or both destructors would free it. Its lazyRen_ goes
    // too, so the picture is uploaded by its new owner.
    o.tex_ = nullptr;
    o.lazyRen_ = nullptr;
    o.pixels_ = nullptr;
}

Texture& Texture::operator=(Texture&& o) noexcept {
    // Without this test, assigning a texture to itself would release the picture and then copy the
    // dangling pointers back.
    if (this != &o) {
        Release();
        tex_ = o.tex_;
        lazyRen_ = o.lazyRen_;
        w_ = o.w_;
        h_ = o.h_;
        opaque_ = o.opaque_;
        smooth_ = o.smooth_;
        pixels_ = o.pixels_;
        tinted_ = std::move(o.tinted_);
        o.tex_ = nullptr;
        o.lazyRen_ = nullptr;
        o.pixels_ = nullptr;
    }
    return *this;
}

// Memory held now, not at creation: the sum grows when sdl() uploads or Scaled fills its copy. A
// 100 x 50 picture with its pixels counts 20000 bytes, and 40000 once it has an SDL texture too,
// which is reckoned at 4 bytes a pixel. A surface shared with its maker counts in full.
std::size_t Texture::bytes() const {
    const std::size_t whole = static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_) * 4;
    std::size_t n = tinted_.px.size() * sizeof(std::uint32_t);
    if (pixels_) n += static_cast<std::size_t>(pixels_->pitch) * static_cast<std::size_t>(pixels_->h);
    if (tex_) n += whole;
    return n;
}

// Takes over the new surface and frees the one held before; null just drops the pixels, after
// which DrawTexture goes through SDL.
void Texture::SetPixels(SDL_Surface* pixels) {
    if (pixels_) SDL_FreeSurface(pixels_);
    pixels_ = pixels;
}

std::unique_ptr<Renderer> Renderer::CreateHeadless(int w, int h, int maxRoomBelow) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->logicalW_ = w;
    r->logicalH_ = h;
    r->maxRoomBelow_ = std::max(maxRoomBelow, 0);
    // The surface is allocated with the largest room below from the start. SetRoomBelow then moves
    // the lower edge of the output without a new allocation, and ren_ can stay bound to the same
    // pixels. On any failure below, the unique_ptr runs the destructor, which tests each pointer
    // before freeing it.
    r->target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h + r->maxRoomBelow_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->target_ || !r->SetRoomBelow(0)) {
        log::Error(std::string("headless surface failed: ") + SDL_GetError());
        return nullptr;
    }
    r->ren_ = SDL_CreateSoftwareRenderer(r->target_);
    if (!r->ren_) {
        log::Error(std::string("software renderer failed: ") + SDL_GetError());
        return nullptr;
    }
    // Blending is the resting state of ren_: FillRect and untextured Geometry rely on it, and
    // Clear puts it back.
    SDL_SetRenderDrawBlendMode(r->ren_, SDL_BLENDMODE_BLEND);
    return r;
}

namespace {
// An OpenGL renderer whose driver rasterizes on the processor (Mesa's llvmpipe and softpipe,
// SwiftShader), as on a virtual display.
bool RasterizesInSoftware(SDL_Renderer* ren) {
    SDL_RendererInfo info{};
    // Six characters are compared, so the OpenGL ES drivers, whose names also begin with opengl,
    // are asked as well; other backends answer false.
    if (SDL_GetRendererInfo(ren, &info) != 0 || !info.name || SDL_strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    // glGetString answers for the current context, so this has to run right after
    // SDL_CreateRenderer has made its own current. The function is looked up at run time, which
    // spares a link to the OpenGL library; when it or its answer is missing, the renderer counts
    // as accelerated.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
        if (SDL_strstr(name, soft)) return true;
    return false;
}
}  // namespace

std::unique_ptr<Renderer> Renderer::CreateWindowed(const std::string& title, int w, int h, int maxRoomBelow) {
    // The frame is drawn in memory as headless; the window shows what changed of it.
    std::unique_ptr<Renderer> r = CreateHeadless(w, h, maxRoomBelow);
    if (!r) return nullptr;
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!r->window_) {
        log::Error(std::string("window failed: ") + SDL_GetError());
        return nullptr;
    }
    r->screen_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED);
    if (r->screen_ && RasterizesInSoftware(r->screen_)) {
        // An OpenGL that draws on the processor costs more to show a finished frame (its
        // threads woken, the frame scaled through its pipeline) than copying it to the
        // window's shared image does.
        log::Info(
            "the accelerated renderer draws in software; the window shows the frame through its own image");
        SDL_DestroyRenderer(r->screen_);
        // Has to be set before the software renderer is made. That renderer shows its image
        // through the window's surface, which SDL may otherwise put on the screen with an
        // accelerated texture, bringing back the pipeline just given up.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r->screen_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r->screen_) {
        log::Info(std::string("no accelerated renderer, using software: ") + SDL_GetError());
        r->screen_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r->screen_) {
        log::Error(std::string("renderer failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RenderSetLogicalSize(r->screen_, w, h);  // letterboxed scaling
    // The frame's own format where the renderer takes it as it is (OpenGL and software do),
    // so no conversion sits between the frame and the window; SDL converts for any other.
    // Updated from the frame's rows, not locked: a locked texture would copy them twice.
    const int rows = h + r->maxRoomBelow_;
    // Sized for the largest output, like target_, so a change of SetRoomBelow needs no new
    // texture; Compose picks the rows in use.
    r->screenTex_ =
        SDL_CreateTexture(r->screen_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, rows);
    if (!r->screenTex_) {
        log::Error(std::string("window texture failed: ") + SDL_GetError());
        return nullptr;
    }
    // The frame replaces what is on the screen, so the alpha left in its pixels has no effect on
    // the window.
    SDL_SetTextureBlendMode(r->screenTex_, SDL_BLENDMODE_NONE);
    // The copy of what screenTex_ holds, w pixels a row without padding. Upload compares against
    // it and must keep it in step with each upload.
    r->onScreen_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(rows), 0);
    // Registered last, when the window it asks about exists. The watch keeps the raw pointer, so
    // the Renderer must stay at this address until its destructor removes the watch.
    SDL_AddEventWatch(&Renderer::WindowWatch, r.get());
    return r;
}

// SDL calls this while events are being added to its queue, so it only sets flags, and the next
// Compose does the drawing. A reset of the device or its targets may have lost the texture's
// contents, so the rows must be uploaded again; a window shown, resized or uncovered just needs
// the same frame once more. SDL ignores the value a watch returns.
int Renderer::WindowWatch(void* self, SDL_Event* e) {
    auto* r = static_cast<Renderer*>(self);
    if (e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET) {
        r->reupload_ = true;
        r->reshow_ = true;
    } else if (e->type == SDL_WINDOWEVENT && e->window.windowID == SDL_GetWindowID(r->window_)) {
        switch (e->window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                r->reshow_ = true;
                break;
            default:
                break;
        }
    }
    return 1;
}

// Goes from user to used: the watch before the object it points to, the texture before its
// renderer, ren_ before the surface it draws into, and the view surface_ before target_, whose
// pixels it borrows. It also cleans up after a creation that stopped halfway, so each member may
// be null.
Renderer::~Renderer() {
    if (window_) SDL_DelEventWatch(&Renderer::WindowWatch, this);
    if (screenTex_) SDL_DestroyTexture(screenTex_);
    if (screen_) SDL_DestroyRenderer(screen_);
    if (ren_) SDL_DestroyRenderer(ren_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (target_) SDL_FreeSurface(target_);
}

// Sets how many rows under the canvas belong to the output. A canvas 720 high made with room for
// 200 can show 720 to 920 rows. Negative counts become 0, and more than the reserved room is
// refused with the output left as it was. Returning false also makes CreateHeadless fail.
bool Renderer::SetRoomBelow(int rows) {
    rows = std::max(rows, 0);
    if (rows > maxRoomBelow_) {
        log::Error("the headless output has room for " + std::to_string(maxRoomBelow_) +
                   " rows below the canvas, not " + std::to_string(rows));
        return false;
    }
    // The output's rows of the drawing surface, sharing its pixels.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(target_->pixels, logicalW_, logicalH_ + rows, 32,
                                                           target_->pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!view) {
        log::Error(std::string("headless output failed: ") + SDL_GetError());
        return false;
    }
    // The old view goes after the new one exists, so a failure above leaves a usable output.
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = view;
    roomBelow_ = rows;
    if (screen_) {
        // The window keeps its size; the letterbox fits the taller output into it.
        SDL_RenderSetLogicalSize(screen_, logicalW_, outputHeight());
        reshow_ = true;
    }
    return true;
}

// Fills the whole drawing surface, rows below the canvas included. Blending is off so that the
// colour's alpha is stored as given and not mixed with the old frame; the current clip and
// blending are put back for the calls that follow.
void Renderer::Clear(Color c) {
    SDL_Color s = ToSdl(c);
    SDL_RenderSetClipRect(ren_, nullptr);
    SDL_SetRenderDrawColor(ren_, s.r, s.g, s.b, s.a);
    SDL_SetRenderDrawBlendMode(ren_, SDL_BLENDMODE_NONE);
    SDL_RenderClear(ren_);
    SDL_SetRenderDrawBlendMode(ren_, SDL_BLENDMODE_BLEND);
    ApplyClip();
}

void Renderer::Present() {
    // A frame equal to the last one shown isn't presented again unless the window asked for it.
    if (window_ && Compose(false)) PresentComposed();
}

// Sends the changed parts of the frame to screenTex_ and tells whether there were any. The frame
// is compared row by row with onScreen_, so it finds changes however they were drawn, by SDL or
// directly.
bool Renderer::Upload() {
    // SDL may still hold drawing commands in its queue; without this they would be missing from
    // the rows compared here.
    SDL_RenderFlush(ren_);
    const int w = logicalW_, rows = outputHeight();
    const auto* px = static_cast<const std::uint8_t*>(surface_->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    // Bands of changed rows, each with the columns that changed in it; a few unchanged rows
    // between two changes join them (one upload costs more than a few rows do).
    constexpr int kJoin = 16;
    struct Band {
        int y0, y1, x0, x1;
    };
    std::vector<Band> bands;
    for (int y = 0; y < rows; ++y) {
        const auto* now =
            reinterpret_cast<const std::uint32_t*>(px + static_cast<std::ptrdiff_t>(y) * surface_->pitch);
        std::uint32_t* was = onScreen_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        int x0 = 0, x1 = w;
        // After a device reset the comparison is meaningless, so whole rows are taken. Otherwise
        // the memcmp ensures that the row differs somewhere, which is what stops the two searches
        // below within the row.
        if (!reupload_) {
            if (std::memcmp(now, was, rowBytes) == 0) continue;
            while (now[x0] == was[x0]) ++x0;
            while (now[x1 - 1] == was[x1 - 1]) --x1;
        }
        std::memcpy(was + x0, now + x0, static_cast<std::size_t>(x1 - x0) * 4);
        // y1 is one past the band's last row, so up to 15 unchanged rows are bridged: after a
        // change in row 10 (y1 = 11), one in row 26 joins the band and one in row 27 starts a new
        // one. The band's columns widen to cover both changes, and the unchanged pixels it picks
        // up are sent with the values they already had.
        if (!bands.empty() && y - bands.back().y1 < kJoin) {
            Band& b = bands.back();
            b.y1 = y + 1;
            b.x0 = std::min(b.x0, x0);
            b.x1 = std::max(b.x1, x1);
        } else {
            bands.push_back({y, y + 1, x0, x1});
        }
    }
    reupload_ = false;
    for (const Band& b : bands) {
        const SDL_Rect rect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
        SDL_UpdateTexture(screenTex_, &rect,
                          px + static_cast<std::ptrdiff_t>(b.y0) * surface_->pitch + b.x0 * 4,
                          surface_->pitch);
        rowsUploaded_ += rect.h;
    }
    return !bands.empty();
}

// Puts the frame on screen_ without showing it; false means there is nothing new and nothing was
// drawn. Upload runs before the flags are tested, so changes are taken in also when a reshow would
// be enough. The clear paints the letterbox bars black.
bool Renderer::Compose(bool always) {
    if (!window_) return false;
    const bool changed = Upload();
    if (!changed && !reshow_ && !always) return false;
    reshow_ = false;
    const SDL_Rect output{0, 0, logicalW_, outputHeight()};
    SDL_SetRenderDrawColor(screen_, 0, 0, 0, 255);
    SDL_RenderClear(screen_);
    SDL_RenderCopy(screen_, screenTex_, &output, nullptr);
    return true;
}

// Meant to follow a Compose that returned true, since SDL doesn't promise to keep the back
// buffer's contents after a present.
void Renderer::PresentComposed() {
    if (!window_) return;
    SDL_RenderPresent(screen_);
    ++shown_;
}

void Renderer::FillRect(const Rect& r, Color c) {
    if (c.a <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return;
    if (BeginDirect()) {
        // The software renderer's own placement: truncated, at least one pixel.
        const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
        // A rectangle at x = 3.7 that is 0.4 wide thus fills column 3, so thin lines don't vanish.
        // Columns are clipped in BlendSpan, rows by the loop's bounds.
        const int w = std::max(static_cast<int>(r.w), 1), h = std::max(static_cast<int>(r.h), 1);
        int cx0, cy0, cx1, cy1;
        ClipBox(cx0, cy0, cx1, cy1);
        const int y1 = std::min(y + h, cy1);
        const std::uint32_t argb = ToArgb(c);
        for (int py = std::max(y, cy0); py < y1; ++py) BlendSpan(py, x, x + w, argb, cx0, cx1);
        ++drawCalls_;
        return;
    }
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(ren_, s.r, s.g, s.b, s.a);
    SDL_FRect fr{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(ren_, &fr);
    ++drawCalls_;
}

// The sides run between the top and bottom bars, not through the corners, so in whole pixels a
// translucent colour isn't blended twice there. A 100 x 50 rectangle with t = 2 has sides 46 high;
// sides left without height are dropped by FillRect.
void Renderer::DrawRectOutline(const Rect& r, float t, Color c) {
    FillRect({r.x, r.y, r.w, t}, c);
    FillRect({r.x, r.bottom() - t, r.w, t}, c);
    FillRect({r.x, r.y + t, t, r.h - 2 * t}, c);
    FillRect({r.right() - t, r.y + t, t, r.h - 2 * t}, c);
}

// Takes separate triangles, three points each, with x and y alternating in xy. colors holds either
// one colour for all points or one per point; uv, when given, runs parallel to xy in 0..1. Vertex
// colours are multiplied into the texture, which is how DrawTextureRadial tints.
void Renderer::Geometry(const std::vector<float>& xy, const std::vector<Color>& colors,
                        const std::vector<float>* uv, SDL_Texture* tex) {
    std::size_t n = xy.size() / 2;
    if (n < 3) return;
    std::vector<SDL_Vertex> v(n);
    for (std::size_t i = 0; i < n; ++i) {
        v[i].position = SDL_FPoint{xy[2 * i], xy[2 * i + 1]};
        v[i].color = ToSdl(colors.size() == 1 ? colors[0] : colors[i]);
        v[i].tex_coord = uv ? SDL_FPoint{(*uv)[2 * i], (*uv)[2 * i + 1]} : SDL_FPoint{0.0f, 0.0f};
    }
    SDL_RenderGeometry(ren_, tex, v.data(), static_cast<int>(n), nullptr, 0);
    ++drawCalls_;
}

void Renderer::DrawTriangles(const std::vector<float>& xy, const std::vector<Color>& colors) {
    Geometry(xy, colors, nullptr, nullptr);
}

void Renderer::FillGradient(const Rect& r, Color from, Color to, GradientDir dir) {
    if (r.w <= 0.0f || r.h <= 0.0f) return;
    // Two triangles: top left, top right, bottom right, then top left, bottom right, bottom left.
    // The colours below are listed in the same order, and SDL blends them between the points.
    std::vector<float> xy = {r.x, r.y, r.right(), r.y,        r.right(), r.bottom(),
                             r.x, r.y, r.right(), r.bottom(), r.x,       r.bottom()};
    Color tl = from, tr = dir == GradientDir::Vertical ? from : to;
    Color br = to, bl = dir == GradientDir::Vertical ? to : from;
    Geometry(xy, {tl, tr, br, tl, br, bl}, nullptr, nullptr);
}

void Renderer::FillRoundedRect(const Rect& r, float radius, Color c) {
    if (c.a <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return;
    // Held to half the shorter side, so a large radius gives a pill and the corner circles never
    // cross.
    radius = std::min({radius, r.w / 2, r.h / 2});
    if (radius < 0.5f) {
        FillRect(r, c);
        return;
    }
    if (BeginDirect()) {
        // Row by row: the straight middle rows span the whole width, the corner rows end
        // on the corner circles.
        int cx0, cy0, cx1, cy1;
        ClipBox(cx0, cy0, cx1, cy1);
        const std::uint32_t argb = ToArgb(c);
        const float top = r.y + radius, bottom = r.bottom() - radius;
        const int py1 = std::min(FirstCentreAtOrAfter(r.bottom()), cy1);
        for (int py = std::max(FirstCentreAtOrAfter(r.y), cy0); py < py1; ++py) {
            const float yc = static_cast<float>(py) + 0.5f;
            float inset = 0.0f;
            if (yc < top || yc > bottom) {
                const float dy = yc < top ? top - yc : yc - bottom;
                // How far the corner circle stands back from the side at this row's centre. With
                // radius 8, the first row of a rectangle at y = 0 has dy = 7.5 and an inset of 8 -
                // sqrt(64 - 56.25), about 5.2, so at x = 0 the span starts with pixel 5. The max
                // keeps rounding from putting a negative number under the root.
                inset = radius - std::sqrt(std::max(0.0f, radius * radius - dy * dy));
            }
            BlendSpan(py, FirstCentreAtOrAfter(r.x + inset), FirstCentreAtOrAfter(r.right() - inset), argb,
                      cx0, cx1);
        }
        ++drawCalls_;
        return;
    }
    // Perimeter points, corner by corner, then a fan from the centre.
    int seg = std::max(2, SegmentsFor(radius, 90.0f));
    std::vector<float> ring;
    // Corner centres clockwise from the top right, matching Polar's angles: corner k covers 90k to
    // 90k + 90 degrees. The straight sides come from joining one corner's last point to the next
    // one's first, with the modulo below closing the ring.
    const float cx[4] = {r.right() - radius, r.right() - radius, r.x + radius, r.x + radius};
    const float cy[4] = {r.y + radius, r.bottom() - radius, r.bottom() - radius, r.y + radius};
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i <= seg; ++i) {
            float x, y;
            Polar(cx[k], cy[k], radius,
                  90.0f * static_cast<float>(k) + 90.0f * static_cast<float>(i) / static_cast<float>(seg), x,
                  y);
            ring.push_back(x);
            ring.push_back(y);
        }
    }
    float mx = r.x + r.w / 2, my = r.y + r.h / 2;
    std::vector<float> xy;
    std::size_t m = ring.size() / 2;
    for (std::size_t i = 0; i < m; ++i) {
        std::size_t j = (i + 1) % m;
        xy.insert(xy.end(), {mx, my, ring[2 * i], ring[2 * i + 1], ring[2 * j], ring[2 * j + 1]});
    }
    Geometry(xy, {c}, nullptr, nullptr);
}

void Renderer::FillCircle(float cx, float cy, float radius, Color c) {
    FillArc(cx, cy, 0.0f, radius, 0.0f, 360.0f, c);
}

void Renderer::FillArc(float cx, float cy, float innerR, float outerR, float startDeg, float sweepDeg,
                       Color c) {
    if (c.a <= 0.0f || outerR <= 0.0f || sweepDeg == 0.0f) return;
    // A full turn needs no angles and is filled by rows, which leaves no seams between triangles.
    // Partial sweeps, and a surface that can't be written directly, use the segments below; a
    // negative sweep runs anticlockwise.
    if (std::fabs(sweepDeg) >= 360.0f && BeginDirect()) {
        FillRingSpans(cx, cy, innerR, outerR, c);
        return;
    }
    int seg = SegmentsFor(outerR, sweepDeg);
    std::vector<float> xy;
    // Twelve floats are the two triangles of one ring segment; a pie slice without a hole uses
    // six.
    xy.reserve(static_cast<std::size_t>(seg) * 12);
    for (int i = 0; i < seg; ++i) {
        float a0 = startDeg + sweepDeg * static_cast<float>(i) / static_cast<float>(seg);
        float a1 = startDeg + sweepDeg * static_cast<float>(i + 1) / static_cast<float>(seg);
        float ox0, oy0, ox1, oy1;
        Polar(cx, cy, outerR, a0, ox0, oy0);
        Polar(cx, cy, outerR, a1, ox1, oy1);
        if (innerR <= 0.0f) {
            xy.insert(xy.end(), {cx, cy, ox0, oy0, ox1, oy1});
        } else {
            float ix0, iy0, ix1, iy1;
            Polar(cx, cy, innerR, a0, ix0, iy0);
            Polar(cx, cy, innerR, a1, ix1, iy1);
            xy.insert(xy.end(), {ix0, iy0, ox0, oy0, ox1, oy1, ix0, iy0, ox1, oy1, ix1, iy1});
        }
    }
    Geometry(xy, {c}, nullptr, nullptr);
}

// Tries the direct copies first when the texture has pixels, then hands the picture to SDL. src is
// in source pixels and truncated to whole ones; null means the whole picture. An opaque picture
// under a translucent tint skips CopyOpaque, which can't blend.
void Renderer::DrawTexture(const Texture& tex, const Rect* src, const Rect& dst, Color tint) {
    if (!tex || tint.a <= 0.0f || dst.w <= 0.0f || dst.h <= 0.0f) return;
    SDL_Color s = ToSdl(tint);
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    SDL_Rect sr = src ? SDL_Rect{static_cast<int>(src->x), static_cast<int>(src->y), static_cast<int>(src->w),
                                 static_cast<int>(src->h)}
                      : SDL_Rect{0, 0, tex.width(), tex.height()};
    if (tex.pixels()) {
        // SDL copies tinted and blended pictures slowly.
        if (tex.opaque() && s.a == 255 && CopyOpaque(tex, sr, d, ToArgb(tint))) return;
        if (!tex.opaque() && CopyBlended(tex, sr, d, ToArgb(tint))) return;
    }
    // May shrink sr and d in place to the visible part; true means that nothing of the picture is
    // on the canvas.
    if (surface_ && ClipScaledToCanvas(sr, d)) return;
    SDL_Texture* t = tex.sdl();
    SDL_SetTextureColorMod(t, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(t, s.a);
    SDL_RenderCopyF(ren_, t, &sr, &d);
    ++drawCalls_;
}

// Returns the source part at w x h pixels, tinted, from a single copy kept in the texture. Drawing
// the same picture alternately at two sizes or tints therefore rebuilds it each time. The pointer
// holds until the next call for that texture asks for something else. w and h must be positive,
// and src must lie within the picture, as the callers check.
const std::uint32_t* Renderer::Scaled(const Texture& tex, const SDL_Rect& src, int w, int h,
                                      std::uint32_t tint) {
    Texture::Tinted& t = tex.tinted();
    if (!t.px.empty() && t.tint == tint && t.sx == src.x && t.sy == src.y && t.sw == src.w && t.sh == src.h &&
        t.w == w && t.h == h)
        return t.px.data();
    SDL_Surface* from = tex.pixels();
    // The old buffer is moved into the new record, so a rebuild reuses its memory when it is large
    // enough.
    t = Texture::Tinted{tint, src.x, src.y, src.w, src.h, w, h, std::move(t.px)};
    t.px.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // The texture's filter: SDL stretches a linear one into a scratch surface before the copy.
    bool stretched = false;
    if (tex.smooth() && (w != src.w || h != src.h)) {
        // The surface merely wraps t.px, so freeing it leaves the pixels. If it can't be made or
        // the stretch fails, the nearest sampling below fills the copy instead.
        if (SDL_Surface* to =
                SDL_CreateRGBSurfaceWithFormatFrom(t.px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888)) {
            SDL_Rect part = src;
            stretched = SDL_SoftStretchLinear(from, &part, to, nullptr) == 0;
            SDL_FreeSurface(to);
        }
    }
    if (!stretched) {
        // Nearest: a destination pixel's centre mapped back, in 16.16 steps.
        const std::int64_t stepX = (static_cast<std::int64_t>(src.w) << 16) / w;
        const std::int64_t stepY = (static_cast<std::int64_t>(src.h) << 16) / h;
        for (int ty = 0; ty < h; ++ty) {
            const int sy = src.y + static_cast<int>((ty * stepY + stepY / 2) >> 16);
            const auto* in =
                reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(from->pixels) +
                                                       static_cast<std::ptrdiff_t>(sy) * from->pitch) +
                src.x;
            std::uint32_t* out = t.px.data() + static_cast<std::size_t>(ty) * static_cast<std::size_t>(w);
            std::int64_t fx = stepX / 2;
            for (int tx = 0; tx < w; ++tx, fx += stepX) out[tx] = in[fx >> 16];
        }
    }
    // White leaves the pixels alone, alpha included, which CopyBlended depends on: it asks for a
    // white copy and tints while blending. Any other tint makes the copy opaque, so it suits
    // CopyOpaque alone.
    if (tint != 0xFFFFFFFFu) {
        // Each channel times the tint's over 255, as SDL's modulated copy does (a table per
        // channel); alpha opaque.
        std::uint32_t lut[3][256];
        for (std::uint32_t v = 0; v < 256; ++v) {
            lut[0][v] = (v * ((tint >> 16) & 0xFF) / 255) << 16;
            lut[1][v] = (v * ((tint >> 8) & 0xFF) / 255) << 8;
            lut[2][v] = v * (tint & 0xFF) / 255;
        }
        for (std::uint32_t& p : t.px)
            p = 0xFF000000u | lut[0][(p >> 16) & 0xFF] | lut[1][(p >> 8) & 0xFF] | lut[2][p & 0xFF];
    }
    return t.px.data();
}

// Fills the scaled copy ahead of drawing, so the first frame that shows the picture doesn't pay
// for it. It helps when the drawing later uses the whole picture and the same truncated size,
// since those are the key in Scaled. Opaque pictures are passed over because CopyOpaque leaves
// their untinted scaling to SDL.
void Renderer::PrepareScaled(const Texture& tex, int w, int h) {
    if (!surface_ || !tex || !tex.pixels() || w <= 0 || h <= 0 || (w == tex.width() && h == tex.height()))
        return;
    if (!tex.opaque()) Scaled(tex, SDL_Rect{0, 0, tex.width(), tex.height()}, w, h, 0xFFFFFFFFu);
}

// Decides for both direct copies. No sends the caller back to SDL, Nothing means that the picture
// is dealt with though no pixel is touched, and Draw comes with the clipped box, whose x1 and y1
// are exclusive. The loops index the source without checks, so a src reaching outside the picture
// is refused here.
Renderer::DirectCopy Renderer::PlaceDirectCopy(const Texture& tex, const SDL_Rect& src, const SDL_FRect& dst,
                                               CopyBox& b) {
    SDL_Surface* from = tex.pixels();
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > from->w ||
        src.y + src.h > from->h)
        return DirectCopy::No;
    if (!BeginDirect()) return DirectCopy::No;
    // The software renderer's placement (truncated), clipped.
    b.dx = static_cast<int>(dst.x);
    b.dy = static_cast<int>(dst.y);
    b.dw = static_cast<int>(dst.w);
    b.dh = static_cast<int>(dst.h);
    // Unlike FillRect, a size below one pixel draws nothing: 0.6 truncates to 0. This also keeps
    // Scaled from dividing by zero.
    if (b.dw <= 0 || b.dh <= 0) return DirectCopy::Nothing;
    int cx0, cy0, cx1, cy1;
    ClipBox(cx0, cy0, cx1, cy1);
    b.x0 = std::max(b.dx, cx0);
    b.y0 = std::max(b.dy, cy0);
    b.x1 = std::min(b.dx + b.dw, cx1);
    b.y1 = std::min(b.dy + b.dh, cy1);
    ++drawCalls_;
    return (b.x0 >= b.x1 || b.y0 >= b.y1) ? DirectCopy::Nothing : DirectCopy::Draw;
}

// Returns false when SDL has to draw the picture, true when it is done, even if all of it was
// clipped away.
bool Renderer::CopyBlended(const Texture& tex, const SDL_Rect& src, const SDL_FRect& dst,
                           std::uint32_t tint) {
    CopyBox box{};
    switch (PlaceDirectCopy(tex, src, dst, box)) {
        case DirectCopy::No:
            return false;
        case DirectCopy::Nothing:
            return true;
        case DirectCopy::Draw:
            break;
    }
    const auto [dx, dy, dw, dh, x0, y0, x1, y1] = box;
    // SDL's blended copy: the source tinted, then premultiplied by its alpha, then
    // dst = src + dst * (255 - a) / 255 per channel, alpha as a + dstA * (255 - a) / 255; the
    // tint through tables, the blend two channels at a time in 16-bit lanes (alpha-green,
    // red-blue), floor(v / 255) as (v + 1 + (v >> 8)) >> 8.
    const std::uint32_t ma = tint >> 24;
    const bool tinted = (tint & 0x00FFFFFFu) != 0x00FFFFFFu;
    std::uint32_t lut[4][256];
    for (std::uint32_t v = 0; tinted && v < 256; ++v) {
        lut[0][v] = (v * ((tint >> 16) & 0xFF) / 255) << 16;
        lut[1][v] = (v * ((tint >> 8) & 0xFF) / 255) << 8;
        lut[2][v] = v * (tint & 0xFF) / 255;
    }
    for (std::uint32_t v = 0; ma != 255 && v < 256; ++v) lut[3][v] = v * ma / 255;
    // Divides two lanes at once, each rounded down. A lane holds at most 255 * 255 = 65025, and
    // with 1 and 254 added it reaches 65280, so nothing carries into its neighbour. For example,
    // 200 * 128 = 25600 gives 100.
    auto div255 = [](std::uint32_t x) {
        return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    // At its own size straight from its pixels, else from its copy scaled as SDL scales it.
    SDL_Surface* from = tex.pixels();
    const bool native = dw == src.w && dh == src.h;
    const std::uint32_t* base = native ? nullptr : Scaled(tex, src, dw, dh, 0xFFFFFFFFu);
    for (int py = y0; py < y1; ++py) {
        const std::uint32_t* in =
            native ? reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(from->pixels) +
                                                            static_cast<std::ptrdiff_t>(src.y + py - dy) *
                                                                from->pitch) +
                         src.x
                   : base + static_cast<std::size_t>(py - dy) * static_cast<std::size_t>(dw);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                                     static_cast<std::ptrdiff_t>(py) * surface_->pitch);
        for (int px = x0; px < x1; ++px) {
            std::uint32_t p = in[px - dx];
            // The pixel's alpha times the tint's. Zero leaves the destination alone and 255
            // replaces it, which spares the blend for the bulk of a picture with clear and solid
            // areas.
            const std::uint32_t a = ma == 255 ? p >> 24 : lut[3][p >> 24];
            if (a == 0) continue;
            if (tinted) p = lut[0][(p >> 16) & 0xFF] | lut[1][(p >> 8) & 0xFF] | lut[2][p & 0xFF];
            if (a == 255) {
                out[px] = 0xFF000000u | p;
                continue;
            }
            const std::uint32_t ia = 255 - a, d = out[px];
            // Source and destination are rounded down separately, as SDL does: 200 at alpha 128
            // over 100 gives 100 + 49 = 149. The two parts can't exceed a and 255 - a, so their
            // sum fits in a byte. The 0x00FF0000 stands for a source alpha of 255, which makes the
            // resulting alpha a + dstA * (255 - a) / 255.
            const std::uint32_t ag =
                div255((0x00FF0000u | ((p >> 8) & 0xFFu)) * a) + div255(((d >> 8) & 0x00FF00FFu) * ia);
            const std::uint32_t rb = div255((p & 0x00FF00FFu) * a) + div255((d & 0x00FF00FFu) * ia);
            out[px] = (ag << 8) | rb;
        }
    }
    return true;
}

// Replaces pixels without blending, so the caller must have checked that the tint's alpha is 255.
// False leaves the picture to SDL.
bool Renderer::CopyOpaque(const Texture& tex, const SDL_Rect& src, const SDL_FRect& dst, std::uint32_t tint) {
    // Untinted, SDL scales as fast as we would: only a picture at its own size is copied here.
    const bool white = (tint & 0x00FFFFFFu) == 0x00FFFFFFu;
    if (white && (static_cast<int>(dst.w) != src.w || static_cast<int>(dst.h) != src.h)) return false;
    CopyBox box{};
    switch (PlaceDirectCopy(tex, src, dst, box)) {
        case DirectCopy::No:
            return false;
        case DirectCopy::Nothing:
            return true;
        case DirectCopy::Draw:
            break;
    }
    const auto [dx, dy, dw, dh, x0, y0, x1, y1] = box;
    // Row by row, as SDL's blit: untinted straight from its pixels, else from its tinted copy.
    const SDL_Surface* from = tex.pixels();
    const std::uint32_t* tinted = white ? nullptr : Scaled(tex, src, dw, dh, tint);
    for (int py = y0; py < y1; ++py) {
        const std::uint32_t* in =
            white ? reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(from->pixels) +
                                                           static_cast<std::ptrdiff_t>(src.y + py - dy) *
                                                               from->pitch) +
                        src.x
                  : tinted + static_cast<std::size_t>(py - dy) * static_cast<std::size_t>(dw);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                                     static_cast<std::ptrdiff_t>(py) * surface_->pitch);
        std::copy(in + (x0 - dx), in + (x1 - dx), out + x0);
    }
    return true;
}

// True means nothing is visible and the caller can stop. False means draw, with src and dst either
// untouched or both cut to the canvas.
bool Renderer::ClipScaledToCanvas(SDL_Rect& src, SDL_FRect& dst) const {
    // The software renderer's placement: truncated.
    const int dx = static_cast<int>(dst.x), dy = static_cast<int>(dst.y);
    const int dw = static_cast<int>(dst.w), dh = static_cast<int>(dst.h);
    if (dw <= 0 || dh <= 0 || src.w <= 0 || src.h <= 0) return false;
    if (dw == src.w && dh == src.h) return false;  // a plain blit clips itself
    if (dx >= 0 && dy >= 0 && dx + dw <= surface_->w && dy + dh <= surface_->h) return false;
    // A scaled picture reaching past the canvas: SDL would scale all of it into a new surface
    // every time. Keep the part on the canvas and the source pixels that land there.
    const int x0 = std::max(dx, 0), y0 = std::max(dy, 0);
    const int x1 = std::min(dx + dw, surface_->w), y1 = std::min(dy + dh, surface_->h);
    if (x0 >= x1 || y0 >= y1) return true;  // nothing on the canvas
    // Source pixels per destination pixel. A source 100 wide drawn 200 wide at x = -50 shows
    // destination columns 50 to 200, so source columns 25 to 100 are stretched over 150 pixels, at
    // the same scale as before. Rounding to whole source pixels can shift the picture slightly.
    const double kx = static_cast<double>(src.w) / dw, ky = static_cast<double>(src.h) / dh;
    const int sx0 = static_cast<int>(std::lround((x0 - dx) * kx)),
              sx1 = static_cast<int>(std::lround((x1 - dx) * kx));
    const int sy0 = static_cast<int>(std::lround((y0 - dy) * ky)),
              sy1 = static_cast<int>(std::lround((y1 - dy) * ky));
    // The visible strip is thinner than half a source pixel or so; the rectangles stay whole and
    // SDL clips them.
    if (sx1 <= sx0 || sy1 <= sy0) return false;
    src = SDL_Rect{src.x + sx0, src.y + sy0, sx1 - sx0, sy1 - sy0};
    dst = SDL_FRect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                    static_cast<float>(y1 - y0)};
    return false;
}

// Blends one colour through a mask of w x h bytes, rows packed without padding. False means that
// nothing was drawn and the caller has to use another way; a blank or fully clipped mask returns
// true.
bool Renderer::BlendCoverage(const std::uint8_t* mask, int w, int h, float x, float y, Color c) {
    if (!BeginDirect()) return false;
    if (c.a <= 0.0f || w <= 0 || h <= 0) return true;
    // Integer placement and clipping as the software renderer does them.
    int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    int cx0, cy0, cx1, cy1;
    ClipBox(cx0, cy0, cx1, cy1);
    // Mask columns and rows that land inside the clip. A mask placed at x0 = -3 starts at its
    // column 3.
    const int sx0 = std::max(0, cx0 - x0), sy0 = std::max(0, cy0 - y0);
    const int sx1 = std::min(w, cx1 - x0), sy1 = std::min(h, cy1 - y0);
    if (sx0 >= sx1 || sy0 >= sy1) return true;
    const std::uint32_t ca = Color::ToByte(c.a);
    // The colour as two 16-bit lanes each (alpha-green, red-blue), alpha as 255: then every
    // channel, alpha included, is (src * a + dst * (255 - a) + 127) / 255, done two at a time.
    const std::uint32_t src = 0xFF000000u | (ToArgb(c) & 0x00FFFFFFu);
    const std::uint32_t srcAG = (src >> 8) & 0x00FF00FFu, srcRB = src & 0x00FF00FFu;
    // Rounds to nearest, and the caller adds both products before dividing once: 200 at alpha 128
    // over 100 is 38300 / 255, or 150, where the truncating copies give 149. A lane's sum stays at
    // or below 65025, so the added 128 and carry term still fit in 16 bits.
    auto div255 = [](std::uint32_t x) {
        x += 0x00800080u;
        return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    ++drawCalls_;
    for (int sy = sy0; sy < sy1; ++sy) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                                     (y0 + sy) * surface_->pitch) +
                    x0;
        const std::uint8_t* m = mask + sy * w;
        for (int sx = sx0; sx < sx1; ++sx) {
            const std::uint32_t cov = m[sx];
            if (cov == 0) continue;
            const std::uint32_t a = (cov * ca + 127) / 255;
            if (a == 255) {
                row[sx] = src;
                continue;
            }
            const std::uint32_t ia = 255 - a, d = row[sx];
            const std::uint32_t ag = div255(srcAG * a + ((d >> 8) & 0x00FF00FFu) * ia);
            const std::uint32_t rb = div255(srcRB * a + (d & 0x00FF00FFu) * ia);
            row[sx] = (ag << 8) | rb;
        }
    }
    return true;
}

// Goes through SDL in every case, so a picture that had just its pixels gets its SDL texture here.
// The angle is clockwise, about the centre of dst.
void Renderer::DrawTextureRotated(const Texture& tex, const Rect& dst, float angleDeg, Color tint) {
    if (!tex || tint.a <= 0.0f) return;
    SDL_Color s = ToSdl(tint);
    SDL_SetTextureColorMod(tex.sdl(), s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(tex.sdl(), s.a);
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderCopyExF(ren_, tex.sdl(), nullptr, &d, angleDeg, nullptr, SDL_FLIP_NONE);
    ++drawCalls_;
}

// Shows a share of the picture as a wedge that opens from one side, as a fan of triangles from the
// centre to the edge of dst. An amount of 1 or more is a plain DrawTexture.
void Renderer::DrawTextureRadial(const Texture& tex, const Rect& dst, float amount, RadialOrigin origin,
                                 bool clockwise, Color tint) {
    if (!tex || amount <= 0.0f || tint.a <= 0.0f) return;
    if (amount >= 1.0f) {
        DrawTexture(tex, nullptr, dst, tint);
        return;
    }
    const float start = origin == RadialOrigin::Top      ? 0.0f
                        : origin == RadialOrigin::Right  ? 90.0f
                        : origin == RadialOrigin::Bottom ? 180.0f
                                                         : 270.0f;
    const float sweep = 360.0f * amount * (clockwise ? 1.0f : -1.0f);
    const float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
    // Angles of the sweep, with the rectangle's corners inserted so the edge stays straight.
    std::vector<float> angles;
    int steps = std::max(4, static_cast<int>(std::ceil(std::fabs(sweep) / 10.0f)));
    for (int i = 0; i <= steps; ++i)
        angles.push_back(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
    // The angle from straight up to the top right corner, 45 degrees for a square; the other three
    // follow by symmetry. The sweep may run from -360 to 630 degrees, so each corner is also tried
    // a turn earlier and a turn later. Without the corners, a triangle spanning one would cut it
    // off.
    float cornerA = std::atan2(dst.w / 2, dst.h / 2) * 180.0f / kPi;
    for (float c : {cornerA, 180.0f - cornerA, 180.0f + cornerA, 360.0f - cornerA}) {
        for (float k : {-360.0f, 0.0f, 360.0f}) {
            float a = c + k;
            float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
            if (a > lo && a < hi) angles.push_back(a);
        }
    }
    // The corners were appended at the end; sorting along the sweep makes neighbours in the list
    // neighbours on the edge, so the wedges join without overlapping.
    if (clockwise)
        std::sort(angles.begin(), angles.end());
    else
        std::sort(angles.begin(), angles.end(), std::greater<float>());
    auto edge = [&](float deg, float& x, float& y) {
        float a = deg * kPi / 180.0f;
        float dx = std::sin(a), dy = -std::cos(a);
        float tx = std::fabs(dx) > 1e-6f ? (dst.w / 2) / std::fabs(dx) : 1e9f;
        float ty = std::fabs(dy) > 1e-6f ? (dst.h / 2) / std::fabs(dy) : 1e9f;
        float t = std::min(tx, ty);
        x = cx + dx * t;
        y = cy + dy * t;
    };
    std::vector<float> xy, uv;
    auto push = [&](float x, float y) {
        xy.push_back(x);
        xy.push_back(y);
        // Texture coordinates follow from the position within dst, so the picture stays in place
        // and is uncovered, not bent with the wedge.
        uv.push_back((x - dst.x) / dst.w);
        uv.push_back((y - dst.y) / dst.h);
    };
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        float x0, y0, x1, y1;
        edge(angles[i], x0, y0);
        edge(angles[i + 1], x1, y1);
        push(cx, cy);
        push(x0, y0);
        push(x1, y1);
    }
    Geometry(xy, {tint}, &uv, tex.sdl());
}

// Call before touching surface_->pixels, and return to SDL when it is false. The flush keeps the
// order: a queued SDL command carried out later would paint over pixels written here.
bool Renderer::BeginDirect() {
    if (!surface_ || surface_->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    SDL_RenderFlush(ren_);  // what SDL still holds goes first
    return true;
}

// The half-open box of pixels that may be written, within the output and the current clip. It may
// come out empty, with x1 <= x0 or y1 <= y0, which callers must allow for. The rounding has to
// stay the same as in ApplyClip, or shapes drawn directly and by SDL would be cut at different
// edges.
void Renderer::ClipBox(int& x0, int& y0, int& x1, int& y1) const {
    x0 = 0;
    y0 = 0;
    x1 = surface_->w;
    y1 = surface_->h;
    if (clips_.empty()) return;
    // As ApplyClip hands it to SDL.
    const Rect& k = clips_.back();
    const int kx = static_cast<int>(std::floor(k.x)), ky = static_cast<int>(std::floor(k.y));
    const int kw = static_cast<int>(std::ceil(k.w)), kh = static_cast<int>(std::ceil(k.h));
    if (kw <= 0 || kh <= 0) {
        x1 = x0;
        y1 = y0;
        return;
    }
    x0 = std::max(x0, kx);
    y0 = std::max(y0, ky);
    x1 = std::min(x1, kx + kw);
    y1 = std::min(y1, ky + kh);
}

// Blends one row from x0 up to but not including x1, clipped to cx0 and cx1. The row itself isn't
// checked: y must already lie within ClipBox, and BeginDirect must have succeeded.
void Renderer::BlendSpan(int y, int x0, int x1, std::uint32_t argb, int cx0, int cx1) {
    x0 = std::max(x0, cx0);
    x1 = std::min(x1, cx1);
    if (x0 >= x1) return;
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * surface_->pitch);
    const std::uint32_t a = argb >> 24;
    if (a == 255) {
        std::fill(row + x0, row + x1, argb);
        return;
    }
    // SDL's blended fill: the colour premultiplied, the destination scaled by 255 - a, both
    // truncated (floor(v / 255) as (v + 1 + (v >> 8)) >> 8). Byte by byte in 16 bits, so the
    // compiler can do many pixels at once; a pixel's bytes are blue, green, red, alpha (little-endian).
    const std::uint16_t inva = static_cast<std::uint16_t>(255 - a);
    // The colour's share is the same for the whole span, so it is worked out once. White at alpha
    // 64 adds 64; over white, the scaled destination is 191 and the sum 255. The shares are at
    // most a and 255 - a, so the bytes don't wrap.
    const std::uint8_t addB = static_cast<std::uint8_t>((argb & 0xFF) * a / 255);
    const std::uint8_t addG = static_cast<std::uint8_t>(((argb >> 8) & 0xFF) * a / 255);
    const std::uint8_t addR = static_cast<std::uint8_t>(((argb >> 16) & 0xFF) * a / 255);
    const std::uint8_t addA = static_cast<std::uint8_t>(a);
    auto scale = [inva](std::uint8_t v) {
        const std::uint16_t x = static_cast<std::uint16_t>(v * inva);
        return static_cast<std::uint8_t>((x + 1 + (x >> 8)) >> 8);
    };
    auto* bytes = reinterpret_cast<std::uint8_t*>(row + x0);
    for (int n = x1 - x0, k = 0; k < n; ++k) {
        std::uint8_t* p = bytes + 4 * k;
        p[0] = static_cast<std::uint8_t>(scale(p[0]) + addB);
        p[1] = static_cast<std::uint8_t>(scale(p[1]) + addG);
        p[2] = static_cast<std::uint8_t>(scale(p[2]) + addR);
        p[3] = static_cast<std::uint8_t>(scale(p[3]) + addA);
    }
}

// Fills a disc or ring row by row; FillArc has called BeginDirect before it.
void Renderer::FillRingSpans(float cx, float cy, float innerR, float outerR, Color c) {
    int cx0, cy0, cx1, cy1;
    ClipBox(cx0, cy0, cx1, cy1);
    const std::uint32_t argb = ToArgb(c);
    // Without a hole the inner square is -1, which each row's dy2 exceeds, so the row is filled in
    // one span.
    const float ro2 = outerR * outerR, ri2 = innerR > 0.0f ? innerR * innerR : -1.0f;
    const int py1 = std::min(FirstCentreAtOrAfter(cy + outerR), cy1);
    for (int py = std::max(FirstCentreAtOrAfter(cy - outerR), cy0); py < py1; ++py) {
        const float dy = static_cast<float>(py) + 0.5f - cy;
        const float dy2 = dy * dy;
        if (dy2 >= ro2) continue;
        const float ox = std::sqrt(ro2 - dy2);
        const int l = FirstCentreAtOrAfter(cx - ox), rr = FirstCentreAtOrAfter(cx + ox);
        if (dy2 >= ri2) {
            BlendSpan(py, l, rr, argb, cx0, cx1);
            continue;
        }
        // Through the hole: the two sides of the ring.
        const float ix = std::sqrt(ri2 - dy2);
        // For a centre at (10, 10) with radii 3 and 5, row 10 gets pixels 5 and 6 on the left and
        // 13 and 14 on the right. The two spans don't meet, so a translucent ring is blended once
        // per pixel.
        BlendSpan(py, l, FirstCentreAtOrAfter(cx - ix), argb, cx0, cx1);
        BlendSpan(py, FirstCentreAtOrAfter(cx + ix), rr, argb, cx0, cx1);
    }
    ++drawCalls_;
}

// The stack holds intersections, so an inner clip can't reach outside the outer one, and popping
// brings back the outer clip without working it out again. Each push needs its pop; a pop on an
// empty stack leaves the canvas unclipped.
void Renderer::PushClip(const Rect& r) {
    clips_.push_back(clips_.empty() ? r : clips_.back().Intersect(r));
    ApplyClip();
}

void Renderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

// Hands the top of the stack to SDL, which keeps its own clip. It must run after each change of
// clips_; the direct paths read the stack themselves through ClipBox.
void Renderer::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(ren_, nullptr);
        return;
    }
    const Rect& c = clips_.back();
    SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
               static_cast<int>(std::ceil(c.w)), static_cast<int>(std::ceil(c.h))};
    if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-10, -10, 1, 1};  // an empty clip draws nothing
    SDL_RenderSetClipRect(ren_, &r);
}

// The caller keeps its own reference to the surface and still frees it. An empty Texture comes
// back for a null surface or a failure.
Texture Renderer::CreateTexture(SDL_Surface* surface, bool opaque) {
    if (!surface) return {};
    // Headless: pictures keep their pixels for the renderer's own copies, and SDL's texture
    // waits until SDL draws one; small ones (letters, drawn from their coverage) are left to SDL.
    if (surface_ && (opaque || surface->w * surface->h >= kOwnCopyMinArea)) {
        // A picture already in the copies' format is shared, not copied: every caller lets go
        // of its surface right after (a full-screen backdrop is 2 MB on the first frame).
        SDL_Surface* pixels = nullptr;
        // An RLE surface holds its pixels encoded, so its rows can't be read directly and it is
        // converted instead. A shared surface must not be changed by its maker afterwards, as that
        // would change the picture.
        if (surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !(surface->flags & SDL_RLEACCEL)) {
            // SDL_FreeSurface lowers this count and frees the surface when it reaches zero, so the
            // caller's free and the texture's Release each undo one reference.
            ++surface->refcount;
            pixels = surface;
        } else {
            pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        }
        if (pixels) return Texture(ren_, pixels, opaque);
        log::Error(std::string("texture failed: ") + SDL_GetError());
        return {};
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(ren_, surface);
    if (!t) {
        log::Error(std::string("texture failed: ") + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return Texture(t, surface->w, surface->h);
}

// Returns a new surface with the output's rows, room below included, for the caller to free; null
// on failure. The flush brings in what SDL still has queued.
SDL_Surface* Renderer::ReadPixels() const {
    SDL_RenderFlush(ren_);
    return SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
}

bool Renderer::SavePng(const std::string& path) const {
    SDL_Surface* s = ReadPixels();
    if (!s) {
        log::Error("screenshot failed: " + path);
        return false;
    }
    // The file's close is checked too: a full disk shows only when the buffered bytes go out.
    SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
    // The 0 tells SDL_image to leave the stream open, so that the close below is made here and its
    // result can be seen. A file that couldn't be opened counts as a failed write.
    int rc = out ? IMG_SavePNG_RW(s, out, 0) : -1;
    if (out && SDL_RWclose(out) != 0) rc = -1;
    SDL_FreeSurface(s);
    if (rc != 0) {
        log::Error("screenshot not written: " + path + " (" + IMG_GetError() + ")");
        return false;
    }
    return true;
}

}  // namespace ad::gfx
