/*
 * Ties an owner's keys to one category's file, going through the file manager on each call, so the
 * writer itself holds no open file.
 */
#include "managers/SaveSections.h"

#include <utility>

#include "engine/core/Log.h"
#include "services/FileMgr.h"

namespace ad {

void SectionWriter::Put(std::string_view key, storage::Json value) {
    files_->SaveAt(file_, key, std::move(value));
}

storage::Json* SectionWriter::Slot(std::string_view key) {
    storage::KvFile* file = files_->FileAt(file_);
    if (!file) return nullptr;
    log::Info("<color=green>SaveData fileName:" + file->name() + " key:" + std::string(key) + "</color>");
    return &file->Slot(key);
}

// With the file not open there is nothing to erase, and the call does nothing.
void SectionWriter::Erase(std::string_view key) {
    if (storage::KvFile* file = files_->FileAt(file_)) file->Erase(key);
}

}  // namespace ad
