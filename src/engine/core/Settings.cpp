#include "engine/core/Settings.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/SettingsReader.h"
#include "engine/core/UserFolder.h"

namespace ad {
namespace {

using nlohmann::json;

void Read(SettingsReader& r, const json& root, Settings& s) {
    if (const json* ts = r.Section(root, "", "timeServer")) {
        if (r.String(*ts, "timeServer", "host", s.timeServerHost)) s.timeServerHostGiven = true;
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

std::optional<Settings::TimeServer> Settings::ParseTimeServer(std::string_view text) {
    if (text.empty() || text == "off") return TimeServer{"", 123};
    TimeServer t;
    const std::size_t colon = text.rfind(':');
    t.host = std::string(text.substr(0, colon));
    if (colon != std::string_view::npos) {
        const std::string_view digits = text.substr(colon + 1);
        int port = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || port < 1 ||
            port > 65535)
            return std::nullopt;
        t.port = port;
    }
    if (t.host.empty() || t.host.find_first_of(" \t:/") != std::string::npos) return std::nullopt;
    return t;
}

Settings::TimeServer Settings::TimeServerFor(bool headless, const std::optional<TimeServer>& override) const {
    if (override) return *override;
    if (headless && !timeServerHostGiven) return {"", timeServerPort};
    return {timeServerHost, timeServerPort};
}

Settings Settings::Load() {
    const std::string path = DefaultPath();
    if (path.empty()) {
        log::Info("[Settings] neither XDG_CONFIG_HOME nor HOME is set, using the defaults");
        return Settings{};
    }
    return LoadFile(path);
}

Settings Settings::LoadFile(const std::string& path) {
    Settings s;
    bool missing = false;
    // The usual first run: not a fault, but say where the file would be read from.
    if (!ReadSettingsFile(path, [&s](SettingsReader& r, const json& root) { Read(r, root, s); }, &missing) &&
        missing)
        log::Info("[Settings] no " + path + ", using the defaults");
    return s;
}

Settings Settings::FromJson(std::string_view text, std::string_view source) {
    return ReadSectionText<Settings>(text, source, Read);
}

}  // namespace ad
