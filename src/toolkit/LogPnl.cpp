/*
 * Feeds queued lines into a short history and shows it in a column of texts. Log appends to the
 * queue and starts the routine if none is working; the routine takes one line at a time, has
 * UpdateLog show it, then waits. isWorking keeps a second routine from starting, so it must be
 * cleared whenever the routine ends or is stopped.
 */
#include "toolkit/LogPnl.h"

namespace ad {

void LogPnl::Log(const std::string& str) {
    if (!node()->activeInHierarchy()) return;
    logQueue.push_back(str);
    if (isWorking) return;
    isWorking = true;
    logRoutine = StartRoutine(LogRoutine());
}

Routine LogPnl::LogRoutine() {
    // Lines logged in the same frame count as one backlog, so the first write waits for
    // the frame's end.
    co_await EndOfFrame();
    for (;;) {
        if (logQueue.empty()) {
            isWorking = false;
            co_return;
        }
        // Counted before the line is taken out, so that line is included: 6 waiting gives the
        // short pause, 5 the normal one.
        const std::size_t waiting = logQueue.size();
        std::string line = std::move(logQueue.front());
        logQueue.pop_front();
        UpdateLog(line);
        co_await WaitSeconds(waiting < static_cast<std::size_t>(kBacklog) ? logSpd : kFastSpd);
    }
}

void LogPnl::UpdateLog(const std::string& str) {
    // Shifts from the old end, so each entry is copied before it is overwritten; the oldest drops
    // out.
    for (int i = kHistory - 1; i > 0; --i)
        logStr[static_cast<std::size_t>(i)] = logStr[static_cast<std::size_t>(i - 1)];
    logStr[0] = str;
    for (std::size_t i = 0; i < logTMPList.size(); ++i) {
        if (!logTMPList[i]) continue;
        // Texts beyond the history have no line to show, such as the last two of a ten-line panel.
        logTMPList[i]->SetText(i < logStr.size() ? logStr[i] : std::string("---"));
    }
}

void LogPnl::ClearLog() {
    StopRoutine(logRoutine);
    // The stopped routine can't clear this itself, and Log would never start another.
    isWorking = false;
    logQueue.clear();
    for (std::string& s : logStr) s.clear();
    for (ui::Text* t : logTMPList)
        if (t) t->SetText("");
}

Prefab LogPnl::Template(int lines) {
    return [lines](Node& parent) {
        Node* root = parent.CreateChild("LogPnl");
        const float lineH = 22.0f;
        root->rect().sizeDelta = {500.0f, lineH * static_cast<float>(lines) + 16.0f};
        auto* plate = root->AddComponent<ui::Image>();
        plate->color = gfx::Color(0.0f, 0.0f, 0.0f, 0.55f);
        // Square corners: a rounded plate is drawn as triangles, slow in software.
        plate->raycastTarget = false;
        auto* log = root->AddComponent<LogPnl>();
        Node* box = root->CreateChild("logTMPContainer");
        box->rect().StretchToParent();
        log->logTMPContainer = box;
        for (int i = 0; i < lines; ++i) {
            Node* n = box->CreateChild("logTMP" + std::to_string(i));
            n->rect().anchorMin = {0.0f, 1.0f};
            n->rect().anchorMax = {1.0f, 1.0f};
            n->rect().pivot = {0.5f, 1.0f};
            n->rect().anchoredPosition = {0.0f, -8.0f - lineH * static_cast<float>(i)};
            // The anchors span the box's width, so -24 leaves 12 units free on each side.
            n->rect().sizeDelta = {-24.0f, lineH};
            // Alpha falls by 0.08 a line, 0.76 for index 3, and stays at 0.36 from index 8 on.
            auto* t = n->AddComponent<ui::Text>();
            t->settings.fontSize = 17.0f;
            t->settings.wrap = false;
            t->settings.vAlign = gfx::VAlign::Middle;
            // Older lines fade down the column.
            t->color = gfx::Color(1.0f, 1.0f, 1.0f, 1.0f - 0.08f * static_cast<float>(std::min(i, 8)));
            // Added top to bottom, so that an index here matches the one in logStr, where 0 is the
            // newest.
            log->logTMPList.push_back(t);
        }
        return root;
    };
}

}  // namespace ad
