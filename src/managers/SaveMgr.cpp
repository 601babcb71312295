/*
 * Moves each save category between the managers' live state and its own key-value file. Saving and
 * loading both take a category, ask Owners for the managers that hold its keys, and hand each of
 * them a section writer or reader on that file. The start flag and the audio volumes are handled
 * here directly. Loaded values pass through the saveform readers here, and each category's repairs
 * are gathered under one summary. A full load ends by setting the loaded flag and then running the
 * caller's callback.
 */
#include "managers/SaveMgr.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "managers/BattleMgr.h"
#include "managers/DataMgr.h"
#include "managers/DngnMgr.h"
#include "managers/InvMgr.h"
#include "managers/MapMgr.h"
#include "managers/PlayerMgr.h"
#include "managers/SaveForms.h"
#include "managers/ViewPorts.h"
#include "services/AudioMgr.h"
#include "services/UiLabels.h"

namespace ad {

namespace {

using saveform::Json;
constexpr int kIntMax = std::numeric_limits<int>::max();

// A value is a category when its enum has a name for it, so an integer cast to something outside
// the enum is refused by Save and skipped by Load.
bool IsCategory(SaveFileName f) {
    return !EnumName(f).empty();
}

// A service the scene may lack (tests, tools): no "is nothing" line when it is absent.
template <class T>
T* Optional() {
    Scene* scene = Scene::Current();
    return scene && scene->FindObjectOfType<T>() ? T::Inst() : nullptr;
}

// The managers that write and read each category's keys, in the order they write them; a
// manager the scene lacks is null.
std::vector<ISaveSections*> Owners(SaveFileName fileName) {
    // Save and load share this table, so a category is read back by the same managers that wrote
    // it. A category added to only one of the two paths would lose its state.
    switch (fileName) {
        case SaveFileName::PlayerLv:
        case SaveFileName::ShardSet:
        case SaveFileName::ShardSetIndex:
            return {PlayerMgr::Inst()};
        case SaveFileName::Area:
        case SaveFileName::Map:
            return {MapMgr::Inst()};
        case SaveFileName::ArmList:
        case SaveFileName::WpnList:
        case SaveFileName::ShardDict:
            return {InvMgr::Inst()};
        case SaveFileName::Money:
        case SaveFileName::Stone:
            return {DataMgr::Inst()};
        case SaveFileName::GroupTimeStamp:
        case SaveFileName::ShopStock: {
            InvMgr* inv = InvMgr::Inst();
            // The shop is a member of the inventory manager, so the manager is tested before the
            // member's address is taken. Callers then see a plain null and skip it.
            return {inv ? &inv->shop : nullptr};
        }
        case SaveFileName::Statistics: {
            // Two managers share this one file. Either may be null without stopping the other's
            // keys from being handled.
            ISaveSections* inv = InvMgr::Inst();
            return {inv, BattleMgr::Inst()};
        }
        case SaveFileName::GameClear:
        case SaveFileName::TaskClearFlags:
            return {DngnMgr::Inst()};
        // Categories without an owner give an empty list, so loading Time or Debug runs the owner
        // loop zero times.
        default:
            return {};
    }
}

}  // namespace

SaveUnit::SaveUnit() : FileMgr::Unit(SaveMgr::Inst() ? &SaveMgr::Inst()->fileMgr : nullptr) {}

void SaveMgr::Init() {
    fileMgr.Init<SaveFileName>();
    if (AudioMgr* audio = Optional<AudioMgr>()) {
        // The hooks look the manager up on each call instead of capturing this, so they do nothing
        // when Inst() gives null.
        audio->saveAudio = [] {
            if (SaveMgr* s = SaveMgr::Inst()) s->Save(SaveFileName::Audio, true);
        };
        audio->loadAudio = [] {
            if (SaveMgr* s = SaveMgr::Inst()) s->Load({SaveFileName::Audio});
        };
    }
}

bool SaveMgr::Save(SaveFileName fileName, bool withSync) {
    if (!IsCategory(fileName)) {
        log::Error("Save not found:" + std::to_string(static_cast<int>(fileName)));
        return false;
    }
    const int f = static_cast<int>(fileName);
    switch (fileName) {
        case SaveFileName::GameStartFlag:
            fileMgr.SaveAt(f, "GAME_START", Json(1));
            break;
        case SaveFileName::Audio:
            // The sliders' values; the sound manager's writer flushes the file itself.
            if (AudioMgr* audio = Optional<AudioMgr>()) SaveAudioVolumes(*audio, fileMgr, f);
            // Returns before the sync below, so withSync has no effect on this category.
            return true;
        case SaveFileName::Time:
        case SaveFileName::Debug:
            return true;  // no keys, nothing to flush
        default: {
            SectionWriter out(fileMgr, f);
            for (ISaveSections* owner : Owners(fileName))
                if (owner) owner->WriteSection(fileName, out);
            break;
        }
    }
    // Without withSync the result is true once the keys are handed over, and says nothing about
    // the disk. With it, the result is that of the sync.
    return !withSync || fileMgr.SyncAt({f});
}

void SaveMgr::LoadOne(SaveFileName fileName) {
    const storage::KvFile* file = fileMgr.FileAt(static_cast<int>(fileName));
    // With no file for the category the owners are not called at all, so they keep the values they
    // had.
    if (!file) return;
    switch (fileName) {
        case SaveFileName::GameStartFlag:
            // Only whether the key exists counts; the value is checked and dropped.
            saveform::ReadInt(file->Find("GAME_START"), "GAME_START", 0, std::numeric_limits<int>::min(),
                              kIntMax);
            break;
        case SaveFileName::Audio:
            if (AudioMgr* audio = Optional<AudioMgr>()) {
                const float def = AudioPlayer::kDefaultVolume;
                const float bgm = saveform::ReadFloat(file->Find(AudioPlayer::kVolumeBgmKey), "VOLUME_BGM",
                                                      def, 0.0f, 1.0f);
                const float sfx = saveform::ReadFloat(file->Find(AudioPlayer::kVolumeSfxKey), "VOLUME_SFX",
                                                      def, 0.0f, 1.0f);
                // Both volumes are read before the one call that applies them; a missing key gives
                // the default volume.
                audio->SetBars(bgm, sfx);
            }
            break;
        default: {
            const SectionReader in(*file);
            for (ISaveSections* owner : Owners(fileName))
                if (owner) owner->ReadSection(fileName, in);
            break;
        }
    }
}

void SaveMgr::Load(const std::vector<SaveFileName>& fileNames) {
    std::string names;
    for (SaveFileName f : fileNames) {
        if (!IsCategory(f)) {
            log::Error("Load not found:" + std::to_string(static_cast<int>(f)));
            // An unknown value costs only itself: of three values with a bad one in the middle,
            // the other two are loaded and named in the final line.
            continue;
        }
        {
            // The inner block ends the summary's life right after this category, so its warning is
            // logged before the next category starts and repairs are never mixed between the two.
            saveform::RepairSummary repairs(EnumName(f));
            LoadOne(f);
        }
        if (!names.empty()) names += ",";
        names += EnumName(f);
    }
    log::Info("<color=cyan>Load:" + names + "</color>");
}

void SaveMgr::LoadAllData(const std::function<void()>& callback) {
    Load(EnumValues<SaveFileName>());
    // Each file's reason is in the log; the player learns which files and what to do.
    if (const std::vector<std::string> kept = fileMgr.UnreadableFiles(); !kept.empty()) {
        const Dialog d = UnreadableFilesDialog(kept, UiLang());
        View().ShowDialog(d.title, d.msg);
    }
    // Set before the callback, so code run from it already sees the data as loaded. Unreadable
    // files do not prevent this; they only add the dialog.
    allDataLoaded_ = true;
    if (callback) callback();
}

void SaveMgr::SaveEqpList(EqpType type) {
    switch (type) {
        case EqpType::Arm:
            Save(SaveFileName::ArmList, true);
            return;
        case EqpType::Weapon:
            Save(SaveFileName::WpnList, true);
            return;
        case EqpType::Shard:
            Save(SaveFileName::ShardDict, true);
            return;
    }
    // Every listed type returns above, so only a value outside them gets here. It throws, where
    // Save would log and return false.
    throw std::invalid_argument("SaveEqpList: no EqpType " + std::to_string(static_cast<int>(type)));
}

Dialog SaveMgr::UnreadableFilesDialog(const std::vector<std::string>& files, LangType lang) {
    std::string names;
    // The names become one text for a single placeholder: "a" and "b" give "a, b".
    for (const std::string& n : files) names += (names.empty() ? "" : ", ") + n;
    return Dialog(UiText(UiLabel::SaveUnreadableTitle, lang),
                  FillText(UiText(UiLabel::SaveUnreadableMsg, lang), {names}, lang));
}

bool SaveMgr::FileExists(SaveFileName fileName, std::string_view key) const {
    return fileMgr.FileExists(fileName, key);
}

int SaveMgr::GetGTS() {
    const storage::KvFile* file = fileMgr.FileAt(static_cast<int>(SaveFileName::GroupTimeStamp));
    // Reads the file directly, without loading the whole category. A missing file or key gives 0,
    // and a stored -5 is clamped to 0.
    const int gts = saveform::ReadInt(file ? file->Find("SHOP_GTS") : nullptr, "SHOP_GTS", 0, 0, kIntMax);
    // The getter also overwrites the shop's own copy, so a stamp changed in memory but not yet
    // saved is replaced by the file's value.
    if (InvMgr* inv = InvMgr::Inst()) inv->shop.shopGTS = gts;
    return gts;
}

}  // namespace ad
