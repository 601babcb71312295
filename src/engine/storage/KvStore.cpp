/*
 * Loads a category's JSON file into memory, serves reads and writes from that copy, and replaces
 * the file on an explicit flush. KvFile::Open calls ReadSaveFile and then takes the contents,
 * renames a bad file aside, or blocks the category so that no flush overwrites what is there. A
 * loaded category has two halves, data_ for parsed values and asText_ with text_ for big ones not
 * parsed yet, and a key must not stay in both. Writers therefore call Forget before touching
 * data_, and readers that need everything call ParseAll first.
 */
#include "engine/storage/KvStore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/UserFolder.h"
#include "engine/storage/CommitUnit.h"
#include "engine/storage/JsonCursor.h"

namespace ad::storage {
namespace fs = std::filesystem;

namespace {

std::string& RootOverride() {
    static std::string root;
    return root;
}

std::string Errno() {
    return std::strerror(errno);
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

bool FsyncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// write may take fewer bytes than asked: of 10 it may take 4, then p moves on by 4 and the loop
// tries the other 6. A signal (EINTR) repeats the same call. On false, part of the bytes may
// already be in the file.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string DefaultDataRoot() {
    return UserFolder("XDG_DATA_HOME", ".local/share");
}

// Trailing slashes go because DataDir adds its own: "/tmp/run1//" is kept as "/tmp/run1" and gives
// "/tmp/run1/DATA/". A root of just "/" is left alone.
void SetDataRoot(std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    RootOverride() = std::move(root);
}

std::string DataRoot() {
    return RootOverride().empty() ? DefaultDataRoot() : RootOverride();
}

std::string DataDir() {
    const std::string root = DataRoot();
    return root.empty() ? std::string() : root + "/DATA/";
}

std::string DataFolderProblem(const std::string& root) {
    if (root.empty()) return "no folder named";
    const std::string dir = root + "/DATA";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return "cannot make " + dir + ": " + ec.message();
    if (!fs::is_directory(dir, ec)) return dir + " is not a folder";
    // Permission bits say little for root or on a read-only mount: try a real file.
    std::string probe = dir + "/.write-test-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return "cannot write in " + dir + ": " + Errno();
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

namespace detail {
bool FractionsFitInt(const Json& j) {
    // Iterative: a hostile file may nest deeper than the stack would take.
    std::vector<const Json*> todo{&j};
    while (!todo.empty()) {
        const Json* e = todo.back();
        todo.pop_back();
        if (e->is_number_float()) {
            const double v = e->get<double>();
            // Conversion to int drops the fraction, so -2147483648.5 still becomes -2147483648 and
            // passes, while 2147483648.0 is one past the largest int. The test is negated so that
            // NaN, for which both comparisons are false, is refused too.
            if (!(v > -2147483649.0 && v < 2147483648.0)) return false;
        } else if (e->is_structured()) {
            for (const Json& c : *e) todo.push_back(&c);
        }
    }
    return true;
}
}  // namespace detail

std::optional<Json> ParseCategory(std::string_view text, std::string* error) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        if (error) *error = text.empty() ? "empty file" : "not valid JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        if (error) *error = std::string("top level is ") + j.type_name() + ", not an object";
        return std::nullopt;
    }
    return j;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

// Type and size come from fstat on the opened descriptor, so they describe the file that is then
// read even if the path is replaced in between. Open moves Folder and Other aside, but leaves
// Unreadable and TooBig in place and blocks the category.
FileRead ReadSaveFile(const std::string& path, std::uintmax_t maxBytes) {
    FileRead out;
    auto unreadable = [&] {
        out.kind = FileRead::Kind::Unreadable;
        out.error = Errno();
        return out;
    };
    struct stat st {};
    // lstat looks at a link itself, so a link to nothing is not taken for Missing: it goes on to
    // open, fails there with ENOENT and is reported as Other.
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return out;  // Missing (also a folder on the way that is absent)
        return unreadable();              // e.g. the folder may not be searched
    }
    // O_NONBLOCK: opening a pipe put in the file's place must not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ELOOP) {  // a link to nothing, or a loop of links
            out.kind = FileRead::Kind::Other;
            return out;
        }
        return unreadable();
    }
    // Closes the descriptor on each return below. unreadable() has put the errno text into out
    // before this destructor runs, so close cannot change the reason.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0) return unreadable();
    if (S_ISDIR(st.st_mode)) {
        out.kind = FileRead::Kind::Folder;
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.kind = FileRead::Kind::Other;
        return out;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        out.kind = FileRead::Kind::TooBig;
        out.size = static_cast<std::uintmax_t>(st.st_size);
        return out;
    }
    out.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[1 << 16];
    while (true) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            out.bytes.clear();
            return unreadable();
        }
        if (n == 0) break;
        out.bytes.append(buf, static_cast<std::size_t>(n));
        // Checked again because the file may grow after fstat. With a limit of 10, a file of 10
        // bytes is accepted and an 11th makes it TooBig; size is then what was read so far.
        if (out.bytes.size() > maxBytes) {
            out.kind = FileRead::Kind::TooBig;
            out.size = out.bytes.size();
            out.bytes.clear();
            return out;
        }
    }
    out.kind = FileRead::Kind::File;
    return out;
}

