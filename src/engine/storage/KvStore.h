#pragma once
// The typed key-value save store: one JSON object per category file, an in-memory copy
// and an explicit flush.
//
//   ad::storage::SetDataRoot("/tmp/run1");               // --data-dir; else the XDG default
//   ad::storage::KvFile money(ad::storage::DataDir() + "Money.json", "Money");
//   money.Set("MONEY_NUM", 120);                         // memory only
//   int n = money.Get<int>("MONEY_NUM", 0);              // wrong type: the default, one log line
//   money.Flush();                                       // temp file, fsync, rename, fsync folder
//
// A file that cannot be parsed (or whose top level is not an object), and a folder or other
// non-file in its place, is renamed aside to "<file>.corrupt-<UTC time>", logged, and the
// category starts empty; it is never overwritten. Should the rename fail too, the category
// refuses to flush. A file that exists but cannot be read (no permission, an I/O error) is
// kept where it is, untouched: the category starts empty and refuses to flush, so the intact
// data is not saved over. A "<file>.tmp" left by an interrupted write is removed once the
// category has loaded. A file larger than kMaxSaveFileBytes is kept as an unreadable one is.
// A big value of a file of the plain form the game writes (see JsonCursor) stays text until
// it is asked for, so its own reader may read it straight from the text (Unparsed).
// Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace ad::storage {

using Json = nlohmann::json;

// The folder that holds "DATA/": the --data-dir folder once set, otherwise
// $XDG_DATA_HOME/autodelve (when absolute) or $HOME/.local/share/autodelve; empty when
// neither variable helps.
std::string DefaultDataRoot();
void SetDataRoot(std::string root);  // empty: back to the default
std::string DataRoot();
// DataRoot() + "/DATA/" (with a trailing '/'); empty when the root is empty.
std::string DataDir();
// Why saves cannot be written under `root` (a file in the way, a folder without write
// permission, a read-only or virtual file system); empty when they can. Makes "DATA/" when it
// is missing, and tries a file in it, which it removes again.
std::string DataFolderProblem(const std::string& root);
inline constexpr const char* kFileExtension = ".json";

// Parses a category file's text. A category is a JSON object; anything else (invalid
// JSON, a truncated file, another top-level type) gives nothing and the reason in `error`.
std::optional<Json> ParseCategory(std::string_view text, std::string* error = nullptr);

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class U, std::size_t N>
struct IsArray<std::array<U, N>> : std::true_type {};
template <class T>
struct IsTextMap : std::false_type {};
template <class U, class C, class A>
struct IsTextMap<std::map<std::string, U, C, A>> : std::true_type {};

// A fraction outside the int range would overflow a whole-number field of a record (undefined
// behaviour in the JSON library's conversion), so such a record is refused whole.
bool FractionsFitInt(const Json& j);
}  // namespace detail

// Reads `j` as T. Scalars are checked strictly (an int must be an integer in range, a bool
// a boolean, a text a string; a float takes any number); lists, fixed arrays and text-keyed
// maps are read element by element with the same checks; other records go through their JSON
// conversions, refused when a fraction in them lies outside the int range. Nothing on a
// mismatch.
template <class T>
std::optional<T> ReadAs(const Json& j) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return std::nullopt;
        return j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
            return static_cast<T>(v);
        }
        if (!j.is_number_integer()) return std::nullopt;
        const auto v = j.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                return std::nullopt;
        } else {
            if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max()) return std::nullopt;
        }
        return static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return std::nullopt;
        return static_cast<T>(j.get<double>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return std::nullopt;
        return j.get<std::string>();
    } else if constexpr (detail::IsVector<T>::value) {
        if (!j.is_array()) return std::nullopt;
        T out;
        out.reserve(j.size());
        for (const Json& e : j) {
            auto v = ReadAs<typename T::value_type>(e);
            if (!v) return std::nullopt;
            out.push_back(std::move(*v));
        }
        return out;
    } else if constexpr (detail::IsArray<T>::value) {
        if (!j.is_array() || j.size() != std::tuple_size_v<T>) return std::nullopt;
        T out{};
        for (std::size_t i = 0; i < out.size(); ++i) {
            auto v = ReadAs<typename T::value_type>(j[i]);
            if (!v) return std::nullopt;
            out[i] = std::move(*v);
        }
        return out;
    } else if constexpr (detail::IsTextMap<T>::value) {
        if (!j.is_object()) return std::nullopt;
        T out;
        for (const auto& [key, e] : j.items()) {
            auto v = ReadAs<typename T::mapped_type>(e);
            if (!v) return std::nullopt;
            out.emplace(key, std::move(*v));
        }
        return out;
    } else {
        if (!detail::FractionsFitInt(j)) return std::nullopt;
        try {
            return j.get<T>();
        } catch (const Json::exception&) {
            return std::nullopt;
        }
    }
}

