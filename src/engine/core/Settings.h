#pragma once
// Start-up settings: the time server, language and the debug overlay. The app loads
// them once and may override fields from its command line:
//
//   ad::Settings settings = ad::Settings::Load();   // $XDG_CONFIG_HOME/autodelve/settings.json
//   if (cli.lang) settings.language = *cli.lang;    // or ~/.config/autodelve/settings.json
//
// A missing file gives the defaults silently. A file that is not valid JSON (or whose top
// level is not an object) gives all defaults with one log line; a key holding a value of
// the wrong type (or a port out of range, or a host that is no host name) keeps that key's
// default with one log line. Only a regular file of at most 1 MiB is read.
// Unknown keys are ignored. The file's layout (every key optional):
//
//   { "timeServer": { "host": "pool.ntp.org", "port": 123 },   // host "": no time server
//     "ads": { ... }, "products": { ... }, "links": { ... },   // the game's own sections
//     "language": "",          // empty: from the locale
//     "debugOverlay": false }
//
// The time server: a windowed game asks the public pool unless the file names another host
// or turns it off with an empty host. A headless run asks none (the shop stays closed, and
// tests never leave the machine) unless the file names a host; the command line's
// --time-server HOST[:PORT] (or "off") goes over both.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ad {

struct SettingsDocument;

struct Settings {
    static constexpr const char* kDefaultTimeServer = "pool.ntp.org";
    std::string timeServerHost = kDefaultTimeServer;
    int timeServerPort = 123;
    bool timeServerHostGiven = false;  // the file named a host (or "" for none)

    std::string language;  // a language override; empty follows the locale
    bool debugOverlay = false;

    struct TimeServer {
        std::string host;  // empty: no query, the shop stays closed
        int port = 123;
        bool operator==(const TimeServer&) const = default;
    };
    // "HOST", "HOST:PORT" or "off" (in any case): none when the text is neither, or empty.
    static std::optional<TimeServer> ParseTimeServer(std::string_view text);
    // Why `host` cannot be asked (too long for a host name, a NUL or another control character,
    // a blank, ':' or '/'); empty when it can.
    static constexpr std::size_t kMaxHostLength = 253;
    static std::string HostProblem(std::string_view host);
    // The server a run asks: `override` (parsed from the command line or a script) when
    // given, else the file's host, else the pool for a window and none headless.
    TimeServer TimeServerFor(bool headless, const std::optional<TimeServer>& override = {}) const;

    // $XDG_CONFIG_HOME/autodelve/settings.json when XDG_CONFIG_HOME is an absolute path,
    // else $HOME/.config/autodelve/settings.json; empty when neither can be found.
    static std::string DefaultPath();
    static Settings Load();
    static Settings LoadFile(const std::string& path);
    // The file at DefaultPath() (or `path`) parsed once, for this and the game's sections
    // (Settings::From(doc), and theirs); a missing file says so in one line.
    static SettingsDocument LoadDocument();
    static SettingsDocument LoadDocument(const std::string& path);
    static Settings From(const SettingsDocument& doc);
    // `source` names the text in log lines.
    static Settings FromJson(std::string_view text, std::string_view source);
};

}  // namespace ad