// O_TRUNC empties the file before the first write and a failure unlinks it, so do not pass a path
// that holds the only good copy; WriteFileAtomic passes its temporary name.
bool WriteFileSynced(const std::string& path, std::string_view bytes, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        ::unlink(path.c_str());
        return false;
    };
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot open " + path + ": " + Errno());
    bool written = WriteAll(fd, bytes);
    if (written) {
        WritePoint("sync", path);
        written = ::fsync(fd) == 0;
    }
    if (!written) {
        // Taken before close, which may set errno itself.
        const std::string why = Errno();
        ::close(fd);
        return fail("cannot write " + path + ": " + why);
    }
    if (::close(fd) != 0) return fail("cannot close " + path + ": " + Errno());
    return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    const fs::path target(path);
    const fs::path dir = target.parent_path();
    std::error_code ec;
    if (!dir.empty()) {
        fs::create_directories(dir, ec);
        if (ec) return fail("cannot make folder " + dir.string() + ": " + ec.message());
    }
    // In the same folder as the target, so that the rename stays within one file system, as rename
    // requires. RemoveStaleTemp looks for this same name.
    const std::string tmp = path + ".tmp";
    // The bytes must be on disk before the rename: otherwise a power cut could leave the final
    // name on a file whose contents never arrived, with the old save already gone.
    if (!WriteFileSynced(tmp, bytes, error)) return false;
    WritePoint("rename", path);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const std::string why = Errno();
        ::unlink(tmp.c_str());
        return fail("cannot rename " + tmp + " to " + path + ": " + why);
    }
    // The rename itself is durable only once the folder is synced.
    if (!SyncFolder(dir.empty() ? std::string(".") : dir.string()))
        return fail("cannot sync folder " + dir.string() + ": " + Errno());
    return true;
}

bool SyncFolder(const std::string& dir) {
    WritePoint("sync-folder", dir);
    return FsyncPath(dir, O_RDONLY | O_DIRECTORY);
}

KvFile::KvFile(std::string path, std::string name) : path_(std::move(path)), name_(std::move(name)) {
    Open();
}

