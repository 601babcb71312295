/*
 * Creates items and mods from their table keys. InitModLists must run before CreateRandomMod,
 * since it sorts the mod kinds into the four pools that method draws from. CreateEqp picks the
 * maker by the row's tag; the arm and weapon makers set the key, let Restore fill the record and
 * then mark it new.
 */
#include "model/ItemFactory.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "masterdata/MasterEqpDB.h"
#include "masterdata/MasterModDB.h"

namespace ad {

void ItemFactory::InitModLists() {
    // Emptying the pools first lets this run again without listing a kind twice, which would
    // double its odds in the uniform draw.
    normalMod.clear();
    phantomMod.clear();
    normalAndPhantomMod.clear();
    shadowMod.clear();
    for (const MasterModDBRow& row : MasterModDBData::allData()) {
        if (row._key.find("z_") != std::string::npos) continue;
        const std::optional<ModType> type = EnumFromName<ModType>(row._key);
        if (!type) {
            log::Error("modID:" + row._key + " is no mod kind.");
            continue;
        }
        switch (row._rank) {
            case 1:
                // The rarity limit applies to normalMod alone. A rank 1 row of rarity 4 still
                // joins normalAndPhantomMod, so RankOneAndTwo can draw it but RankOneOnly cannot.
                if (row._rarity >= 1 && row._rarity <= 3) normalMod.push_back(*type);
                normalAndPhantomMod.push_back(*type);
                break;
            case 2:
                phantomMod.push_back(*type);
                normalAndPhantomMod.push_back(*type);
                break;
            case 3:
                shadowMod.push_back(*type);
                break;
            default:
                break;
        }
    }
}

std::shared_ptr<EqpAttr> ItemFactory::CreateEqp(const std::string& eqpID, int lv, int rarity) const {
    const MasterEqpDBRow* row = MasterEqpDBData::Get(eqpID);
    if (!row) {
        log::Error("eqpID:" + eqpID + " not found.");
        return nullptr;
    }
    const std::optional<EqpType> type = EnumFromName<EqpType>(row->_tag);
    // A tag that names no EqpType leaves type empty, which equals neither case, so the result is
    // null with no log. An arm ignores lv and rarity.
    if (type == EqpType::Weapon) return CreateWpn(eqpID, lv, rarity, 1);
    if (type == EqpType::Arm) return CreateArm(eqpID);
    return nullptr;
}

std::shared_ptr<ArmAttr> ItemFactory::CreateArm(const std::string& eqpID) const {
    auto arm = std::make_shared<ArmAttr>();
    arm->id = eqpID;
    arm->Restore();
    arm->isNew = true;
    return arm;
}

std::shared_ptr<WpnAttr> ItemFactory::CreateWpn(const std::string& eqpID, int lv, int wpnRarity,
                                                int modRank) const {
    auto wpn = std::make_shared<WpnAttr>();
    // Key and level are set before Restore, which has only the record's own fields to work from.
    wpn->id = eqpID;
    wpn->lv = lv;
    wpn->Restore();  // rolls the first mod
    wpn->AddRandomMod(lv, wpnRarity, modRank);
    wpn->UpdateModDict();
    wpn->isNew = true;
    return wpn;
}

std::shared_ptr<ShardAttr> ItemFactory::CreateShard(const ModAttr& mod) const {
    auto shard = std::make_shared<ShardAttr>();
    shard->SetAttr(mod);
    return shard;
}

ModAttr ItemFactory::CreateMod(const std::string& modID, int lv) const {
    ModAttr m;
    m.InitModWithLv(modID, lv);
    return m;
}

std::optional<ModAttr> ItemFactory::CreateRandomMod(int lv, ModCreationMode mode,
                                                    const std::vector<ModType>& excludeList) const {
    const std::vector<ModType>* pool = nullptr;
    switch (mode) {
        case ModCreationMode::RankOneOnly:
            pool = &normalMod;
            break;
        case ModCreationMode::RankTwoOnly:
            pool = &phantomMod;
            break;
        case ModCreationMode::RankOneAndTwo:
            pool = &normalAndPhantomMod;
            break;
        case ModCreationMode::RankThreeOnly:
            pool = &shadowMod;
            break;
    }
    // Still null only if mode holds a value outside the four cases.
    if (!pool) return std::nullopt;
    std::vector<ModType> cands;
    cands.reserve(pool->size());
    for (ModType t : *pool)
        if (std::find(excludeList.begin(), excludeList.end(), t) == excludeList.end()) cands.push_back(t);
    if (cands.empty()) {
        log::Error("CreateRandomMod: no candidates for " + std::string(EnumName(mode)));
        return std::nullopt;
    }
    // The upper bound is exclusive: 5 candidates give an index from 0 to 4. The empty list has
    // already returned, so there is at least one index to draw.
    const int index = rng_->Range(0, static_cast<int>(cands.size()));
    // The kind is drawn before CreateMod draws the spread. Where both use the same generator,
    // swapping them would change the results of a given seed.
    return CreateMod(std::string(EnumName(cands[static_cast<std::size_t>(index)])), lv);
}

}  // namespace ad
