/*
 * Turns a settings file or text into a Settings value and settles which time server a run asks.
 * The loads end in Read, which overwrites only the fields whose keys pass their check, so a bad
 * key costs just itself. Finding and parsing the file is kept apart from From, so one parsed
 * document can serve several readers. HostProblem is the one test of a host name, shared by the
 * file and the HOST[:PORT] text.
 */
#include "engine/core/Settings.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/SettingsReader.h"
#include "engine/core/UserFolder.h"

namespace ad {
namespace {

using nlohmann::json;

void Read(SettingsReader& r, const json& root, Settings& s) {
    if (const json* ts = r.Section(root, "", "timeServer")) {
        // Starts as the current host because String quotes that value when it refuses the key;
        // working on a copy keeps an unfit name out of s.
        std::string host = s.timeServerHost;
        if (r.String(*ts, "timeServer", "host", host)) {
            // "" turns the query off; anything else must be a name the resolver can take whole.
            if (const std::string why = host.empty() ? "" : Settings::HostProblem(host); !why.empty()) {
                r.Refuse("timeServer.host", why, "\"" + s.timeServerHost + "\"");
            } else {
                s.timeServerHost = std::move(host);
                // Set for an empty host too, so TimeServerFor can tell a file that chose no server
                // from one that said nothing.
                s.timeServerHostGiven = true;
            }
        }
        r.Port(*ts, "timeServer", "port", s.timeServerPort);
    }
    r.String(root, "", "language", s.language);
    r.Bool(root, "", "debugOverlay", s.debugOverlay);
}

}  // namespace

std::string Settings::DefaultPath() {
    const std::string folder = UserFolder("XDG_CONFIG_HOME", ".config");
    return folder.empty() ? folder : folder + "/settings.json";
}

std::string Settings::HostProblem(std::string_view host) {
    if (host.empty()) return "is empty";
    if (host.size() > kMaxHostLength)
        return fmt::format("is not a host name ({} characters, at most {})", host.size(), kMaxHostLength);
    for (const char c : host) {
        // Plain char may be signed, and bytes from 0x80 up would then compare below ' ' and be
        // refused.
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7f || c == ':' || c == '/')
            return "is not a host name (it holds a space, a control character, ':' or '/')";
    }
    return {};
}

std::optional<Settings::TimeServer> Settings::ParseTimeServer(std::string_view text) {
    // "off" in any case: a host of that name would be a guess at what was meant.
    const auto isOff = [](std::string_view t) {
        return t.size() == 3 && (t[0] | 0x20) == 'o' && (t[1] | 0x20) == 'f' && (t[2] | 0x20) == 'f';
    };
    if (isOff(text)) return TimeServer{"", 123};
    TimeServer t;
    // The last colon splits: "a:b:1" gives the host "a:b", which HostProblem then refuses for its
    // ':'. Without a colon substr takes the whole text and the port stays 123.
    const std::size_t colon = text.rfind(':');
    t.host = std::string(text.substr(0, colon));
    if (colon != std::string_view::npos) {
        const std::string_view digits = text.substr(colon + 1);
        int port = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        // from_chars stops at the first character that is no digit, so end must reach the end of
        // the text: "123x" is refused, as are an empty port and a number too big for int.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || port < 1 ||
            port > 65535)
            return std::nullopt;
        t.port = port;
    }
    if (!HostProblem(t.host).empty()) return std::nullopt;
    return t;
}

Settings::TimeServer Settings::TimeServerFor(bool headless, const std::optional<TimeServer>& override) const {
    // An override wins even with an empty host, which is what "off" parses to.
    if (override) return *override;
    if (headless && !timeServerHostGiven) return {"", timeServerPort};
    return {timeServerHost, timeServerPort};
}

SettingsDocument Settings::LoadDocument() {
    const std::string path = DefaultPath();
    if (path.empty()) {
        log::Info("[Settings] neither XDG_CONFIG_HOME nor HOME is set, using the defaults");
        return {};
    }
    return LoadDocument(path);
}

SettingsDocument Settings::LoadDocument(const std::string& path) {
    SettingsDocument doc = ReadSettingsDocument(path);
    // The usual first run: not a fault, but say where the file would be read from.
    if (doc.missing) log::Info("[Settings] no " + path + ", using the defaults");
    return doc;
}

Settings Settings::Load() {
    return From(LoadDocument());
}

Settings Settings::LoadFile(const std::string& path) {
    return From(LoadDocument(path));
}

Settings Settings::From(const SettingsDocument& doc) {
    return doc.Get<Settings>(Read);
}

Settings Settings::FromJson(std::string_view text, std::string_view source) {
    return ReadSectionText<Settings>(text, source, Read);
}

}  // namespace ad
