/*
 * Gets a settings file or text into parsed JSON and reads typed values out of it.
 * ParseSettingsObject is the gate: only a top-level object gets through, and the readers then look
 * up one key at a time. A missing key is passed over without a log line; a value of the wrong type
 * or range is logged and leaves the caller's variable as it was, so that variable must hold the
 * default beforehand.
 */
#include "engine/core/SettingsReader.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/KvStore.h"

namespace ad {

// "timeServer" and "port" give "timeServer.port"; a top-level key, with an empty parent, stays
// bare.
std::string SettingsReader::Join(std::string_view parent, std::string_view key) {
    return parent.empty() ? std::string(key) : std::string(parent) + "." + std::string(key);
}

void SettingsReader::Refuse(const std::string& key, std::string_view expected,
                            const std::string& fallback) const {
    log::Warn("[Settings] " + source_ + ": \"" + key + "\" " + std::string(expected) +
              ", using the default " + fallback);
}

// Null both for a missing key and for a value that is no object; only the second is logged. The
// result points into obj and must not outlive it.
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

// True only when out was written, which lets a caller put its own check behind it; a missing key
// and a refused one both give false.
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
        // One entry of another type refuses the whole list; an empty list passes and replaces the
        // default.
        for (const json& e : *it) ok = ok && e.is_string();
    }
    if (!ok) return Refuse(Join(parent, key), "is not a list of strings", "list");
    out = it->get<std::vector<std::string>>();
}

void SettingsReader::Number(const json& obj, std::string_view parent, const std::string& key, double lo,
                            double hi, double& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    // NaN stands for a value that is no number. It fails both comparisons, so the negated test
    // below refuses it just like a number out of range; lo and hi themselves are allowed.
    const double v = it->is_number() ? it->get<double>() : std::nan("");
    if (!(v >= lo && v <= hi))
        return Refuse(Join(parent, key), fmt::format("is not a number from {} to {}", lo, hi),
                      fmt::format("{}", out));
    out = v;
}

void SettingsReader::Port(const json& obj, std::string_view parent, const std::string& key, int& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    const std::string name = Join(parent, key);
    // A number written with a fraction, even 123.0, is refused here.
    if (!it->is_number_integer()) return Refuse(name, "is not a whole number", std::to_string(out));
    // An unsigned value may not fit long long, so one above 65535 becomes 65536 before any
    // conversion and fails the range test: 70000 turns into 65536. Negative numbers are not
    // unsigned and come through unchanged.
    const long long v =
        it->is_number_unsigned() && it->get<std::uint64_t>() > 65535u ? 65536 : it->get<long long>();
    if (v < 1 || v > 65535) return Refuse(name, "is not a port (1 to 65535)", std::to_string(out));
    out = static_cast<int>(v);
}

// Use root only after true: a failed quiet parse leaves a discarded value in it, and valid JSON
// that is no object stays there too.
bool ParseSettingsObject(std::string_view text, std::string_view source, nlohmann::json& root, bool quiet) {
    if (quiet) {
        // No line to write: no exception (and its message) to make.
        root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        return !root.is_discarded() && root.is_object();
    }
    try {
        root = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        if (!quiet)
            log::Warn("[Settings] " + std::string(source) + " is not valid JSON (" + e.what() +
                      "), using the defaults");
        return false;
    }
    if (!root.is_object()) {
        if (!quiet)
            log::Warn("[Settings] " + std::string(source) +
                      " does not hold a JSON object, using the defaults");
        return false;
    }
    return true;
}

SettingsDocument ReadSettingsDocument(const std::string& path, bool quiet) {
    SettingsDocument doc;
    doc.source = path;
    const storage::FileRead f = storage::ReadSaveFile(path, kMaxSettingsFileBytes);
    using Kind = storage::FileRead::Kind;
    auto refuse = [&](const std::string& why) {
        if (!quiet) log::Warn("[Settings] " + path + " " + why + ", using the defaults");
        return doc;
    };
    switch (f.kind) {
        // No log line here; the flag lets the caller decide what to say about a missing file.
        case Kind::Missing:
            doc.missing = true;
            return doc;
        case Kind::File:
            break;
        case Kind::TooBig:
            return refuse(fmt::format("holds {} bytes, far more than a settings file (at most {})", f.size,
                                      kMaxSettingsFileBytes));
        case Kind::Folder:
        case Kind::Other:
            // A pipe or a device would stall the start; the reason a player can act on.
            return refuse(f.kind == Kind::Folder ? "is a folder, not a file" : "is not a regular file");
        case Kind::Unreadable:
            if (!quiet)
                log::Warn("[Settings] cannot read " + path + " (" + f.error + "), using the defaults");
            return doc;
    }
    nlohmann::json root;
    // A failed parse has logged its own line unless quiet, and doc.root is then left untouched.
    if (ParseSettingsObject(f.bytes, path, root, quiet)) doc.root = std::move(root);
    return doc;
}

// On false, fn was not called. True means only that the text held an object; single keys may still
// have been refused.
bool ReadSettingsText(std::string_view text, std::string_view source, const SettingsSection& fn) {
    nlohmann::json root;
    if (!ParseSettingsObject(text, source, root)) return false;
    SettingsReader r(source);
    fn(r, root);
    return true;
}

}  // namespace ad
