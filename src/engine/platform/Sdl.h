#pragma once
// SDL, SDL_ttf and SDL_image start-up, shared by the window, the headless renderer and
// the tests. Counted: the libraries stay up while any SdlSession lives.
namespace ad::platform {

// SDL_ttf alone, up before SDL itself: a start-up opens its fonts on a worker while SDL and
// the renderer start. SDL_ttf counts its users, so an SdlSession inside keeps it up as well.
class FontSession {
  public:
    FontSession();
    ~FontSession();
    FontSession(const FontSession&) = delete;
    FontSession& operator=(const FontSession&) = delete;

    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
};

// Held by a thread of our own that calls SDL: when its work ends, what SDL keeps for the thread
// (the text of its last error) goes with it.
class SdlThreadScope {
  public:
    SdlThreadScope() = default;
    ~SdlThreadScope();
    SdlThreadScope(const SdlThreadScope&) = delete;
    SdlThreadScope& operator=(const SdlThreadScope&) = delete;
};

class SdlSession {
  public:
    // headless: the dummy video driver (no display needed); the renderer then draws into
    // a surface in memory.
    explicit SdlSession(bool headless);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
};

}  // namespace ad::platform
