/*
 * Rebuilds equipment from its table row after loading or creation, and turns it into display text,
 * mod sums and copies. Saved state such as id, lv, uid and a weapon's mods is the input; Restore
 * derives names, icons, price, power and damage from it, for arms, weapons and armour through the
 * shared RestoreBase. Shards skip that step and derive themselves from their single mod. Arms and
 * weapons hold a mod list whose sums live in modDict, so the sums must be refreshed when the list
 * changes. Mod queries on an item add the shard sums supplied by a hook.
 */
#include "model/EqpAttr.h"
#include "engine/core/Numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "masterdata/MasterEqpDB.h"
#include "masterdata/MasterModDB.h"
#include "model/ModelHooks.h"
#include "model/Texts.h"
#include "services/UiLabels.h"
#include "toolkit/UtilityMgr.h"

namespace ad {

namespace {
// Mod sums of a list. A mod whose row is missing (a renamed or corrupt saved mod) counts for
// nothing rather than for the kind its default fields happen to name.
void SumMods(ModDict& dict, const std::vector<ModAttr>& mods) {
    // Starting from empty lets the sums be rebuilt any number of times without counting a mod
    // twice.
    dict.Clear();
    for (const ModAttr& m : mods)
        if (MasterModDBData::Get(m.modID)) dict.Add(m.modType, m.val);
}

// shards may be null, in which case the item's own sums decide alone.
bool HasKind(const ModDict& own, const ModDict* shards, ModType kind) {
    return own.Has(kind) || (shards && shards->Has(kind));
}
}  // namespace

// ---- EqpAttr ----

std::string EqpAttr::GetInvStr() const {
    // The size tag is left open on purpose of layout: text appended after this string is shown at
    // 70%.
    return GetName() + "\n<size=70%>";
}

std::string EqpAttr::GetDesStr() const {
    return eqpDes;
}

std::string EqpAttr::GetDesStrWithDPS(float) const {
    return eqpDes;
}

void EqpAttr::Restore() {
    RestoreBase({});
}

// Fills the fields that come from the table and reports whether the item is usable. tags lists the
// accepted row kinds, and an empty list accepts any row. On false, the caller must not read the
// row, which may be missing, and has to reset its own derived fields.
bool EqpAttr::RestoreBase(std::initializer_list<std::string_view> tags) {
    const MasterEqpDBRow* row = MasterEqpDBData::Get(id);
    bool kindOk = row != nullptr;
    if (row && tags.size() > 0)
        kindOk = std::find(tags.begin(), tags.end(), std::string_view(row->_tag)) != tags.end();
    if (!kindOk) {
        // Kept as loaded so it survives a save, but unset: no mods count and the loadout skips it.
        if (row) log::Error("eqpID:" + id + " is a " + row->_tag + " row, not this kind of item.");
        isSet = false;
        modDict.Clear();
        return false;
    }
    // An id from a save is kept; only an item without one gets a new one.
    if (uid.empty()) AssignUID();
    const int lang = texts::CrntLang();
    eqpName = row->_name.At(lang);
    eqpDes = row->_des.At(lang);
    sprID = sprIconID = row->_sprID;
    // "zArm" is mapped by hand because EqpType has no value of that name.
    eqpType = row->_tag == "zArm" ? EqpType::Arm : UtilityMgr::StrToEnum<EqpType>(row->_tag);
    if (eqpType == EqpType::Arm)
        price = row->_price;
    else
        price = ClampToInt(static_cast<std::int64_t>(lv) * 200 / 3);
    isSet = true;
    return true;
}

std::string EqpAttr::GetName() const {
    return eqpName;
}

std::string EqpAttr::GetNameWithIcon() const {
    return "<sprite=" + std::to_string(sprIconID) + ">" + GetName();
}

bool EqpAttr::HasTag(std::string_view) const {
    return false;
}

void EqpAttr::SetFav(bool) {}

// The copy gets its own uid, so the two items stay distinguishable. Derived types override this to
// copy their full type, as this version would keep only the base part.
std::shared_ptr<EqpAttr> EqpAttr::Clone() const {
    auto copy = std::shared_ptr<EqpAttr>(new EqpAttr(*this));
    copy->AssignUID();
    return copy;
}

void EqpAttr::AssignUID() {
    uid = NewGuid();
}

bool EqpAttr::HasMod(ModType modType) const {
    return HasKind(modDict, HookShardModDict(), modType);
}

// Adds the item's own sum and the shard sum of that kind: 15 on the item and 10 from shards give
// 25. Without a shard table, or without an entry in it, the item's value stands alone.
int EqpAttr::GetModValue(ModType modType) const {
    int v = modDict.Get(modType);
    if (const ModDict* shards = HookShardModDict())
        if (const int* s = shards->Find(modType)) v = UtilityMgr::SumInt(v, *s);
    return v;
}

// Turns percent into a fraction, so 25 becomes 0.25.
float EqpAttr::GetModValueNormRate(ModType modType) const {
    return static_cast<float>(GetModValue(modType)) / 100.0f;
}

bool EqpAttr::HasMasteryMod(WeaponType weaponType) const {
    const auto kind = MasteryModOf(weaponType);
    return kind && HasMod(*kind);
}

// Links the two enums by name: Sword gives "SwordMastery". Renaming a value on either side breaks
// the link without a compile error, and callers must handle an empty result.
std::optional<ModType> MasteryModOf(WeaponType type) {
    return EnumFromName<ModType>(EnumName(type) + "Mastery");
}

// ---- ArmAttr ----

void ArmAttr::Restore() {
    // A failed restore also empties what was derived from an earlier row, so no old skill, power
    // or mods linger. RestoreBase has already cleared modDict.
    if (!RestoreBase({"Arm", "zArm"})) {
        spd = 0.0f;
        pow = 0;
        skl.reset();
        modList.clear();
        mastery.clear();
        masteryStr.clear();
        return;
    }
    const MasterEqpDBRow* row = MasterEqpDBData::Get(id);
    critRate = 0.0f;
    // The table holds tenths: 25 becomes 2.5.
    spd = static_cast<float>(row->_spd) / 10.0f;
    pow = row->_pow;
    // Overrides the sprite RestoreBase took from the row, while sprIconID keeps it.
    sprID = row->_index;
    sklIconSprID = row->_sprID;
    sklIconSprID2 = row->_sprID2;
    isHighGrade = !id.empty() && id[0] == 'z';
    skl.reset();
    if (!row->_skill.empty()) {
        skl.emplace();
        skl->SetSkl(row->_skill);
    }
    // Arm mods come from the row alone, so the list is rebuilt from scratch; appending to the old
    // one would double them on a second Restore.
    modList.clear();
    const std::pair<const std::string*, int> pairs[] = {{&row->_modOne, row->_modOneVal},
                                                        {&row->_modTwo, row->_modTwoVal}};
    for (const auto& [key, value] : pairs) {
        // An arm may have two mods, one or none; empty keys are skipped.
        if (key->empty()) continue;
        ModAttr m;
        m.SetMod(*key, value);
        modList.push_back(std::move(m));
    }
    mastery.clear();
    masteryStr.clear();
    for (const std::string& typeName : row->_mastery) {
        const WeaponType type = UtilityMgr::StrToEnum<WeaponType>(typeName);
        mastery.push_back(type);
        // Mastery icons follow WeaponType order from sprite 88 on, so Axe, value 1, uses 89.
        // Reordering the enum would shift the icons.
        masteryStr += "<sprite=" + std::to_string(static_cast<int>(type) + 88) + " tint>";
    }
    UpdateModDict();
}

// Each level above 1 adds a sixtieth of the base: pow 120 at level 31 gives 120 * 30 / 60 + 120 =
// 180. Level 1 gives the base itself, and the product is made in 64 bits to avoid overflow.
float ArmAttr::GetPow() const {
    const std::int64_t product = static_cast<std::int64_t>(pow) * (static_cast<std::int64_t>(lv) - 1);
    return static_cast<float>(product) / 60.0f + static_cast<float>(pow);
}

int ArmAttr::GetUpgradeCost() const {
    return ClampToInt(static_cast<std::int64_t>(lv) * 10);
}

std::string ArmAttr::GetName() const {
    if (isHighGrade) return "<#A93B3B>" + eqpName + " " + masteryStr + "</color>\n";
    return eqpName + " " + masteryStr + "\n";
}

std::string ArmAttr::GetNameWithIcon() const {
    return eqpName + " " + masteryStr + "\n";
}

std::string ArmAttr::GetDesStr() const {
    return CreateDesStr(false, 0.0f);
}

std::string ArmAttr::GetDesStrWithDPS(float dps) const {
    return CreateDesStr(true, dps);
}

std::string ArmAttr::GetPerkStr() const {
    std::string str;
    for (const ModAttr& m : modList)
        str += "<#7D7071><sprite=52 tint></color> " + m.GetName(false, false) + "\n";
    return str;
}

// isDPS selects what stands in brackets after the power: the given dps, or else the arm's spd in
// seconds, in which case dps is ignored. An arm without a skill shows empty skill texts.
std::string ArmAttr::CreateDesStr(bool isDPS, float dps) const {
    std::string str = "<indent=3><#C59>" + eqpDes + "</color></indent>\n";
    const std::string powLabel = texts::GetLang("UI_ArmPow");
    const std::string powText = texts::FormatN0(GetPow());
    if (isDPS)
        str += "<#7D7071>" + powLabel + "</color>  <size=140%>" + powText + "</size>  <#7D7071>[ " +
               texts::FormatN0(dps) + " dps ]</color>\n";
    else
        str += "<#7D7071>" + powLabel + "</color>  <size=140%>" + powText + "</size>  <#7D7071>[ " +
               texts::Fill(texts::Msg(UiMsg::Seconds), {texts::FormatN1(spd)}) + " ]</color>\n";
    str +=
        texts::FillAround(texts::GetLang("UI_ArmSkill"), skl ? skl->name : std::string(), "#7D7071") + "\n";
    str += texts::FillAround(texts::GetLang("UI_ArmSkillEffect"), skl ? skl->des : std::string(), "#7D7071") +
           "<line-height=120%>\n</line-height>";
    str += GetPerkStr();
    return str;
}

bool ArmAttr::ArmHasMasteryMod(WeaponType weaponType) const {
    return std::find(mastery.begin(), mastery.end(), weaponType) != mastery.end();
}

// Full strength needs mastery from either side, the arm's list or the weapon's mod; otherwise 200
// would count as 150.
float ArmAttr::GetMasteryCoef(const WpnAttr& weapon) const {
    if (ArmHasMasteryMod(weapon.weaponType) || weapon.WeaponHasMasteryMod()) return 1.0f;
    return 0.75f;
}

// Uses the shard sums passed in rather than those of the hook, so a caller can test a different
// set of shards.
float ArmAttr::GetMasteryCoef(const WpnAttr& weapon, const ModDict& shardModDict) const {
    const auto kind = MasteryModOf(weapon.weaponType);
    if (ArmHasMasteryMod(weapon.weaponType) || (kind && HasKind(weapon.modDict, &shardModDict, *kind)))
        return 1.0f;
    return 0.75f;
}

void ArmAttr::UpdateModDict() {
    SumMods(modDict, modList);
}

std::shared_ptr<EqpAttr> ArmAttr::Clone() const {
    auto copy = std::make_shared<ArmAttr>(*this);
    copy->AssignUID();
    return copy;
}

// ---- WpnAttr ----

void WpnAttr::Restore() {
    // Unlike an arm, a weapon keeps its mod list on failure: the mods were rolled and can't be
    // recovered from the table.
    if (!RestoreBase({"Weapon"})) {
        dmg = 0;
        dmgRate = 0;
        return;
    }
    const MasterEqpDBRow* row = MasterEqpDBData::Get(id);
    dmgRate = row->_dmgRate;
    // The base grows by 4 per level from 40 at level 1. Level 16 gives 100, so a dmgRate of 150
    // yields 150 damage.
    const std::int64_t product = (4 * static_cast<std::int64_t>(lv) + 36) * dmgRate;
    dmg = RoundToInt(static_cast<float>(product) / 100.0f);
    // Must be set before a mod is rolled below, since FixWeaponDependency builds the mod key from
    // it.
    weaponType = UtilityMgr::StrToEnum<WeaponType>(row->_sub);
    sprID = row->_sprID;
    sprIconID = static_cast<int>(weaponType) + 80;
    if (modList.empty()) {
        if (auto m = CreateRandomModForWeapon(HookDropEqpLv(lv), ModCreationMode::RankOneOnly))
            modList.push_back(std::move(*m));
    } else {
        for (ModAttr& m : modList) m.Restore();
        // The last mod decides the two flags, which is why AddRandomMod appends the special one at
        // the end and the list order must be kept.
        isPhantom = modList.back().isPhantom;
        isShadow = modList.back().isShadow;
    }
    UpdateModDict();
    ResetRarity();
}

// Appends to the existing list. modRank 1 adds wpnRarity ordinary mods, 2 and 3 add a special one
// after them; other ranks add none. A weapon that starts with one mod and gains 3 at rank 1 ends
// with 4 mods and rarity 3. A draw that yields nothing is skipped.
void WpnAttr::AddRandomMod(int level, int wpnRarity, int modRank) {
    auto add = [&](ModCreationMode mode) {
        const int modLv = HookDropEqpLv(level);
        if (auto m = CreateRandomModForWeapon(modLv, mode)) modList.push_back(std::move(*m));
    };
    switch (modRank) {
        case 1:
            for (int i = 0; i < wpnRarity; ++i) add(ModCreationMode::RankOneOnly);
            break;
        case 2:
            for (int i = 0; i < wpnRarity; ++i) add(ModCreationMode::RankOneOnly);
            add(ModCreationMode::RankTwoOnly);
            isPhantom = true;
            break;
        case 3:
            for (int i = 0; i < wpnRarity; ++i) add(ModCreationMode::RankOneAndTwo);
            add(ModCreationMode::RankThreeOnly);
            isShadow = true;
            break;
        default:
            break;
    }
    // Duplicates go first, because the rarity is counted from what is left.
    CheckModDupulicates();
    ResetRarity();
}

// Kinds already on the weapon are excluded from the draw. The exclusion is applied before the
// weapon fix, which can still produce a kind that is present: a mod drawn for axes becomes the
// sword one on a sword. CheckModDupulicates catches that case.
std::optional<ModAttr> WpnAttr::CreateRandomModForWeapon(int level, ModCreationMode mode) {
    std::vector<ModType> exclude;
    exclude.reserve(modList.size());
    for (const ModAttr& m : modList) exclude.push_back(m.modType);
    std::optional<ModAttr> mod = HookCreateRandomMod(level, mode, exclude);
    if (mod && mod->isWeapon) FixWeaponDependency(*mod);
    return mod;
}

// Swaps a mod made for some weapon type for its counterpart on this weapon, with the key built
// from the type name and the row's _second. The mod is created anew at the weapon's own lv, so the
// drawn value is lost. If the row is missing, the mod stays as drawn.
void WpnAttr::FixWeaponDependency(ModAttr& ma) const {
    const MasterModDBRow* row = MasterModDBData::Get(ma.modID);
    if (!row) {
        log::Error("modID:" + ma.modID + " not found.");
        return;
    }
    ModAttr own;
    own.InitModWithLv(EnumName(weaponType) + row->_second, lv);
    ma = std::move(own);
}

// Compares by modType only, so two mods of one kind with different values count as duplicates. The
// earliest one stays and the order of the rest is preserved.
void WpnAttr::CheckModDupulicates() {
    std::vector<ModAttr> kept;
    kept.reserve(modList.size());
    for (ModAttr& m : modList) {
        const bool seen =
            std::any_of(kept.begin(), kept.end(), [&](const ModAttr& k) { return k.modType == m.modType; });
        if (!seen) kept.push_back(std::move(m));
    }
    modList = std::move(kept);
}

// One mod means rarity 0 and four mean 3; an empty list gives -1. The flags override the count,
// Phantom ahead of Shadow.
void WpnAttr::ResetRarity() {
    rarity = static_cast<int>(modList.size()) - 1;
    if (isPhantom)
        rarity = 4;
    else if (isShadow)
        rarity = 5;
}

// Copies one random mod into a new shard and leaves the weapon unchanged; no mods means no shard.
// With four mods and a Phantom one last, the second draw picks from indices 0 to 2.
std::optional<ShardAttr> WpnAttr::DoExtract() const {
    if (modList.empty()) return std::nullopt;
    const int count = static_cast<int>(modList.size());
    int index = Random::Global().Range(0, count);
    const ModAttr& last = modList.back();
    // The Phantom or Shadow mod stays with the weapon; a lone one has nothing to redraw from.
    if ((last.isPhantom || last.isShadow) && count > 1) index = Random::Global().Range(0, count - 1);
    ShardAttr shard;
    shard.SetAttr(modList[static_cast<std::size_t>(index)]);
    return shard;
}

std::string WpnAttr::GetModStr() const {
    std::string str;
    for (std::size_t i = 0; i < modList.size(); ++i) {
        if (i > 0) str += "\n";
        // The second flag marks the last mod of the list, the place of a Phantom or Shadow mod.
        str += modList[i].GetName(true, i + 1 == modList.size());
    }
    return str;
}

// Refreshes the sums only; rarity, isPhantom and isShadow keep their values.
void WpnAttr::OverwriteModList(std::vector<ModAttr> newModList) {
    modList = std::move(newModList);
    UpdateModDict();
}

void WpnAttr::UpdateModDict() {
    SumMods(modDict, modList);
}

std::string WpnAttr::GetName() const {
    return texts::GetRarityText(eqpName, rarity);
}

std::string WpnAttr::GetNameWithIcon() const {
    return texts::GetRarityText("<sprite=" + std::to_string(sprIconID) + " tint> " + eqpName, rarity);
}

std::string WpnAttr::GetDesStr() const {
    return "<#7D7071>" + texts::GetLang("UI_AttackPow") + "</color> <size=140%>" + std::to_string(dmg) +
           "</size><line-height=120%>\n</line-height>" + texts::GetRarityText(GetModStr(), rarity);
}

std::string WpnAttr::GetDesStrWithDPS(float dps) const {
    return "<#7D7071>" + texts::GetLang("UI_AttackPow") + "</color> <size=140%>" + std::to_string(dmg) +
           "</size> <#7D7071>[ " + texts::FormatN0(dps) + " dps ]</color><line-height=120%>\n</line-height>" +
           texts::GetRarityText(GetModStr(), rarity);
}

void WpnAttr::SetFav(bool isOn) {
    log::Info(std::string("isOn:") + (isOn ? "True" : "False"));
    fav = isOn ? 1 : 0;
    log::Info("fav:" + std::to_string(fav));
}

std::shared_ptr<EqpAttr> WpnAttr::Clone() const {
    auto copy = std::make_shared<WpnAttr>(*this);
    copy->AssignUID();
    return copy;
}

// ---- ShardAttr ----

void ShardAttr::SetAttr(ModAttr m) {
    mod = std::move(m);
    Restore();
}

// The mod is restored first because the fields below are read from it. The id is made of the mod
// key and its value, so AtkUp with 5 becomes "AtkUp5"; it is rebuilt each time and isn't a key of
// the equipment table.
void ShardAttr::Restore() {
    // A shard of an unknown mod kind counts for nothing.
    const bool found = mod.Restore();
    id = mod.modID + std::to_string(mod.val);
    eqpName = mod.GetName(false, false);
    eqpDes.clear();
    eqpType = EqpType::Shard;
    sprID = 75;
    sprIconID = mod.GetSprID();
    price = 500;
    isSet = found;
}

std::string ShardAttr::GetName() const {
    return mod.GetName(false, false);
}

std::string ShardAttr::GetDesStr() const {
    return "<line-height=50%>\n</line-height>" + mod.GetCatStr() +
           "<line-height=130%>\n</line-height><#7D7071>" + mod.des + "</color>";
}

std::shared_ptr<EqpAttr> ShardAttr::Clone() const {
    auto copy = std::make_shared<ShardAttr>(*this);
    copy->AssignUID();
    return copy;
}

// ---- ArmorAttr ----

void ArmorAttr::Restore() {
    if (!RestoreBase({})) {
        // With an empty tag list, a missing row is the only way RestoreBase fails, so the message
        // fits.
        log::Error("eqpID:" + id + " not found.");
        return;
    }
    sprID = MasterEqpDBData::Get(id)->_sprID;
}

std::string ArmorAttr::GetDesStr() const {
    const auto lang = static_cast<LangType>(texts::CrntLang());
    std::string str = GetName() + "\n";
    const auto line = [&](UiLabel label, int value, const char* unit) {
        // Stats at zero or below get no line: an armour with def 120 and evade 0 shows the first
        // and omits the second.
        if (value > 0)
            str += "<#7D7071>" + UiText(label, lang) + "</color>  " + texts::FormatN0(std::int64_t{value}) +
                   unit + "\n";
    };
    line(UiLabel::Def, def, "");
    line(UiLabel::GearEva, evade, "%");
    line(UiLabel::MaxHp, exHP, "");
    line(UiLabel::ArmorBlock, blockRate, "%");
    line(UiLabel::ArmorCut, cutRate, "%");
    return str;
}

std::shared_ptr<EqpAttr> ArmorAttr::Clone() const {
    auto copy = std::make_shared<ArmorAttr>(*this);
    copy->AssignUID();
    return copy;
}

}  // namespace ad
