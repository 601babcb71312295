/*
 * Keeps one key-value file per save category and writes them to storage, singly or as a unit.
 * CreateSaveFiles settles any interrupted commit, then fills _saveFiles, whose order defines the
 * indexes that the other methods take. SyncAt flushes at once when no unit is open; otherwise it
 * collects indexes in unitFiles_, which the outermost EndUnit commits together. DeleteAllData uses
 * none of this state and works on the folder alone.
 */
#include "services/FileMgr.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/storage/CommitUnit.h"

namespace ad {
namespace fs = std::filesystem;

void FileMgr::CreateSaveFiles(const std::vector<std::string>& names) {
    _saveFiles.clear();
    const std::string dir = storage::DataDir();
    dir_ = dir;
    if (dir.empty())
        log::Error("No data folder (set XDG_DATA_HOME or HOME, or pass --data-dir); nothing will be saved");
    // Indexes noted by a unit still open refer to the list just cleared, so that unit is
    // abandoned; its later EndUnit finds depth 0 and reports an error.
    unitDepth_ = 0;
    unitFiles_.clear();
    // A unit a kill cut short is finished (or dropped) before any category reads its file.
    std::vector<std::string> unfinished;
    if (!dir.empty()) {
        std::vector<std::string> files;
        for (const std::string& n : names) files.push_back(n + storage::kFileExtension);
        unfinished = storage::RecoverCommit(dir, files);
    }
    _saveFiles.reserve(names.size());
    // Without a folder the categories stay in memory rather than land in the working folder.
    for (const std::string& n : names) {
        const std::string file = n + storage::kFileExtension;
        storage::KvFile& f = _saveFiles.emplace_back(dir.empty() ? std::string() : dir + file, n);
        // Compared with the extension on, the form in which the names were passed to
        // RecoverCommit.
        if (std::find(unfinished.begin(), unfinished.end(), file) != unfinished.end())
            storage::BlockUnfinished(f);
    }
    IsReady = true;
}

storage::KvFile* FileMgr::FileAt(int index) {
    // Casting const away is valid because this overload runs only on a non-const FileMgr.
    return const_cast<storage::KvFile*>(static_cast<const FileMgr*>(this)->FileAt(index));
}

const storage::KvFile* FileMgr::FileAt(int index) const {
    if (index < 0 || index >= fileCount()) {
        log::Error("Save file index out of range: " + std::to_string(index));
        return nullptr;
    }
    // Points into the vector, so a pointer kept across another CreateSaveFiles dangles.
    return &_saveFiles[static_cast<std::size_t>(index)];
}

std::vector<std::string> FileMgr::UnreadableFiles() const {
    std::vector<std::string> out;
    for (const storage::KvFile& f : _saveFiles)
        if (!f.readError().empty() && !f.tooLarge()) out.push_back(f.name() + storage::kFileExtension);
    return out;
}

std::vector<std::string> FileMgr::OversizedFiles() const {
    std::vector<std::string> out;
    for (const storage::KvFile& f : _saveFiles)
        if (f.tooLarge()) out.push_back(f.name() + storage::kFileExtension);
    return out;
}

bool FileMgr::SyncAt(const std::vector<int>& indexes) {
    if (indexes.empty()) {
        log::Info("<color=green>Sync failed. no fileName.</color>");
        return true;
    }
    if (InUnit()) {
        // Each category is noted once, however often it is synced: 3, 5, 3 leaves 3, 5. Checking
        // the index here lets EndUnit use the list without a range check.
        for (int i : indexes)
            if (FileAt(i) && std::find(unitFiles_.begin(), unitFiles_.end(), i) == unitFiles_.end())
                unitFiles_.push_back(i);
        return true;
    }
    std::string names;
    bool ok = true;
    for (int i : indexes) {
        storage::KvFile* f = FileAt(i);
        if (!f) {
            ok = false;
            continue;
        }
        // Flush stands left of the && so that it still runs after an earlier file has failed; the
        // other way round, one failure would skip all later files.
        ok = f->Flush() && ok;
        if (!names.empty()) names += ",";
        names += f->name();
    }
    log::Info("<color=green>SyncData :" + names + "</color>");
    return ok;
}

bool FileMgr::EndUnit() {
    if (unitDepth_ == 0) {
        log::Error("FileMgr::EndUnit without a unit open");
        return false;
    }
    // With two units open, the inner call takes the depth from 2 to 1 and returns without writing;
    // only the step from 1 to 0 goes on to commit.
    if (--unitDepth_ > 0 || unitFiles_.empty()) return true;
    std::vector<storage::KvFile*> files;
    std::string names;
    // The list is emptied before the commit, so the next unit starts with nothing noted whether or
    // not this one succeeds.
    for (int i : std::exchange(unitFiles_, {})) {
        files.push_back(&_saveFiles[static_cast<std::size_t>(i)]);
        names += (names.empty() ? "" : ",") + files.back()->name();
    }
    const bool ok = storage::CommitFiles(files, dir_);
    log::Info("<color=green>SyncData :" + names + "</color>");
    return ok;
}

bool FileMgr::DeleteAllData() {
    const std::string root = storage::DataRoot();
    if (root.empty()) {
        log::Error("DeleteAllData refused: no data folder is known");
        return false;
    }
    std::error_code ec;
    // Made absolute so that the test below can recognise a bare filesystem root, and so that a
    // relative data root is resolved before anything is removed.
    const fs::path base = fs::absolute(fs::path(root), ec);
    if (ec || base.empty() || base == base.root_path()) {
        log::Error("DeleteAllData refused: data folder " + root + " is not a usable folder");
        return false;
    }
    const fs::path dir = base / "DATA";
    // symlink_status does not follow links, so a link named DATA shows up as a link; plain status
    // would describe its target and let the check below pass.
    const fs::file_status st = fs::symlink_status(dir, ec);
    if (!fs::exists(st)) return true;  // nothing saved yet
    if (fs::is_symlink(st) || !fs::is_directory(st)) {
        log::Error("DeleteAllData refused: " + dir.string() + " is not the game's own folder");
        return false;
    }
    fs::remove_all(dir, ec);
    if (ec) {
        log::Error("DeleteAllData failed for " + dir.string() + ": " + ec.message());
        return false;
    }
    log::Info("DeleteAllData: removed " + dir.string());
    return true;
}

}  // namespace ad