// One category: the file at `path`, named `name` in log lines. An empty path keeps the
// category in memory only (nothing is read or written).
class KvFile {
  public:
    KvFile() = default;
    KvFile(std::string path, std::string name);

    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }

    template <class T>
    void Set(std::string_view key, const T& value) {
        Forget(key);
        data_[std::string(key)] = value;
    }
    void SetJson(std::string_view key, Json value) {
        Forget(key);
        data_[std::string(key)] = std::move(value);
    }
    // The stored value to write in place (null when new, or when it was still text): rewriting
    // a big list over its old self spares freeing and allocating every node of it.
    Json& Slot(std::string_view key) {
        Forget(key);
        return data_[std::string(key)];
    }
    // The stored value, or null when the key is absent.
    const Json* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    void Erase(std::string_view key) {
        Forget(key);
        data_.erase(std::string(key));
    }
    // The value's text as the file holds it, while it has not been parsed; else nothing.
    std::optional<std::string_view> Unparsed(std::string_view key) const;

    // The value as T; the default when absent, and also (with a log line) when stored
    // with another type.
    template <class T>
    T Get(std::string_view key, const T& defaultValue) const {
        const Json* j = Find(key);
        if (!j) return defaultValue;
        if (std::optional<T> v = ReadAs<T>(*j)) return std::move(*v);
        LogWrongType(key, *j);
        return defaultValue;
    }

    const Json& data() const {
        ParseAll();
        return data_;
    }

    // Writes the memory copy to the file atomically. An empty copy with no file on disk
    // writes nothing. False (logged) when the write fails or the category is blocked.
    bool Flush();
    // Flush's parts, for a commit of several files: whether the file may be written (false,
    // logged, when there is no folder or the file is blocked), whether there is nothing to
    // write (an empty copy, no file on disk), and the bytes to write.
    bool Writable() const;
    bool NothingToWrite() const;
    std::string Bytes() const;
    // Whether `key` exists in the file on disk (the memory copy is not consulted).
    bool KeyOnDisk(std::string_view key) const;
    // The file could not be read, or could not be moved aside; flushing would overwrite it.
    bool blocked() const { return blocked_; }
    // Why the file on disk could not be read (it was kept); empty when it could.
    const std::string& readError() const { return readError_; }
    // Where a corrupt file went; empty when none was found.
    const std::string& movedAsideTo() const { return movedAside_; }
    // For a reader that finds the file's contents wrong beyond its JSON: moves the file aside as
    // a damaged one would be (logged with `what`) and starts the category empty.
    void SetAside(const std::string& what);

  private:
    void Open();
    bool KeepBigValuesAsText(std::string& bytes);
    void Forget(std::string_view key);
    void ParseAll() const;
    void MoveAside(const std::string& what);
    void RemoveStaleTemp() const;
    void LogWrongType(std::string_view key, const Json& j) const;

    std::string path_;
    std::string name_;
    // Parsed on first use: values still text are in text_ (their spans), not in data_.
    struct TextValue {
        std::string key;
        std::size_t begin = 0, size = 0;
    };
    mutable Json data_ = Json::object();
    mutable std::string text_;
    mutable std::vector<TextValue> asText_;
    bool blocked_ = false;
    std::string readError_;
    std::string movedAside_;
};

// Reads a whole file; nothing when it is missing or unreadable (errno kept).
std::optional<std::string> ReadWholeFile(const std::string& path);

// What is at a save file's path, and its bytes when it is a readable file.
struct FileRead {
    enum class Kind { Missing, File, Folder, Other, Unreadable, TooBig };
    Kind kind = Kind::Missing;
    std::string bytes;        // Kind::File
    std::string error;        // Kind::Unreadable: why (the system's message)
    std::uintmax_t size = 0;  // Kind::TooBig: the file's size
};
// Never blocks on a pipe or device in place of the file: only a regular file is read, and only
// up to maxBytes (a larger one is TooBig, its bytes unread).
FileRead ReadSaveFile(const std::string& path, std::uintmax_t maxBytes = UINTMAX_MAX);
// The longest category the game writes, the weapon list, takes some 250 bytes a weapon: this holds
// over 16,000 weapons, and a category of this size loads in a fraction of a second. A larger file
// is refused, and kept.
inline constexpr std::uintmax_t kMaxSaveFileBytes = 4u << 20;
// Writes `bytes` to `path` through a temporary file, fsync and rename, then fsyncs the
// folder (made when missing). On failure the old file is untouched and `error` says why.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);
// Writes `bytes` to `path` in place and fsyncs it; on failure the file is removed.
bool WriteFileSynced(const std::string& path, std::string_view bytes, std::string* error = nullptr);
// Makes the renames and removals in the folder durable.
bool SyncFolder(const std::string& dir);

}  // namespace ad::storage
