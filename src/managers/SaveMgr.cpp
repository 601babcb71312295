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

bool IsCategory(SaveFileName f) {
    return !EnumName(f).empty();
}

// A service the scene may lack (tests, tools): no "is nothing" line when it is absent.
template <class T>
T* Optional() {
    Scene* scene = Scene::Current();
    return scene && scene->FindObjectOfType<T>() ? T::Inst() : nullptr;
}

}  // namespace

SaveUnit::SaveUnit() : FileMgr::Unit(SaveMgr::Inst() ? &SaveMgr::Inst()->fileMgr : nullptr) {}

void SaveMgr::Init() {
    fileMgr.Init<SaveFileName>();
    if (AudioMgr* audio = Optional<AudioMgr>()) {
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
    auto put = [&](const char* key, Json value) { fileMgr.SaveAt(f, key, std::move(value)); };
    switch (fileName) {
        case SaveFileName::GameStartFlag:
            put("GAME_START", 1);
            break;
        case SaveFileName::PlayerLv:
            if (PlayerMgr* p = PlayerMgr::Inst()) put("PLAYER_LV", p->PlayerLv());
            break;
        case SaveFileName::Area:
            if (MapMgr* m = MapMgr::Inst()) put("AREA_STATUS", saveform::AreaStatusToJson(m->areaStatusList));
            break;
        case SaveFileName::Map:
            if (MapMgr* m = MapMgr::Inst()) {
                put("MAP_INFOS", saveform::MapInfosToJson(m->mapInfos));
                put("UNLOCKED_AREA", m->unlockedArea);
            }
            break;
        case SaveFileName::ArmList:
            if (InvMgr* inv = InvMgr::Inst()) put("ARM_LIST", saveform::ArmListToJson(inv->armList));
            break;
        case SaveFileName::WpnList:
            // Written over the list saved before: a list of thousands is saved often.
            if (InvMgr* inv = InvMgr::Inst())
                if (storage::KvFile* file = fileMgr.FileAt(f)) {
                    saveform::WriteWpnList(file->Slot("WPN_LIST"), inv->wpnList);
                    log::Info("<color=green>SaveData fileName:" + file->name() + " key:WPN_LIST</color>");
                }
            break;
        case SaveFileName::ShardDict:
            if (InvMgr* inv = InvMgr::Inst()) put("SHARD_DICT", saveform::ShardDictToJson(inv->shardDict));
            break;
        case SaveFileName::ShardSet:
            if (PlayerMgr* p = PlayerMgr::Inst()) put("SHARD_SET", saveform::ShardSetsToJson(p->shardSet));
            break;
        case SaveFileName::ShardSetIndex:
            if (PlayerMgr* p = PlayerMgr::Inst()) put("SHARD_SET_INDEX", p->setIndex);
            break;
        case SaveFileName::Money:
            if (DataMgr* d = DataMgr::Inst()) put("MONEY_NUM", d->moneyNum);
            break;
        case SaveFileName::Stone:
            if (DataMgr* d = DataMgr::Inst()) {
                put("STONE_NUM", Json::array({d->stoneNum[0], d->stoneNum[1]}));
                // With the stones they paid for, so one file replace commits both; a game that
                // never bought keeps the file as it was.
                if (!d->consumedTransactions.empty())
                    put("IAP_CONSUMED", saveform::TransactionIdsToJson(d->consumedTransactions));
                else if (storage::KvFile* file = fileMgr.FileAt(f))
                    file->Erase("IAP_CONSUMED");
            }
            break;
        case SaveFileName::GroupTimeStamp:
            if (InvMgr* inv = InvMgr::Inst()) put("SHOP_GTS", inv->shopGTS);
            break;
        case SaveFileName::ShopStock:
            if (InvMgr* inv = InvMgr::Inst()) {
                put("SHOP_LV", inv->shopLv);
                put("SHOP_STOCK", Json(inv->shopItemStockFlag));
                put("FIXED_STOCK", Json(inv->fixedItemStockFlag));
            }
            break;
        case SaveFileName::Statistics:
            if (InvMgr* inv = InvMgr::Inst()) put("BREAK_COUNT", inv->breakCount);
            if (BattleMgr* b = BattleMgr::Inst()) {
                put("PHANTOM_COUNT", b->phantomCount);
                put("SHADOW_COUNT", b->shadowCount);
            }
            break;
        case SaveFileName::Audio:
            // The sliders' values; the sound manager's writer flushes the file itself.
            if (AudioMgr* audio = Optional<AudioMgr>()) SaveAudioVolumes(*audio, fileMgr, f);
            return true;
        case SaveFileName::GameClear:
            put("GAME_CLEAR", true);
            break;
        case SaveFileName::TaskClearFlags:
            if (DngnMgr* d = DngnMgr::Inst()) put("TASK_FLAGS", Json(d->taskClearFlags));
            break;
        case SaveFileName::Time:
        case SaveFileName::Debug:
            return true;  // no keys, nothing to flush
    }
    return !withSync || fileMgr.SyncAt({f});
}

void SaveMgr::LoadOne(SaveFileName fileName) {
    const storage::KvFile* file = fileMgr.FileAt(static_cast<int>(fileName));
    if (!file) return;
    auto raw = [&](const char* key) { return file->Find(key); };
    using saveform::ReadInt;
    switch (fileName) {
        case SaveFileName::GameStartFlag:
            // Only whether the key exists counts; the value is checked and dropped.
            ReadInt(raw("GAME_START"), "GAME_START", 0, std::numeric_limits<int>::min(), kIntMax);
            break;
        case SaveFileName::PlayerLv:
            if (PlayerMgr* p = PlayerMgr::Inst())
                p->loadedPlayerLv = ReadInt(raw("PLAYER_LV"), "PLAYER_LV", 1, 1, saveform::kPlayerMaxLv);
            break;
        case SaveFileName::Area:
            if (MapMgr* m = MapMgr::Inst()) m->areaStatusList = saveform::ReadAreaStatus(raw("AREA_STATUS"));
            break;
        case SaveFileName::Map:
            if (MapMgr* m = MapMgr::Inst()) {
                m->crntInfo = nullptr;
                m->mapInfos = saveform::ReadMapInfos(raw("MAP_INFOS"));
                m->unlockedArea = ReadInt(raw("UNLOCKED_AREA"), "UNLOCKED_AREA", 1, 1, saveform::kAreaCount);
            }
            break;
        case SaveFileName::ArmList:
            if (InvMgr* inv = InvMgr::Inst()) inv->armList = saveform::ReadArmList(raw("ARM_LIST"));
            break;
        case SaveFileName::WpnList:
            if (InvMgr* inv = InvMgr::Inst()) inv->wpnList = saveform::ReadWpnList(raw("WPN_LIST"));
            break;
        case SaveFileName::ShardDict:
            if (InvMgr* inv = InvMgr::Inst()) inv->shardDict = saveform::ReadShardDict(raw("SHARD_DICT"));
            break;
        case SaveFileName::ShardSet:
            if (PlayerMgr* p = PlayerMgr::Inst()) p->shardSet = saveform::ReadShardSets(raw("SHARD_SET"));
            break;
        case SaveFileName::ShardSetIndex:
            if (PlayerMgr* p = PlayerMgr::Inst())
                p->setIndex =
                    ReadInt(raw("SHARD_SET_INDEX"), "SHARD_SET_INDEX", 1, 0, saveform::kSetCount - 1);
            break;
        case SaveFileName::Money:
            if (DataMgr* d = DataMgr::Inst())
                d->moneyNum = ReadInt(raw("MONEY_NUM"), "MONEY_NUM", 0, 0, kIntMax);
            break;
        case SaveFileName::Stone:
            if (DataMgr* d = DataMgr::Inst()) {
                d->stoneNum = saveform::ReadStoneNum(raw("STONE_NUM"));
                d->consumedTransactions = saveform::ReadTransactionIds(raw("IAP_CONSUMED"));
            }
            break;
        case SaveFileName::GroupTimeStamp:
            if (InvMgr* inv = InvMgr::Inst())
                inv->shopGTS = ReadInt(raw("SHOP_GTS"), "SHOP_GTS", 0, 0, kIntMax);
            break;
        case SaveFileName::ShopStock:
            if (InvMgr* inv = InvMgr::Inst()) {
                inv->shopLv = ReadInt(raw("SHOP_LV"), "SHOP_LV", 1, 1, saveform::kAreaCount);
                inv->shopItemStockFlag = saveform::ReadStockFlags(raw("SHOP_STOCK"), "SHOP_STOCK");
                inv->fixedItemStockFlag = saveform::ReadStockFlags(raw("FIXED_STOCK"), "FIXED_STOCK");
            }
            break;
        case SaveFileName::Statistics:
            if (InvMgr* inv = InvMgr::Inst())
                inv->breakCount = ReadInt(raw("BREAK_COUNT"), "BREAK_COUNT", 0, 0, kIntMax);
            if (BattleMgr* b = BattleMgr::Inst()) {
                b->phantomCount = ReadInt(raw("PHANTOM_COUNT"), "PHANTOM_COUNT", 0, 0, kIntMax);
                b->shadowCount = ReadInt(raw("SHADOW_COUNT"), "SHADOW_COUNT", 0, 0, kIntMax);
            }
            break;
        case SaveFileName::Audio:
            if (AudioMgr* audio = Optional<AudioMgr>()) {
                const float def = AudioPlayer::kDefaultVolume;
                const float bgm =
                    saveform::ReadFloat(raw(AudioPlayer::kVolumeBgmKey), "VOLUME_BGM", def, 0.0f, 1.0f);
                const float sfx =
                    saveform::ReadFloat(raw(AudioPlayer::kVolumeSfxKey), "VOLUME_SFX", def, 0.0f, 1.0f);
                audio->SetBars(bgm, sfx);
            }
            break;
        case SaveFileName::GameClear:
            if (DngnMgr* d = DngnMgr::Inst())
                d->gameClearFlag = saveform::ReadBool(raw("GAME_CLEAR"), "GAME_CLEAR", false);
            break;
        case SaveFileName::TaskClearFlags:
            if (DngnMgr* d = DngnMgr::Inst()) d->taskClearFlags = saveform::ReadTaskFlags(raw("TASK_FLAGS"));
            break;
        case SaveFileName::Time:
        case SaveFileName::Debug:
            break;
    }
}

void SaveMgr::Load(const std::vector<SaveFileName>& fileNames) {
    std::string names;
    for (SaveFileName f : fileNames) {
        if (!IsCategory(f)) {
            log::Error("Load not found:" + std::to_string(static_cast<int>(f)));
            continue;
        }
        {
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
    const std::vector<std::string> unreadable = fileMgr.UnreadableFiles();
    const std::vector<std::string> oversized = fileMgr.OversizedFiles();
    if (!unreadable.empty() || !oversized.empty()) {
        const Dialog d = KeptFilesDialog(unreadable, oversized, UiLang());
        View().ShowDialog(d.title, d.msg);
    }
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
    throw std::invalid_argument("SaveEqpList: no EqpType " + std::to_string(static_cast<int>(type)));
}

namespace {
std::string FileNames(const std::vector<std::string>& files) {
    std::string names;
    for (const std::string& n : files) names += (names.empty() ? "" : ", ") + n;
    return names;
}
}  // namespace

Dialog SaveMgr::UnreadableFilesDialog(const std::vector<std::string>& files, LangType lang) {
    return Dialog(UiText(UiLabel::SaveUnreadableTitle, lang),
                  FillText(UiText(UiLabel::SaveUnreadableMsg, lang), {FileNames(files)}, lang));
}

Dialog SaveMgr::KeptFilesDialog(const std::vector<std::string>& unreadable,
                                const std::vector<std::string>& oversized, LangType lang) {
    const std::string large =
        oversized.empty() ? ""
                          : FillText(UiText(UiLabel::SaveTooLargeMsg, lang), {FileNames(oversized)}, lang);
    if (unreadable.empty()) return Dialog(UiText(UiLabel::SaveTooLargeTitle, lang), large);
    const Dialog d = UnreadableFilesDialog(unreadable, lang);
    return large.empty() ? d : Dialog(d.title, d.msg + "\n" + large);
}

bool SaveMgr::FileExists(SaveFileName fileName, std::string_view key) const {
    return fileMgr.FileExists(fileName, key);
}

int SaveMgr::GetGTS() {
    const storage::KvFile* file = fileMgr.FileAt(static_cast<int>(SaveFileName::GroupTimeStamp));
    const int gts = saveform::ReadInt(file ? file->Find("SHOP_GTS") : nullptr, "SHOP_GTS", 0, 0, kIntMax);
    if (InvMgr* inv = InvMgr::Inst()) inv->shopGTS = gts;
    return gts;
}

}  // namespace ad
