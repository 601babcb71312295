/*
 * Hooks a UiSystem into two phases of the app's frame: Input runs the queued taps and then SDL's
 * events against the active scene, and Render, when asked for, draws it. Taps wait in pending_
 * from the call until the next Input phase.
 */
#include "engine/ui/UiFrame.h"

#include <SDL.h>

namespace ad::ui {

UiFrame::UiFrame(App& app, UiSystem& ui, bool drawEveryFrame) : app_(app), ui_(ui) {
    app.hooks().Add(
        FramePhase::Input,
        [this](const Time&) {
            std::vector<std::function<void(Scene&)>> taps;
            // Swapped out first, so a tap that queues another adds it to the next frame's list and
            // not to the vector being walked.
            taps.swap(pending_);
            for (auto& tap : taps)
                if (Scene* s = app_.activeScene()) tap(*s);
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) {
                    app_.RequestQuit();
                    continue;
                }
                if (Scene* s = app_.activeScene()) ui_.HandleEvent(*s, e);
            }
        },
        life_.Token());
    if (drawEveryFrame)
        app.hooks().Add(
            FramePhase::Render, [this](const Time&) { DrawNow(); }, life_.Token());
}

void UiFrame::QueueTap(Node* node) {
    NodeRef ref = node;
    pending_.push_back([this, ref](Scene& s) {
        if (Node* n = ref.get()) ui_.Tap(s, n);
    });
}

void UiFrame::QueueTapAt(float x, float y) {
    pending_.push_back([this, x, y](Scene& s) {
        ui_.PointerDown(s, x, y);
        ui_.PointerUp(s, x, y);
    });
}

void UiFrame::DrawNow(bool present) {
    ui_.renderer().Clear(clearColor);
    if (Scene* s = app_.activeScene()) ui_.Draw(*s);
    if (present) ui_.renderer().Present();
    ++drawn_;
}

}  // namespace ad::ui
