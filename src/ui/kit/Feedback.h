#pragma once
// What a screen asks of the shell it sits in: a toast, a queued dialog page, the dungeon-name
// banner and the full-screen fade. The shell's view manager implements it; a screen never
// names the shell, so it builds and runs in a scene with no shell (a demo, a test).
//
//   if (IFeedback* fb = Feedback()) fb->ShowMsgByLangID("UI_NotEnoughMoney");
//   if (IFeedback* fb = Feedback()) fb->DoFade([] { SwapScreens(); }, [] { Unlock(); });
#include <functional>
#include <string>
#include <string_view>

namespace ad {

class IFeedback {
  public:
    virtual ~IFeedback() = default;
    // A toast, with a text already in the player's language or that of a language key.
    virtual void ShowMsg(const std::string& msg) = 0;
    virtual void ShowMsgByLangID(std::string_view langID) = 0;
    // A queued dialog page.
    virtual void ShowDialog(const std::string& title, const std::string& msg) = 0;
    virtual void ShowDialogByLangID(std::string_view titleLangID, std::string_view msgLangID) = 0;
    // The banner that names the place the player is in.
    virtual void ShowDngnName(const std::string& name) = 0;
    // The screen fades to black, onMid runs while covered, onEnd once it is clear again.
    virtual void DoFade(std::function<void()> onMid, std::function<void()> onEnd) = 0;
};

// The current scene's feedback (active objects only); null when the scene has no shell.
IFeedback* Feedback();

}  // namespace ad
