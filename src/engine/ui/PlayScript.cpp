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
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        std::string cmd;
        std::string_view rest = line;
        NextArg(rest, cmd);
        Scene* scene = app.activeScene();
        auto findNode = [&](std::string& path, Node*& node) -> std::string {
            if (!NextArg(rest, path)) return cmd + ": a path is missing";
            if (!scene) return cmd + " " + path + ": no scene is active";
            node = scene->Find(path);
            if (!node) return cmd + " " + path + ": no such node";
            return "";
        };
        if (cmd == "click") {
            std::string path;
            Node* node = nullptr;
            if (std::string e = findNode(path, node); !e.empty()) return fail(e);
            if (!node->activeInHierarchy()) return fail("click " + path + ": not active");
            ui.Layout(*scene);
            Node* top = ui.HitTest(*scene, node->worldRect().center());
            if (!top || !top->IsChildOf(node))
                return fail("click " + path + ": covered by " +
                            (top ? top->Path() : std::string("nothing that takes it")));
            // The tap lands in the next frame's input phase, as a player's would.
            frame.QueueTap(node);
            app.RunFrame();
        } else if (cmd == "scroll") {
            std::string path, arg;
            Node* node = nullptr;
            if (std::string e = findNode(path, node); !e.empty()) return fail(e);
            if (!NextArg(rest, arg)) return fail("scroll: a number of notches is missing");
            float notches = 0;
            auto [p, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), notches);
            if (ec != std::errc() || p != arg.data() + arg.size() || notches < -1000 || notches > 1000)
                return fail("scroll: bad number of notches '" + arg + "'");
            if (!node->activeInHierarchy()) return fail("scroll " + path + ": not active");
            ui.Layout(*scene);
            const Vec2 c = node->worldRect().center();
            ui.Scroll(*scene, c.x, static_cast<float>(ui.renderer().height()) - c.y, notches);
            app.RunFrame();
        } else if (cmd == "tap") {
            if (!scene) return fail("tap: no scene is active");
            frame.QueueTapAt(static_cast<float>(ui.renderer().width()) / 2,
                             static_cast<float>(ui.renderer().height()) / 2);
            app.RunFrame();
        } else if (cmd == "wait" || cmd == "frames") {
            std::string arg;
            if (!NextArg(rest, arg)) return fail(cmd + ": a number is missing");
            if (cmd == "wait") {
                double s = 0;
                auto [p, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), s);
                if (ec != std::errc() || p != arg.data() + arg.size() || s < 0 || s > 86400)
                    return fail("wait: bad number of seconds '" + arg + "'");
                app.RunForSeconds(s);
            } else {
                int n = 0;
                auto [p, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), n);
                if (ec != std::errc() || p != arg.data() + arg.size() || n < 0 || n > 10000000)
                    return fail("frames: bad frame count '" + arg + "'");
                app.RunFrames(n);
            }
        } else if (cmd == "expect-text") {
            std::string path;
            Node* node = nullptr;
            if (std::string e = findNode(path, node); !e.empty()) return fail(e);
            std::string want = Unquote(rest);
            const Text* t = node->GetComponent<Text>();
            if (!t) return fail("expect-text " + path + ": the node has no text");
            if (t->text() != want && gfx::StripRichText(t->text()) != want)
                return fail("expect-text " + path + ": got \"" + t->text() + "\", want \"" + want + "\"");
        } else if (cmd == "expect-active") {
            std::string path;
            Node* node = nullptr;
            if (std::string e = findNode(path, node); !e.empty()) return fail(e);
            if (!node->activeInHierarchy()) return fail("expect-active " + path + ": not active");
        } else if (cmd == "expect-inactive") {
            std::string path;
            Node* node = nullptr;
            if (std::string e = findNode(path, node); !e.empty()) return fail(e);
            if (node->activeInHierarchy()) return fail("expect-inactive " + path + ": active");
        } else if (cmd == "screenshot") {
            std::string file;
            if (!NextArg(rest, file)) return fail("screenshot: a file name is missing");
            frame.DrawNow(false);
            bool saved = ui.renderer().SavePng(file);
            ui.renderer().Present();
            if (!saved) return fail("screenshot " + file + ": not written");
        } else if (cmd == "dump-tree") {
            if (scene) DumpTree(*scene, out);
        } else {
            return fail("unknown command '" + cmd + "'");
        }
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
