#pragma once
// Reads keys of the settings file onto fields, logging each key it must refuse. The engine's
// own settings and the game's sections of the same file read through it:
//
//   const SettingsDocument doc = ReadSettingsDocument(path);  // once: no root when missing, refused
//   Links links = doc.Get<Links>(ReadLinks);                   // each section from the same root
//   // void ReadLinks(SettingsReader& r, const nlohmann::json& root, Links& out)
//   //     { if (const nlohmann::json* l = r.Section(root, "", "links")) r.String(*l, "links", "url",
//   out.url); }
//
// A key of the wrong type keeps the field's value with one line
// ("[Settings] <source>: "<parent>.<key>" is not a string, using the default "x""); an
// absent key leaves the field alone; unknown keys are ignored.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ad {

class SettingsReader {
  public:
    using json = nlohmann::json;
    explicit SettingsReader(std::string_view source) : source_(source) {}

    // The object under key, or null (a non-object logs and counts as absent).
    const json* Section(const json& obj, std::string_view parent, const std::string& key);
    // True when the key was there and taken.
    bool String(const json& obj, std::string_view parent, const std::string& key, std::string& out);
    void Bool(const json& obj, std::string_view parent, const std::string& key, bool& out);
    void StringList(const json& obj, std::string_view parent, const std::string& key,
                    std::vector<std::string>& out);
    // A number in [lo, hi].
    void Number(const json& obj, std::string_view parent, const std::string& key, double lo, double hi,
                double& out);
    // A port, 1 to 65535.
    void Port(const json& obj, std::string_view parent, const std::string& key, int& out);

    void Refuse(const std::string& key, std::string_view expected, const std::string& fallback) const;
    static std::string Join(std::string_view parent, std::string_view key);

  private:
    std::string source_;
};

// The settings text's top-level object. False with one line (none when quiet) when it is not
// valid JSON or not an object.
bool ParseSettingsObject(std::string_view text, std::string_view source, nlohmann::json& root,
                         bool quiet = false);

// A real settings file holds a few kilobytes; one far larger is refused unread.
inline constexpr std::size_t kMaxSettingsFileBytes = 1u << 20;

// The settings file, read and parsed once for every section of it.
struct SettingsDocument {
    std::string source;                  // the path, for log lines
    std::optional<nlohmann::json> root;  // the top-level object; none when the file gave none
    bool missing = false;                // there was no file (no line is logged for that)

    // One section, filled by read(reader, root, section) over its defaults.
    template <class Section, class Read>
    Section Get(Read read) const {
        Section s;
        if (root) {
            SettingsReader r(source);
            read(r, *root, s);
        }
        return s;
    }
};
// Only a regular file of at most kMaxSettingsFileBytes is read (a pipe or a device in its place
// would stall the start). A file that cannot be read, is refused or is not a JSON object gives
// no root, with one line (none when quiet: a second reader of the file).
SettingsDocument ReadSettingsDocument(const std::string& path, bool quiet = false);

}  // namespace ad

namespace ad {

using SettingsSection = std::function<void(SettingsReader&, const nlohmann::json& root)>;
// The text's object read with fn; false (and fn not run) as ParseSettingsObject.
bool ReadSettingsText(std::string_view text, std::string_view source, const SettingsSection& fn);

// One section of the settings, filled by read(reader, root, section) over its defaults: from a
// text, or from the file as a second reader (the engine's settings report a missing or broken
// file).
template <class Section, class Read>
Section ReadSectionText(std::string_view text, std::string_view source, Read read) {
    Section s;
    ReadSettingsText(text, source,
                     [&s, &read](SettingsReader& r, const nlohmann::json& root) { read(r, root, s); });
    return s;
}
template <class Section, class Read>
Section ReadSectionFile(const std::string& path, Read read) {
    return ReadSettingsDocument(path, true).Get<Section>(read);
}

}  // namespace ad
