/*
 * Draws the debug menu anew each frame from what DebugMgr holds, keeping no state of its own. The
 * plus button reports its press to the manager, whose list of shown actions becomes a column of
 * buttons. A chosen action is only noted while the window is being built and runs once it is
 * closed.
 */
#include "app/DebugOverlay.h"

#include <functional>

#include <imgui.h>

#include "managers/DebugMgr.h"

namespace ad::app {

namespace {
constexpr float kSpacer = 20.0f;
constexpr float kPlusSize = 50.0f;
constexpr const char* kUnnamed = "(action)";
}  // namespace

// The overlay's font is made before the scene and its DebugMgr exist, so this text is kept by
// hand: a new menu label, or a change to kUnnamed, must be added here too.
std::string DebugOverlayLabels() {
    // The menus' labels are fixed when the manager starts; these are they.
    return "+TESTDEBUG お金 +1000 課金石 +100 データ初期化 倍速 マップ全開放 (action)";
}

void DrawDebugOverlay(DebugMgr& debug) {
    if (!debug.enableDebugButton) return;
    ImGui::SetNextWindowPos(ImVec2(8.0f, 8.0f), ImGuiCond_Always);
    const std::vector<DebugAction>* shown = debug.ShownActions();
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                             ImGuiWindowFlags_NoNav;
    if (!shown) flags |= ImGuiWindowFlags_NoBackground;
    ImGui::Begin("DebugMenu", nullptr, flags);
    if (ImGui::Button("+", ImVec2(kPlusSize, kPlusSize))) debug.PressPlus();
    // Holds its own copy of the action, so the call stays valid even if the action replaces the
    // list it came from.
    std::function<void()> pressed;
    if (shown) {
        ImGui::BeginGroup();
        ImGui::TextUnformatted(debug.ShownTitle().c_str());
        int id = 0;
        for (const DebugAction& a : *shown) {
            // ImGui tells buttons apart by label and ID; the index keeps two actions of the same
            // name, or two unnamed ones, separate.
            ImGui::PushID(id++);
            if (!a.isSet)
                ImGui::Dummy(ImVec2(0.0f, kSpacer));
            else if (ImGui::Button(a.name.empty() ? kUnnamed : a.name.c_str()))
                pressed = a.act;
            ImGui::PopID();
        }
        ImGui::EndGroup();
    }
    ImGui::End();
    // Run after the menu is drawn: an action may change the menu or quit.
    if (pressed) pressed();
}

}  // namespace ad::app
