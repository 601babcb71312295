#pragma once
// What the game persists: 19 save categories (SaveFileName), each one file of the save store.
// Each manager writes and reads the keys of the categories it owns (ISaveSections,
// managers/SaveSections.h); this one knows which manager owns which category, opens the files,
// flushes them and repairs nothing itself.
//
//   SaveMgr::Inst()->Save(SaveFileName::Money, true);      // write the keys, flush that file
//   SaveMgr::Inst()->LoadAllData([&] { StartGame(); });    // all 19, in order, then the callback
//   SaveMgr::Inst()->SaveEqpList(EqpType::Weapon);         // WpnList
//
// A player action saves as one unit: the categories it saves inside one SaveUnit land together
// or not at all (FileMgr::Unit).
//
//   SaveUnit unit;                                     // opens a unit on the save files
//   data->CnsmMoney(cost, true, true);                 // Money noted, not yet written
//   player->LvUpPlayer();                              // PlayerLv noted
//   bool saved = unit.Commit();                        // both written as one; or at scope end
//
// A category whose file exists but cannot be read is kept and not saved over; LoadAllData names
// such files in a dialog.
//
// Saved data is outside input: a value of the wrong JSON type, an unknown enum name, a level
// or position out of range, a list of the wrong length is repaired to the nearest valid value
// or the key's default, with one "[SaveMgr] ..." log line each (SaveForms.h). The forms of the
// records are in SaveForms.h; they are a file format and do not change.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Dialog.h"
#include "model/Enums.h"
#include "services/FileMgr.h"
#include "services/LangMgr.h"
#include "toolkit/Singleton.h"

namespace ad {

class SaveMgr;

// A commit unit on the game's save files for the life of a scope (see above); a no-op when
// there is no save manager.
class SaveUnit : public FileMgr::Unit {
  public:
    SaveUnit();
};

class SaveMgr : public Singleton<SaveMgr> {
  public:
    FileMgr fileMgr;

    // Writes the category's keys from the managers; flushes its file when withSync. A value
    // outside SaveFileName logs "Save not found:<n>"; Time and Debug write nothing. False when
    // the flush did not reach storage (the file is kept unreadable, or the write failed).
    bool Save(SaveFileName fileName, bool withSync = true);
    // Reads each category into the managers, in the given order, then logs
    // "<color=cyan>Load:" + the names joined by "," + "</color>".
    void Load(const std::vector<SaveFileName>& fileNames);
    // Every category in SaveFileName order, then callback at once.
    void LoadAllData(const std::function<void()>& callback);
    // Whether LoadAllData has read the saves (before it, a write would overwrite them).
    bool allDataLoaded() const { return allDataLoaded_; }
    // ArmList, WpnList or ShardDict (the type's value + 4), flushed. Throws
    // std::invalid_argument for a value outside EqpType.
    void SaveEqpList(EqpType type);
    // Whether the key is in the category's file on storage.
    bool FileExists(SaveFileName fileName, std::string_view key) const;
    // Reads "SHOP_GTS" into the inventory and returns it.
    int GetGTS();
    // The start-up dialog naming save files that could not be read ("Money.json, ...").
    static Dialog UnreadableFilesDialog(const std::vector<std::string>& files, LangType lang);

  protected:
    // Opens the save files and connects the sound manager's volume saving and loading.
    void Init() override;

  private:
    void LoadOne(SaveFileName fileName);
    bool allDataLoaded_ = false;
};

}  // namespace ad
