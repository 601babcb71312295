#pragma once
// What the game core asks of the screens. The view manager of the UI layer implements
// IViewMgr on its scene object; the managers find it in the current scene and fall back to a
// do-nothing view when there is none (headless tools, tests that need no screens).
//
//   View().ShowMsgByLangID("UI_NotEnoughMoney");
//
//   // tests and headless runs without screens: a recording view in the scene
//   auto* rec = node->AddComponent<RecordingViewMgr>();
//   ... rec->calls == {"ShowMsgByLangID UI_NotEnoughMoney"}
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Node.h"

namespace ad {

class IViewMgr {
  public:
    virtual ~IViewMgr() = default;
    // Start-up step after the dungeon list: footer buttons, the opening story on a new game.
    virtual void OnLoad() = 0;
    // A toast with the text of a language key.
    virtual void ShowMsgByLangID(std::string_view langID) = 0;
    // A toast with a text already in the player's language.
    virtual void ShowMsg(const std::string& msg) = 0;
    // A queued dialog page whose title and message are the texts of two language keys.
    virtual void ShowDialogByLangID(std::string_view titleLangID, std::string_view msgLangID) = 0;
    // A queued dialog page with texts already in the player's language.
    virtual void ShowDialog(const std::string& title, const std::string& msg) = 0;
};

// The view when the scene has none: every operation does nothing.
class NullViewMgr final : public IViewMgr {
  public:
    void OnLoad() override {}
    void ShowMsgByLangID(std::string_view) override {}
    void ShowMsg(const std::string&) override {}
    void ShowDialogByLangID(std::string_view, std::string_view) override {}
    void ShowDialog(const std::string&, const std::string&) override {}
};

// A scene object that writes down every call, in order ("OnLoad",
// "ShowMsgByLangID <key>", "ShowMsg <text>", "ShowDialogByLangID <title> <msg>", "ShowDialog <title> <msg>").
class RecordingViewMgr : public Component, public IViewMgr {
  public:
    std::vector<std::string> calls;
    // Runs at each call after it is recorded (tests hang their own checks on it).
    std::function<void(const std::string&)> onCall;

    void OnLoad() override { Record("OnLoad"); }
    void ShowMsgByLangID(std::string_view langID) override {
        Record("ShowMsgByLangID " + std::string(langID));
    }
    void ShowMsg(const std::string& msg) override { Record("ShowMsg " + msg); }
    void ShowDialogByLangID(std::string_view titleLangID, std::string_view msgLangID) override {
        Record("ShowDialogByLangID " + std::string(titleLangID) + " " + std::string(msgLangID));
    }
    void ShowDialog(const std::string& title, const std::string& msg) override {
        Record("ShowDialog " + title + " " + msg);
    }

  private:
    void Record(std::string call) {
        calls.push_back(call);
        if (onCall) onCall(call);
    }
};

// The view of the current scene: its IViewMgr object, else the do-nothing view.
IViewMgr& View();

// A text field of a screen that a manager writes (the header's money and stone counters).
// The screen binds `bind`; the last text is kept for the screen's first paint and for tests.
struct TextField {
    std::string text;
    std::function<void(const std::string&)> bind;

    void SetText(std::string t) {
        text = std::move(t);
        if (bind) bind(text);
    }
};

}  // namespace ad
