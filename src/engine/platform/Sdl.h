#pragma once
// SDL, SDL_ttf and SDL_image start-up, shared by the window, the headless renderer and
// the tests. Counted: the libraries stay up while any SdlSession lives.
namespace ad::platform {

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
