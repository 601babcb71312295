#include "engine/core/SettingsReader.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace ad {

std::string SettingsReader::Join(std::string_view parent, std::string_view key) {
    return parent.empty() ? std::string(key) : std::string(parent) + "." + std::string(key);
}

void SettingsReader::Refuse(const std::string& key, std::string_view expected,
                            const std::string& fallback) const {
    log::Warn("[Settings] " + source_ + ": \"" + key + "\" " + std::string(expected) + ", using the default " +
              fallback);
}

const SettingsReader::json* SettingsReader::Section(const json& obj, std::string_view parent,
                                                    const std::string& key) {
    auto it = obj.find(key);
    if (it == obj.end()) return nullptr;
    if (!it->is_object()) {
        log::Warn("[Settings] " + source_ + ": \"" + Join(parent, key) +
                  "\" is not an object, using the defaults for it");
        return nullptr;
    }
    return &*it;
}

bool SettingsReader::String(const json& obj, std::string_view parent, const std::string& key,
                            std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return false;
    if (!it->is_string()) {
        Refuse(Join(parent, key), "is not a string", "\"" + out + "\"");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

void SettingsReader::Bool(const json& obj, std::string_view parent, const std::string& key, bool& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (!it->is_boolean()) return Refuse(Join(parent, key), "is not true or false", out ? "true" : "false");
    out = it->get<bool>();
}

void SettingsReader::StringList(const json& obj, std::string_view parent, const std::string& key,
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

void SettingsReader::Number(const json& obj, std::string_view parent, const std::string& key, double lo,
                            double hi, double& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    const double v = it->is_number() ? it->get<double>() : std::nan("");
    if (!(v >= lo && v <= hi))
        return Refuse(Join(parent, key), fmt::format("is not a number from {} to {}", lo, hi), fmt::format("{}", out));
    out = v;
}

void SettingsReader::Port(const json& obj, std::string_view parent, const std::string& key, int& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    const std::string name = Join(parent, key);
    if (!it->is_number_integer()) return Refuse(name, "is not a whole number", std::to_string(out));
    const long long v =
        it->is_number_unsigned() && it->get<std::uint64_t>() > 65535u ? 65536 : it->get<long long>();
    if (v < 1 || v > 65535) return Refuse(name, "is not a port (1 to 65535)", std::to_string(out));
    out = static_cast<int>(v);
}

bool ParseSettingsObject(std::string_view text, std::string_view source, nlohmann::json& root, bool quiet) {
    try {
        root = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        if (!quiet)
            log::Warn("[Settings] " + std::string(source) + " is not valid JSON (" + e.what() + "), using the defaults");
        return false;
    }
    if (!root.is_object()) {
        if (!quiet)
            log::Warn("[Settings] " + std::string(source) + " does not hold a JSON object, using the defaults");
        return false;
    }
    return true;
}

bool ReadSettingsObject(const std::string& path, nlohmann::json& root, bool* missing, bool quiet) {
    std::error_code ec;
    if (missing) *missing = false;
    if (!std::filesystem::exists(path, ec)) {
        if (missing) *missing = true;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    const bool file = std::filesystem::is_regular_file(path, ec);
    if (file && in) text << in.rdbuf();
    if (!file || !in || in.bad()) {
        if (!quiet) log::Warn("[Settings] cannot read " + path + ", using the defaults");
        return false;
    }
    return ParseSettingsObject(text.str(), path, root, quiet);
}

bool ReadSettingsText(std::string_view text, std::string_view source, const SettingsSection& fn) {
    nlohmann::json root;
    if (!ParseSettingsObject(text, source, root)) return false;
    SettingsReader r(source);
    fn(r, root);
    return true;
}

bool ReadSettingsFile(const std::string& path, const SettingsSection& fn, bool* missing, bool quiet) {
    nlohmann::json root;
    if (!ReadSettingsObject(path, root, missing, quiet)) return false;
    SettingsReader r(path);
    fn(r, root);
    return true;
}

}  // namespace ad