// Settles what the category starts from. An unreadable or oversized file sets blocked_ and returns
// early; a bad one is renamed away, which frees the path for a new save. Nothing in this class
// clears blocked_ again.
void KvFile::Open() {
    if (path_.empty()) return;  // no data folder: memory only
    FileRead f = ReadSaveFile(path_, kMaxSaveFileBytes);
    switch (f.kind) {
        case FileRead::Kind::Missing:
            break;  // a fresh category
        case FileRead::Kind::TooBig:
            f.error = std::to_string(f.size) + " bytes, more than the game ever saves in one file";
            [[fallthrough]];
        case FileRead::Kind::Unreadable:
            blocked_ = true;
            readError_ = f.error;
            log::Error("Save file " + path_ + " cannot be read (" + f.error + "); kept as it is; " + name_ +
                       " starts from defaults and is not saved until the game starts with it readable");
            return;  // nothing else of this category is touched
        case FileRead::Kind::Folder:
            MoveAside("is a folder, not a file");
            break;
        case FileRead::Kind::Other:
            MoveAside("is not a regular file");
            break;
        case FileRead::Kind::File: {
            if (KeepBigValuesAsText(f.bytes)) break;
            std::string why;
            if (std::optional<Json> j = ParseCategory(f.bytes, &why))
                data_ = std::move(*j);
            else
                MoveAside("is damaged (" + why + ")");
            break;
        }
    }
    if (!blocked_) RemoveStaleTemp();
}

namespace {
// A value this long stays text until asked for: a weapon list of some 250 weapons.
constexpr std::size_t kTextValueBytes = 64 * 1024;
}  // namespace

// The file's top level read by the cursor: small values parsed now, big ones kept as text.
// False, with nothing kept, when the file is not of the cursor's plain form (or has a key
// twice): the full parser then reads it, and judges it.
bool KvFile::KeepBigValuesAsText(std::string& bytes) {
    if (bytes.size() < kTextValueBytes) return false;
    JsonCursor in(bytes);
    std::vector<TextValue> values;
    if (!in.Take('{')) return false;
    if (!in.Take('}')) {
        do {
            const std::optional<std::string_view> key = in.String();
            if (!key || !in.Take(':')) return false;
            // Begin and size are offsets, not pointers, so they still hold after bytes is moved
            // into text_. For {"A":[1]} the key is A, begin is 5 and size is 3.
            TextValue v{std::string(*key), 0, 0};
            in.AtEnd();  // past the blanks
            v.begin = in.pos();
            if (!in.SkipValue()) return false;
            v.size = in.pos() - v.begin;
            values.push_back(std::move(v));
        } while (in.Take(','));
        if (!in.Take('}')) return false;
    }
    if (!in.AtEnd()) return false;
    Json parsed = Json::object();
    std::vector<TextValue> big;
    for (TextValue& v : values) {
        // A key with escapes in it, or one given twice, is the full parser's to read.
        if (v.key.find('\\') != std::string::npos || parsed.contains(v.key)) return false;
        for (const TextValue& b : big)
            if (b.key == v.key) return false;
        if (v.size >= kTextValueBytes) {
            big.push_back(std::move(v));
            continue;
        }
        const std::string_view text(bytes.data() + v.begin, v.size);
        Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        if (j.is_discarded()) return false;
        parsed[v.key] = std::move(j);
    }
    if (big.empty()) return false;
    // The members change only from here on, after the last test that can fail, so a false return
    // leaves both them and bytes whole for the full parser.
    data_ = std::move(parsed);
    asText_ = std::move(big);
    text_ = std::move(bytes);
    return true;
}

// The view points into text_, so it is good only until ParseAll, SetAside or the Forget of the
// last text value releases that string. Finish with it before calling data(), Bytes() or Find on a
// key still kept as text.
std::optional<std::string_view> KvFile::Unparsed(std::string_view key) const {
    for (const TextValue& v : asText_)
        if (v.key == key) return std::string_view(text_).substr(v.begin, v.size);
    return std::nullopt;
}

// Has to run before data_ gets a new value for the key. If the old span stayed in asText_, the
// next ParseAll would parse it over the new value, and an erased key would come back.
void KvFile::Forget(std::string_view key) {
    for (auto it = asText_.begin(); it != asText_.end(); ++it) {
        if (it->key != key) continue;
        asText_.erase(it);
        // The text can go only with its last span. Swapping gives the memory back, which clear()
        // need not do.
        if (asText_.empty()) std::string().swap(text_);
        return;
    }
}

