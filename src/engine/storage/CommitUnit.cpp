#include "engine/storage/CommitUnit.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace ad::storage {
namespace fs = std::filesystem;

namespace {

WritePointHook& Hook() {
    static WritePointHook hook;
    return hook;
}

// By folder, the files of the unit whose journal is there but whose renames failed. Their
// staged files hold the newest bytes of those categories, which are blocked until a later
// finish, so no newer save is ever replaced by them.
std::map<std::string, std::vector<std::string>>& Unfinished() {
    static std::map<std::string, std::vector<std::string>> units;
    return units;
}

constexpr const char* kUnfinishedWhy =
    "its save unit could not be finished; the next start finishes it (see the log above)";

std::string FileName(const std::string& path) {
    return fs::path(path).filename().string();
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Remove(const std::string& path) {
    WritePoint("remove", path);
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

// The file names a whole journal lists; nothing when it is damaged.
std::optional<std::vector<std::string>> ReadJournal(const std::string& path,
                                                    const std::vector<std::string>& names, std::string& why) {
    const FileRead f = ReadSaveFile(path);
    if (f.kind != FileRead::Kind::File) {
        why = f.kind == FileRead::Kind::Unreadable ? "cannot be read (" + f.error + ")" : "is not a file";
        return std::nullopt;
    }
    const std::optional<Json> j = ParseCategory(f.bytes, &why);
    if (!j) return std::nullopt;
    const auto it = j->find("files");
    if (it == j->end() || !it->is_array() || it->empty()) {
        why = "names no files";
        return std::nullopt;
    }
    std::vector<std::string> out;
    for (const Json& e : *it) {
        if (!e.is_string() || std::find(names.begin(), names.end(), e.get<std::string>()) == names.end()) {
            why = "names a file that is not a save category: " + e.dump();
            return std::nullopt;
        }
        out.push_back(e.get<std::string>());
    }
    return out;
}

bool FinishFiles(const std::string& dir, const std::vector<std::string>& files, const std::string& journal);

// Renames each staged file over its own, then drops the journal; a failure keeps the journal
// and notes the unit as unfinished.
bool Finish(const std::string& dir, const std::vector<std::string>& files, const std::string& journal) {
    if (!FinishFiles(dir, files, journal)) {
        Unfinished()[dir] = files;
        return false;
    }
    Unfinished().erase(dir);
    return true;
}

bool FinishFiles(const std::string& dir, const std::vector<std::string>& files, const std::string& journal) {
    bool ok = true;
    for (const std::string& n : files) {
        const std::string path = dir + n;
        const std::string staged = path + kStagedExtension;
        if (!IsRegularFile(staged)) continue;  // renamed before the kill
        WritePoint("rename", path);
        if (::rename(staged.c_str(), path.c_str()) != 0) {
            log::Error("Save unit: cannot rename " + staged + " to " + path + ": " + std::strerror(errno));
            ok = false;
        }
    }
    // The journal goes only once every rename is durable, or a kill between could lose some.
    if (!ok || !SyncFolder(dir)) return false;
    if (!Remove(journal)) {
        log::Error("Save unit: cannot remove " + journal + ": " + std::strerror(errno));
        return false;
    }
    return SyncFolder(dir);
}

}  // namespace

void SetWritePointHook(WritePointHook hook) {
    Hook() = std::move(hook);
}

void WritePoint(const char* what, const std::string& path) {
    if (Hook()) Hook()(what, path);
}

bool CommitFiles(const std::vector<KvFile*>& files, const std::string& dir) {
    std::vector<KvFile*> todo;
    bool ok = true;
    for (KvFile* f : files) {
        if (!f || std::find(todo.begin(), todo.end(), f) != todo.end()) continue;
        if (!f->Writable()) {
            ok = false;
            continue;
        }
        if (!f->NothingToWrite()) todo.push_back(f);
    }
    if (todo.size() <= 1) {
        for (KvFile* f : todo) ok = f->Flush() && ok;
        return ok;
    }
    const std::string journal = dir + kJournalName;
    // A unit left unfinished is finished first: a new journal over its own would lose what its
    // staged files are for, and a later start would then drop them.
    if (IsRegularFile(journal)) {
        const auto it = Unfinished().find(dir);
        if (it == Unfinished().end() || !Finish(dir, it->second, journal)) {
            log::Error("Save unit not written: the save unit before it in " + dir +
                       " is not finished; every file of this one is as before");
            return false;
        }
        log::Info("Finished the save unit that could not be finished before");
    }
    std::string why;
    std::error_code ec;
    fs::create_directories(dir, ec);  // a first save makes the folder
    std::vector<std::string> staged;
    Json names = Json::array();
    auto dropStaged = [&] {
        for (const std::string& s : staged) ::unlink(s.c_str());
    };
    for (KvFile* f : todo) {
        const std::string path = f->path() + kStagedExtension;
        if (!WriteFileSynced(path, f->Bytes(), &why)) {
            dropStaged();
            log::Error("Save unit not written (" + why + "); every file of it is as before");
            return false;
        }
        staged.push_back(path);
        names.push_back(FileName(f->path()));
    }
    if (!WriteFileAtomic(journal, Json{{"files", names}}.dump(), &why)) {
        dropStaged();
        log::Error("Save unit not written (" + why + "); every file of it is as before");
        return false;
    }
    std::vector<std::string> list;
    for (const Json& n : names) list.push_back(n.get<std::string>());
    if (!Finish(dir, list, journal)) {
        log::Error("Save unit " + journal + " was not finished; the next start finishes it");
        for (KvFile* f : todo)
            if (IsRegularFile(f->path() + kStagedExtension)) f->Block(kUnfinishedWhy);
        return false;
    }
    return ok;
}

std::vector<std::string> RecoverCommit(const std::string& dir, const std::vector<std::string>& names) {
    if (dir.empty()) return {};
    Unfinished().erase(dir);
    const std::string journal = dir + kJournalName;
    // A journal cut short before its rename never counted.
    if (IsRegularFile(journal + ".tmp")) Remove(journal + ".tmp");
    std::error_code ec;
    if (fs::exists(fs::symlink_status(journal, ec))) {
        std::string why;
        if (std::optional<std::vector<std::string>> files = ReadJournal(journal, names, why)) {
            if (Finish(dir, *files, journal)) {
                log::Info("Finished the save unit an interrupted save left (" +
                          std::to_string(files->size()) + " files)");
                return {};
            }
            std::vector<std::string> staged;
            for (const std::string& n : *files)
                if (IsRegularFile(dir + n + kStagedExtension)) staged.push_back(n);
            log::Error(
                "The save unit an interrupted save left could not be finished; kept for the next start, "
                "and its files not yet replaced are not saved until then");
            return staged;
        }
        // Its staged files are dropped below, so the unit's old files stand.
        log::Error("Save journal " + journal + " " + why +
                   "; ignored, the files it would change are as before");
        Remove(journal);
    }
    for (const std::string& n : names) {
        const std::string staged = dir + n + kStagedExtension;
        if (!IsRegularFile(staged)) continue;
        if (Remove(staged))
            log::Info("Removed " + staged + ", left by a save unit that did not reach its journal");
        else
            log::Warn("Stale staged file " + staged + " cannot be removed: " + std::strerror(errno));
    }
    return {};
}

void BlockUnfinished(KvFile& file) {
    file.Block(kUnfinishedWhy);
}

}  // namespace ad::storage
