/*
 * Runs a text script that plays the game: it clicks, scrolls, waits and checks what the scene
 * holds. RunPlayScriptFile loads the text, RunPlayScript takes it line by line, and ParsePlayLine
 * turns each line into a PlayLine of command, path, number and argument before it is carried out.
 * The first line that is refused or fails ends the run with its line number. Commands that tap or
 * scroll also run a frame, so the next line sees their effect.
 */
#include "engine/ui/PlayScript.h"

#include <charconv>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/RichText.h"

namespace ad::ui {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The next argument: a quoted string or a run up to the next blank. False when missing or
// when a quote is not closed.
bool NextArg(std::string_view& rest, std::string& arg) {
    rest = Trim(rest);
    if (rest.empty()) return false;
    // Quotes have no escapes here: the argument ends at the next quote. From "Menu/Play now" 3 it
    // takes Menu/Play now and leaves the blank and the 3 in rest for the next call. An empty pair
    // of quotes counts as an argument.
    if (rest.front() == '"') {
        std::size_t close = rest.find('"', 1);
        if (close == std::string_view::npos) return false;
        arg = std::string(rest.substr(1, close - 1));
        rest.remove_prefix(close + 1);
        return true;
    }
    std::size_t sp = rest.find_first_of(" \t");
    arg = std::string(rest.substr(0, sp));
    rest.remove_prefix(sp == std::string_view::npos ? rest.size() : sp);
    return true;
}

// A quoted text may hold "\n" for a line break and "\\" for a backslash, so multi-line
// dialog messages can be expected on one script line.
std::string Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::string(s);
    s = s.substr(1, s.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Taking both characters at once keeps pairs apart: two backslashes and an n come out as
        // one backslash and an n, not as a line break. A backslash before another character stays
        // as written.
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == '\\')) {
            out += s[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

void DumpNode(const Node& n, std::ostream& out) {
    out << n.Path();
    if (!n.activeInHierarchy()) out << " [inactive]";
    if (const Text* t = n.GetComponent<Text>()) out << " \"" << t->text() << "\"";
    out << '\n';
    for (const auto& c : n.children()) DumpNode(*c, out);
}

}  // namespace

void DumpTree(const Scene& scene, std::ostream& out) {
    for (const auto& r : scene.roots()) DumpNode(*r, out);
}

// Returns the complaint, or an empty string when the line is good. A blank line or a comment is
// good too and leaves out.cmd empty, which RunPlayScript passes over.
std::string ParsePlayLine(std::string_view text, PlayLine& out) {
    // The runner hands in the same object for each line, so a path or number from the line before
    // must be wiped.
    out = PlayLine{};
    std::string_view line = Trim(text);
    if (line.empty() || line.front() == '#') return {};
    std::string_view rest = line;
    NextArg(rest, out.cmd);
    const std::string& cmd = out.cmd;
    // A number within [lo, hi]; "nan" and "inf" parse, and are refused by the range.
    auto number = [&](const char* missing, const char* bad, double lo, double hi,
                      bool whole = false) -> std::string {
        std::string arg;
        if (!NextArg(rest, arg)) return missing;
        double& v = out.number;
        auto [p, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), v);
        // The range check has to come before the cast, so that the cast meets only values that
        // fit. For frames, 2.5 casts to 2 and differs, so it is refused; 3x is refused because
        // parsing stops before the x.
        if (ec != std::errc() || p != arg.data() + arg.size() || !(v >= lo && v <= hi) ||
            (whole && v != static_cast<double>(static_cast<long long>(v))))
            return std::string(bad) + " '" + arg + "'";
        return {};
    };
    std::string e;
    if (cmd == "click" || cmd == "scroll" || cmd == "expect-text" || cmd == "expect-active" ||
        cmd == "expect-inactive") {
        if (!NextArg(rest, out.path)) return cmd + ": a path is missing";
        if (cmd == "scroll")
            e = number("scroll: a number of notches is missing", "scroll: bad number of notches", -1000,
                       1000);
        if (cmd == "expect-text") {
            // Takes all that is left of the line, blanks between words included, so the text also
            // works without quotes. The check for extra words below would refuse it, hence the
            // early return.
            out.arg = Unquote(rest);
            return {};
        }
    } else if (cmd == "wait") {
        e = number("wait: a number is missing", "wait: bad number of seconds", 0, 86400);
    } else if (cmd == "frames") {
        e = number("frames: a number is missing", "frames: bad frame count", 0, 10000000, true);
    } else if (cmd == "screenshot") {
        if (!NextArg(rest, out.arg)) return "screenshot: a file name is missing";
    } else if (cmd != "tap" && cmd != "dump-tree") {
        return "unknown command '" + cmd + "'";
    }
    if (!e.empty()) return e;
    // A word more is a mistake in the line, not something to pass over.
    if (!Trim(rest).empty()) return cmd + ": unexpected '" + std::string(Trim(rest)) + "'";
    return {};
}

