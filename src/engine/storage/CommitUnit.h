#pragma once
// Several category files written as one unit: after a kill at any moment, the next start finds
// every file of the unit old or every file new, never a mix.
//
//   std::vector<KvFile*> files{&money, &wpns};
//   storage::CommitFiles(files, dir);          // stage, journal, rename, drop the journal
//   storage::RecoverCommit(dir, {"Money.json", "WpnList.json"});  // at start, before opening
//
// How: each file's new bytes go to "<file>.next" (synced); then the journal "commit.journal"
// naming them is written whole (temp file, sync, rename, folder sync). From that moment the
// unit counts as done: each "<file>.next" is renamed over its file, the folder synced, the
// journal removed. A start that finds the journal finishes the renames; one that finds no
// journal removes the staged files, so the old files stand. A damaged journal is logged and
// treated as none.
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/KvStore.h"

namespace ad::storage {

inline constexpr const char* kJournalName = "commit.journal";
inline constexpr const char* kStagedExtension = ".next";

// Writes the files as one unit. Files with nothing to write are left out; one file left is
// written alone (KvFile::Flush). False (logged) when a file is blocked or a write fails; when
// the journal was not written, no file changed.
bool CommitFiles(const std::vector<KvFile*>& files, const std::string& dir);
// Finishes or drops the unit a kill interrupted in `dir`. `names` are the file names
// ("Money.json") a journal may name; any other name in it makes the journal damaged.
void RecoverCommit(const std::string& dir, const std::vector<std::string>& names);

// Every durable step of a save (each fsync, rename and removal) calls the hook first, with
// what it is about to do ("sync", "rename", "sync-folder", "remove") and the path. A test
// counts the steps and stops the process at one of them; none is set in the game.
using WritePointHook = std::function<void(const char* what, const std::string& path)>;
void SetWritePointHook(WritePointHook hook);
void WritePoint(const char* what, const std::string& path);

}  // namespace ad::storage