// Const because plain reads trigger it: the three members it changes are mutable. A second call
// finds asText_ empty and parses nothing.
void KvFile::ParseAll() const {
    for (const TextValue& v : asText_) {
        const std::string_view text = std::string_view(text_).substr(v.begin, v.size);
        Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        // The cursor checked the text: a value it passed and the parser refuses is a fault here.
        if (j.is_discarded())
            log::Error("Save file " + path_ + ": " + v.key + " could not be parsed again; left out");
        else
            data_[v.key] = std::move(j);
    }
    asText_.clear();
    std::string().swap(text_);
}

void KvFile::MoveAside(const std::string& what) {
    std::error_code ec;
    std::string aside = path_ + ".corrupt-" + UtcStamp();
    // rename would silently replace an earlier file of the same name, and the stamp changes only
    // once a second, so a free name is sought: the stamp alone, then with "-2", "-3" and so on.
    // symlink_status counts a dangling link as taken.
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = path_ + ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
    if (::rename(path_.c_str(), aside.c_str()) != 0) {
        blocked_ = true;
        log::Error("Save file " + path_ + " " + what + " and cannot be moved aside (" + Errno() + "); " +
                   name_ + " starts from defaults and will not be written");
        return;
    }
    movedAside_ = aside;
    log::Error("Save file " + path_ + " " + what + "; moved aside to " + aside + "; " + name_ +
               " starts from defaults");
}

void KvFile::SetAside(const std::string& what) {
    if (path_.empty() || blocked_) return;
    data_ = Json::object();
    asText_.clear();
    std::string().swap(text_);
    MoveAside(what);
}

// A write cut short leaves its temporary file; the category has loaded without it.
void KvFile::RemoveStaleTemp() const {
    const std::string tmp = path_ + ".tmp";
    struct stat st {};
    if (::lstat(tmp.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    if (::unlink(tmp.c_str()) != 0) {
        log::Warn("Stale temporary file " + tmp + " cannot be removed: " + Errno());
        return;
    }
    log::Info("Removed " + tmp + ", left by an interrupted save of " + name_);
}

const Json* KvFile::Find(std::string_view key) const {
    // Asking for one text value parses all of them and releases text_. A reader that wants the raw
    // text must call Unparsed before Find or Has.
    if (Unparsed(key)) ParseAll();
    auto it = data_.find(key);
    return it == data_.end() ? nullptr : &*it;
}

void KvFile::LogWrongType(std::string_view key, const Json& j) const {
    log::Warn("Save key " + name_ + "/" + std::string(key) + " holds a " + j.type_name() +
              " of the wrong kind; using the default");
}

bool KvFile::Writable() const {
    if (path_.empty()) {
        log::Error("Save file " + name_ + " was not written: no data folder");
        return false;
    }
    if (blocked_) {
        log::Error("Save file " + path_ + " was not written: the unreadable file there was kept");
        return false;
    }
    return true;
}

bool KvFile::NothingToWrite() const {
    std::error_code ec;
    // An empty category whose file exists still has to be written, as {}, or erased keys would
    // come back on the next start.
    return data_.empty() && asText_.empty() && !fs::exists(fs::symlink_status(path_, ec));
}

std::string KvFile::Bytes() const {
    // Values still kept as text are missing from data_; dumping without this would drop them from
    // the save.
    ParseAll();
    // The replace handler puts U+FFFD for bytes that are not UTF-8, where the default handler
    // would throw in the middle of a save.
    return data_.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool KvFile::Flush() {
    if (!Writable()) return false;
    if (NothingToWrite()) return true;
    std::string why;
    if (!WriteFileAtomic(path_, Bytes(), &why)) {
        log::Error("Save file " + path_ + " was not written: " + why);
        return false;
    }
    return true;
}

// Reads and parses the whole file on each call. A missing, unreadable or damaged file gives the
// same false as an absent key.
bool KvFile::KeyOnDisk(std::string_view key) const {
    if (path_.empty()) return false;
    std::optional<std::string> text = ReadWholeFile(path_);
    if (!text) return false;
    std::optional<Json> j = ParseCategory(*text);
    return j && j->contains(key);
}

}  // namespace ad::storage