PlayScriptResult RunPlayScript(const std::string& text, const std::string& name, App& app, UiSystem& ui,
                               UiFrame& frame, std::ostream& out) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        PlayScriptResult r;
        r.ok = false;
        r.line = lineNo;
        r.message = name + ":" + std::to_string(lineNo) + ": " + what;
        log::Error(r.message);
        return r;
    };
    PlayLine l;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (std::string e = ParsePlayLine(raw, l); !e.empty()) return fail(e);
        const std::string& cmd = l.cmd;
        if (cmd.empty()) continue;
        const std::string& path = l.path;
        // Looked up afresh for each line, as frames run by the line before may have changed the
        // active scene or its nodes.
        Scene* scene = app.activeScene();
        Node* node = nullptr;
        if (!path.empty()) {
            if (!scene) return fail(cmd + " " + path + ": no scene is active");
            node = scene->Find(path);
            // Holds for expect-inactive too: an absent node is a failure, not an inactive one.
            if (!node) return fail(cmd + " " + path + ": no such node");
        }
        if (cmd == "click") {
            if (!node->activeInHierarchy()) return fail("click " + path + ": not active");
            // The hit test depends on where nodes lie, so the layout is brought up to date first.
            // The click fails when an unrelated node is on top at the centre, so a script cannot
            // press what a player could not reach.
            ui.Layout(*scene);
            Node* top = ui.HitTest(*scene, node->worldRect().center());
            if (!top || !top->IsChildOf(node))
                return fail("click " + path + ": covered by " +
                            (top ? top->Path() : std::string("nothing that takes it")));
            // The tap lands in the next frame's input phase, as a player's would.
            frame.QueueTap(node);
            app.RunFrame();
        } else if (cmd == "scroll") {
            if (!node->activeInHierarchy()) return fail("scroll " + path + ": not active");
            ui.Layout(*scene);
            const Vec2 c = node->worldRect().center();
            // Scroll is given y from the opposite edge to the one worldRect uses: with a height of
            // 1080, a centre at 200 is passed as 880.
            ui.Scroll(*scene, c.x, static_cast<float>(ui.renderer().height()) - c.y,
                      static_cast<float>(l.number));
            app.RunFrame();
        } else if (cmd == "tap") {
            if (!scene) return fail("tap: no scene is active");
            frame.QueueTapAt(static_cast<float>(ui.renderer().width()) / 2,
                             static_cast<float>(ui.renderer().height()) / 2);
            app.RunFrame();
        } else if (cmd == "wait") {
            app.RunForSeconds(l.number);
        } else if (cmd == "frames") {
            app.RunFrames(static_cast<int>(l.number));
        } else if (cmd == "expect-text") {
            const Text* t = node->GetComponent<Text>();
            if (!t) return fail("expect-text " + path + ": the node has no text");
            if (t->text() != l.arg && gfx::StripRichText(t->text()) != l.arg)
                return fail("expect-text " + path + ": got \"" + t->text() + "\", want \"" + l.arg + "\"");
        } else if (cmd == "expect-active") {
            if (!node->activeInHierarchy()) return fail("expect-active " + path + ": not active");
        } else if (cmd == "expect-inactive") {
            if (node->activeInHierarchy()) return fail("expect-inactive " + path + ": active");
        } else if (cmd == "screenshot") {
            frame.DrawNow(false);
            bool saved = ui.renderer().SavePng(l.arg);
            ui.renderer().Present();
            if (!saved) return fail("screenshot " + l.arg + ": not written");
        } else if (cmd == "dump-tree") {
            if (scene) DumpTree(*scene, out);
        }
        // A quit ends the run with the same result as reaching the end of the script; later lines,
        // checks included, are not carried out.
        if (app.quitRequested()) break;
    }
    return {};
}

PlayScriptResult RunPlayScriptFile(const std::string& path, App& app, UiSystem& ui, UiFrame& frame,
                                   std::ostream& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        PlayScriptResult r;
        r.ok = false;
        r.message = path + ":0: cannot read the script";
        log::Error(r.message);
        return r;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return RunPlayScript(ss.str(), path, app, ui, frame, out);
}

}  // namespace ad::ui
