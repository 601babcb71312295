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
//
// Should a rename fail after the journal (an I/O error, something in the way), the journal
// stays and the files whose staged bytes are still there are blocked (KvFile::Block) for the
// rest of the run: the staged bytes are the newest of those categories and the next start
// renames them, so no later save may land under them. The next unit in the folder finishes
// that one first, and is refused (nothing written) while it cannot.
bool CommitFiles(const std::vector<KvFile*>& files, const std::string& dir);
// Finishes or drops the unit a kill interrupted in `dir`. `names` are the file names
// ("Money.json") a journal may name; any other name in it makes the journal damaged. Returns
// the names whose files must be blocked (BlockUnfinished) once opened: those of a whole
// journal that could not be finished, whose staged bytes wait for the next start.
std::vector<std::string> RecoverCommit(const std::string& dir, const std::vector<std::string>& names);
void BlockUnfinished(KvFile& file);

// Every durable step of a save (each fsync, rename and removal) calls the hook first, with
// what it is about to do ("sync", "rename", "sync-folder", "remove") and the path. A test
// counts the steps and stops the process at one of them; none is set in the game.
using WritePointHook = std::function<void(const char* what, const std::string& path)>;
void SetWritePointHook(WritePointHook hook);
void WritePoint(const char* what, const std::string& path);

}  // namespace ad::storage
