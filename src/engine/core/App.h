#pragma once
// The app: owns the frame clock, the Time, the frame hooks and the scene manager, and runs
// frames in the fixed order (see FrameHooks.h).
//
//   App app(FrameClock::Virtual());            // headless; FrameClock::Real() for the window
//   app.scenes().Register("Title", BuildTitle);
//   app.scenes().LoadScene("Title");
//   app.hooks().Add(FramePhase::Render, [&](const Time&) { renderer.Draw(*app.activeScene()); });
//   app.Run();                                 // until RequestQuit(); the real clock paces to 30 fps
//   app.RunFrames(90); app.RunForSeconds(2.5); // headless scripts: frames back to back
#include <cstdint>

#include "engine/core/FrameHooks.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace ad {

class App {
  public:
    explicit App(FrameClock clock = FrameClock::Virtual());
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The app being run; null when none exists.
    static App* Current();

    Time& time() { return time_; }
    FrameHooks& hooks() { return hooks_; }
    SceneManager& scenes() { return scenes_; }
    FrameClock& clock() { return clock_; }
    Scene* activeScene() const { return scenes_.activeScene(); }

    void RunFrame();
    void RunFrames(int count);
    // Frames until the clock has moved on at least `seconds`; returns how many ran.
    int RunForSeconds(double seconds);
    // Frames until a quit is requested. With a real clock each frame waits out its share
    // of the target frame rate; a virtual clock runs them back to back.
    void Run();

    void SetTargetFrameRate(int fps);
    int targetFrameRate() const { return targetFps_; }

    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    bool inFrame() const { return inFrame_; }

  private:
    FrameClock clock_;
    Time time_;
    FrameHooks hooks_;
    SceneManager scenes_;
    int targetFps_ = 30;
    bool quit_ = false;
    bool inFrame_ = false;
};

}  // namespace ad
