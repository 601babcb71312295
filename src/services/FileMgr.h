#pragma once
// The save-file layer: one store file per save category under "DATA/", typed Save and
// Load against the in-memory copies, Sync to storage on request.
//
//   FileMgr files;
//   files.Init<SaveFileName>();                                  // one file per value, in order
//   files.Save(SaveFileName::Money, "MONEY_NUM", 120);           // memory only, one log line
//   int m = files.Load(SaveFileName::Money, "MONEY_NUM", 0);     // the default when absent
//   files.Sync({SaveFileName::Money});                           // now on storage
//   files.FileExists(SaveFileName::GameStartFlag, "GAME_START"); // asks storage, not memory
//
// One player action saves its categories as one unit: between BeginUnit and the matching
// EndUnit (or in the life of a Unit), Sync only notes the files, and the outermost EndUnit
// writes them all at once (engine/storage/CommitUnit.h): after a kill, the next start finds
// all of them as before or all as after. Units nest; an inner one commits with the outer.
//
//   {
//       FileMgr::Unit unit(files);
//       files.Save(SaveFileName::Money, "MONEY_NUM", 20);
//       files.Sync({SaveFileName::Money});        // noted
//       files.Sync({SaveFileName::PlayerLv});     // noted
//       bool done = unit.Commit();                // both written, or neither changed
//   }                                             // (or at the end of the scope)
//
// Values: bool, ints, floats, texts, lists, arrays, maps and records with JSON conversions
// (to_json/from_json, e.g. NLOHMANN_DEFINE_TYPE_INTRUSIVE). The category enum is any AD_ENUM
// numbered 0..n-1; its value names are the file names. Main thread only.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/storage/KvStore.h"

namespace ad {

class FileMgr {
  public:
    static constexpr const char* DIR_NAME = "DATA/";

    // False until Init has opened the files.
    bool IsReady = false;

    template <class E>
    void Init() {
        std::vector<std::string> names;
        for (E v : EnumValues<E>()) names.push_back(EnumName(v));
        CreateSaveFiles(names);
    }
    // Opens one file per name, at the name's index, under the current data folder.
    void CreateSaveFiles(const std::vector<std::string>& names);

    template <class E, class T>
    void Save(E fileName, std::string_view key, const T& param) {
        SaveAt(static_cast<int>(fileName), key, param);
    }
    template <class E>
    void Save(E fileName, std::string_view key, const char* param) {
        SaveAt(static_cast<int>(fileName), key, std::string(param));
    }

    template <class E, class T>
    T Load(E fileName, std::string_view key, const T& defaultValue) const {
        const storage::KvFile* f = FileAt(static_cast<int>(fileName));
        return f ? f->Get<T>(key, defaultValue) : defaultValue;
    }
    template <class E>
    std::string Load(E fileName, std::string_view key, const char* defaultValue) const {
        return Load(fileName, key, std::string(defaultValue));
    }

    // False when a listed file was not written (logged by the store).
    template <class E>
    bool Sync(const std::vector<E>& fileNames) {
        std::vector<int> idx;
        for (E e : fileNames) idx.push_back(static_cast<int>(e));
        return SyncAt(idx);
    }
    template <class E>
    bool FileExists(E fileName, std::string_view key) const {
        const storage::KvFile* f = FileAt(static_cast<int>(fileName));
        return f && f->KeyOnDisk(key);
    }

    // Removes the game's own "DATA/" folder and everything in it. Refused (false, logged)
    // when the data root is unknown or "DATA" is not a real folder (a symbolic link, a
    // file). The memory copies are left as they are.
    static bool DeleteAllData();

    // By index, for callers that hold the number.
    template <class T>
    void SaveAt(int index, std::string_view key, const T& param) {
        storage::KvFile* f = FileAt(index);
        if (!f) return;
        f->Set(key, param);
        log::Info("<color=green>SaveData fileName:" + f->name() + " key:" + std::string(key) + "</color>");
    }
    // A built JSON value is moved in, not copied (a list of thousands of items).
    void SaveAt(int index, std::string_view key, storage::Json&& param) {
        storage::KvFile* f = FileAt(index);
        if (!f) return;
        f->SetJson(key, std::move(param));
        log::Info("<color=green>SaveData fileName:" + f->name() + " key:" + std::string(key) + "</color>");
    }
    // Writes the files now, or notes them for the open unit (true: EndUnit says how it went).
    // False when a file was not written.
    bool SyncAt(const std::vector<int>& indexes);

    // Opens a unit (or a nested one inside it).
    void BeginUnit() { ++unitDepth_; }
    // Closes one; the outermost writes the noted files as one unit. True when everything
    // noted is on storage (or nothing was noted, or an outer unit is still open).
    bool EndUnit();
    bool InUnit() const { return unitDepth_ > 0; }

    // A unit for the life of a scope; a null FileMgr makes it a no-op.
    class Unit {
      public:
        explicit Unit(FileMgr* files) : files_(files) {
            if (files_) files_->BeginUnit();
        }
        ~Unit() { Commit(); }
        Unit(const Unit&) = delete;
        Unit& operator=(const Unit&) = delete;
        // Closes the unit early; true as EndUnit. A second call does nothing and is true.
        bool Commit() {
            FileMgr* f = std::exchange(files_, nullptr);
            return f ? f->EndUnit() : true;
        }

      private:
        FileMgr* files_;
    };

    int fileCount() const { return static_cast<int>(_saveFiles.size()); }
    // The file names ("Money.json") of the categories whose files exist but could not be read;
    // they are kept and not saved over.
    std::vector<std::string> UnreadableFiles() const;
    // Of the files kept, those larger than any the game saves (not in UnreadableFiles).
    std::vector<std::string> OversizedFiles() const;
    // Null, with a log line, outside 0..count-1.
    storage::KvFile* FileAt(int index);
    const storage::KvFile* FileAt(int index) const;

  private:
    std::vector<storage::KvFile> _saveFiles;
    std::string dir_;  // the folder the files were opened in
    int unitDepth_ = 0;
    std::vector<int> unitFiles_;  // noted by Sync in the open unit, in order
};

}  // namespace ad
