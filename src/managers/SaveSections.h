#pragma once
// What a manager saves: the keys of the save categories it owns, written into and read from
// their files by the manager itself. SaveMgr knows which manager owns which category and calls
// it per category; it never reaches into a manager's fields.
//
//   void WriteSection(SaveFileName cat, SectionWriter& out) const override {
//       if (cat == SaveFileName::Money) out.Put("MONEY_NUM", moneyNum);
//   }
//   void ReadSection(SaveFileName cat, const SectionReader& in) override {
//       if (cat == SaveFileName::Money) moneyNum = saveform::ReadInt(in.Find("MONEY_NUM"), ...);
//   }
//
// A category may have more than one owner (Statistics: the inventory's break count and the
// battle's mutation counts); each writes and reads only its own keys.
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/KvStore.h"
#include "model/Enums.h"

namespace ad {

class FileMgr;

// One category's file as its owners write it.
class SectionWriter {
  public:
    SectionWriter(FileMgr& files, int file) : files_(&files), file_(file) {}
    void Put(std::string_view key, storage::Json value);
    // The value as saved before, to write over in place (a big list saved often); null when
    // the file is not open.
    storage::Json* Slot(std::string_view key);
    void Erase(std::string_view key);

  private:
    FileMgr* files_;
    int file_;
};

// One category's file as its owners read it.
class SectionReader {
  public:
    explicit SectionReader(const storage::KvFile& file) : file_(&file) {}
    // The stored value, or null when the key is absent.
    const storage::Json* Find(std::string_view key) const { return file_->Find(key); }
    // The value's text while the file has not parsed it (a big list); else nothing.
    std::optional<std::string_view> Unparsed(std::string_view key) const { return file_->Unparsed(key); }
    const storage::KvFile& file() const { return *file_; }

  private:
    const storage::KvFile* file_;
};

class ISaveSections {
  public:
    virtual ~ISaveSections() = default;
    // Writes the keys it owns of cat; nothing for a category it does not own.
    virtual void WriteSection(SaveFileName cat, SectionWriter& out) const = 0;
    // Reads the keys it owns of cat, repairing bad values (saveform's readers).
    virtual void ReadSection(SaveFileName cat, const SectionReader& in) = 0;
};

}  // namespace ad
