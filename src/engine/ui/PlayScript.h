#pragma once
// Headless play scripts: the game driven line by line, as a player would.
//
//   click PATH          tap the node at PATH (through hit testing: a covered node fails), then one frame
//   tap                 tap the middle of the screen, then one frame
//   scroll PATH N       turn the wheel N notches over the node (a scrolled list under it moves), then one
//   frame wait SECONDS        run frames until that much time has passed frames N            run N frames
//   expect-text PATH TEXT   the node's text is TEXT (as written, or as read without tags)
//   expect-active PATH  the node is active in the hierarchy
//   screenshot FILE.png draw the active scene and save it
//   dump-tree           print the active scene's nodes
//
// A line with a word more than its command takes, or a number that is not one (nan, inf), fails.
// The app runs one frame before the first line (the first frame a player sees).
// PATH is from a root ("Main/Canvas/FooterPnl/MapBtn"); write it in double quotes when a
// name holds a space. Blank lines and lines starting with '#' are skipped. The run stops at
// the first line that fails and says which.
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/core/App.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiSystem.h"

namespace ad::ui {

struct PlayScriptResult {
    bool ok = true;
    int line = 0;         // the failing line (1-based), 0 when ok
    std::string message;  // "<name>:<line>: <what failed>"
};

// One line, parsed; nothing is looked up or run.
struct PlayLine {
    std::string cmd;    // empty for a blank line or a comment
    std::string path;   // click, scroll, expect-text, expect-active, expect-inactive
    std::string arg;    // screenshot's file, expect-text's text
    double number = 0;  // scroll's notches, wait's seconds, frames' count
};
// Empty when the line is well formed, else what is wrong with it ("wait: bad number of seconds 'x'").
std::string ParsePlayLine(std::string_view line, PlayLine& out);

PlayScriptResult RunPlayScript(const std::string& text, const std::string& name, App& app, UiSystem& ui,
                               UiFrame& frame, std::ostream& out);
// Reads the file; a file that cannot be read fails at line 0.
PlayScriptResult RunPlayScriptFile(const std::string& path, App& app, UiSystem& ui, UiFrame& frame,
                                   std::ostream& out);

// One line per node, depth first: its path, "[inactive]" when it is not active in the
// hierarchy, and the text of a Text on it.
void DumpTree(const Scene& scene, std::ostream& out);

}  // namespace ad::ui
