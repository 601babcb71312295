#include "engine/core/Settings.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace ad {
namespace {

using nlohmann::json;

// Reads one settings file's keys onto a Settings, logging each key it must refuse.
class Reader {
  public:
    Reader(std::string_view source, Settings& s) : source_(source), s_(s) {}

    void Read(const json& root) {
        if (const json* ts = Section(root, "timeServer")) {
            if (String(*ts, "timeServer", "host", s_.timeServerHost)) s_.timeServerHostGiven = true;
            Port(*ts, "timeServer.port", s_.timeServerPort);
        }
        if (const json* ads = Section(root, "ads")) {
            Bool(*ads, "ads", "testMode", s_.adTestMode);
            StringList(*ads, "ads", "testDevices", s_.adTestDevices);
            Unit(*ads, "banner", s_.bannerAd);
            Unit(*ads, "interstitial", s_.interstitialAd);
            Unit(*ads, "rewarded", s_.rewardedAd);
            Unit(*ads, "appOpen", s_.appOpenAd);
        }
        if (const json* products = Section(root, "products")) {
            for (int i = 0; i < Settings::kStonePackCount; ++i) {
                String(*products, "products", "stonePack" + std::to_string(i + 1),
                       s_.stonePackProductIds[static_cast<std::size_t>(i)]);
            }
        }
        if (const json* links = Section(root, "links")) {
            String(*links, "links", "privacyPolicy", s_.privacyPolicyUrl);
            String(*links, "links", "storeDetailsPrefix", s_.storeDetailsUrlPrefix);
            String(*links, "links", "packageId", s_.packageId);
            String(*links, "links", "developerPage", s_.developerPageUrl);
        }
        String(root, "", "language", s_.language);
        Bool(root, "", "debugOverlay", s_.debugOverlay);
    }

  private:
    static std::string Join(std::string_view parent, std::string_view key) {
        return parent.empty() ? std::string(key) : std::string(parent) + "." + std::string(key);
    }

    void Refuse(const std::string& key, std::string_view expected, const std::string& fallback) {
        log::Warn("[Settings] " + std::string(source_) + ": \"" + key + "\" " + std::string(expected) +
                  ", using the default " + fallback);
    }

    const json* Section(const json& root, const char* key) {
        auto it = root.find(key);
        if (it == root.end()) return nullptr;
        if (!it->is_object()) {
            log::Warn("[Settings] " + std::string(source_) + ": \"" + key +
                      "\" is not an object, using the defaults for it");
            return nullptr;
        }
        return &*it;
    }

    // True when the key was there and taken.
    bool String(const json& obj, std::string_view parent, const std::string& key, std::string& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return false;
        if (!it->is_string()) {
            Refuse(Join(parent, key), "is not a string", "\"" + out + "\"");
            return false;
        }
        out = it->get<std::string>();
        return true;
    }

    void Bool(const json& obj, std::string_view parent, const std::string& key, bool& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (!it->is_boolean())
            return Refuse(Join(parent, key), "is not true or false", out ? "true" : "false");
        out = it->get<bool>();
    }

    void Port(const json& obj, const std::string& name, int& out) {
        auto it = obj.find("port");
        if (it == obj.end()) return;
        if (!it->is_number_integer()) return Refuse(name, "is not a whole number", std::to_string(out));
        const long long v =
            it->is_number_unsigned() && it->get<std::uint64_t>() > 65535u ? 65536 : it->get<long long>();
        if (v < 1 || v > 65535) return Refuse(name, "is not a port (1 to 65535)", std::to_string(out));
        out = static_cast<int>(v);
    }

    void StringList(const json& obj, std::string_view parent, const std::string& key,
                    std::vector<std::string>& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        bool ok = it->is_array();
        if (ok) {
            for (const json& e : *it) ok = ok && e.is_string();
        }
        if (!ok) return Refuse(Join(parent, key), "is not a list of strings", "list");
        out = it->get<std::vector<std::string>>();
    }

    void Unit(const json& ads, const char* kind, AdUnitIds& out) {
        auto it = ads.find(kind);
        if (it == ads.end()) return;
        const std::string parent = std::string("ads.") + kind;
        if (!it->is_object()) {
            log::Warn("[Settings] " + std::string(source_) + ": \"" + parent +
                      "\" is not an object, using the defaults for it");
            return;
        }
        String(*it, parent, "androidProduction", out.androidProduction);
        String(*it, parent, "iosProduction", out.iosProduction);
        String(*it, parent, "androidTest", out.androidTest);
        String(*it, parent, "iosTest", out.iosTest);
    }

    std::string_view source_;
    Settings& s_;
};

}  // namespace

AdUnitIds Settings::DefaultAdUnit(std::string_view kind) {
    const std::string k(kind);
    return {"autodelve-" + k + "-android-production", "autodelve-" + k + "-ios-production",
            "autodelve-" + k + "-android-test", "autodelve-" + k + "-ios-test"};
}

std::string Settings::DefaultPath() {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        return (fs::path(xdg) / "autodelve" / "settings.json").string();
    }
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".config" / "autodelve" / "settings.json").string();
    return {};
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
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // The usual first run: not a fault, but say where the file would be read from.
        log::Info("[Settings] no " + path + ", using the defaults");
        return Settings{};
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    const bool file = std::filesystem::is_regular_file(path, ec);
    if (file && in) text << in.rdbuf();
    if (!file || !in || in.bad()) {
        log::Warn("[Settings] cannot read " + path + ", using the defaults");
        return Settings{};
    }
    return FromJson(text.str(), path);
}

Settings Settings::FromJson(std::string_view text, std::string_view source) {
    Settings s;
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        log::Warn("[Settings] " + std::string(source) + " is not valid JSON (" + e.what() +
                  "), using the defaults");
        return s;
    }
    if (!root.is_object()) {
        log::Warn("[Settings] " + std::string(source) + " does not hold a JSON object, using the defaults");
        return s;
    }
    Reader(source, s).Read(root);
    return s;
}

}  // namespace ad
