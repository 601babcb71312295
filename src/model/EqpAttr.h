#pragma once
// Owned items: arms, weapons and shards. Each keeps the key of its equipment-table row and
// its own state; Restore rebuilds the rest from the tables after creation and every load.
#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Enums.h"
#include "model/ModAttr.h"
#include "model/Skill.h"

namespace ad {

class WpnAttr;
class ShardAttr;

class EqpAttr {
  public:
    static constexpr int EQP_MAX_LV = 999;

    std::string id;   // equipment key; a shard's is the mod kind's name + its value
    std::string uid;  // unique id
    int lv = 1;
    int q = 1;
    int pos = -1;  // loadout slot, -1 when not equipped
    std::string eqpName;
    std::string eqpDes;
    EqpType eqpType = EqpType::Arm;
    int sprID = 0;
    int sprIconID = 0;
    int price = 0;
    bool isNew = false;
    bool isSet = false;  // Restore found a row of the item's kind
    ModDict modDict;     // the item's own mod sums
    bool isShopItem = false;
    bool hasStock = true;

    virtual ~EqpAttr() = default;

    virtual bool IsFav() const { return false; }
    virtual std::string GetInvStr() const;
    virtual std::string GetDesStr() const;
    virtual std::string GetDesStrWithDPS(float dps) const;
    virtual void Restore();
    virtual std::string GetName() const;
    virtual std::string GetNameWithIcon() const;
    virtual int GetUpgradeCost() const { return 100; }
    virtual bool HasTag(std::string_view tag) const;
    virtual void SetFav(bool isOn);
    // A deep copy with a fresh uid.
    virtual std::shared_ptr<EqpAttr> Clone() const;

    bool isEqped() const { return pos >= 0; }
    void InitPos() { pos = -1; }
    void SetPos(int index) { pos = index; }
    void AssignUID();
    bool CanLvUp() const { return lv < EQP_MAX_LV; }
    void DoLvUp() { ++lv; }

    // The item's own sums plus the equipped shards' sums.
    bool HasMod(ModType modType) const;
    int GetModValue(ModType modType) const;
    float GetModValueNormRate(ModType modType) const;
    bool HasMasteryMod(WeaponType weaponType) const;

  protected:
    EqpAttr() = default;
    EqpAttr(const EqpAttr&) = default;
    EqpAttr& operator=(const EqpAttr&) = default;
    // The base rebuild; false when the row is missing or the tag is not one of tags.
    bool RestoreBase(std::initializer_list<std::string_view> tags);
};

class ArmAttr : public EqpAttr {
  public:
    float spd = 0.0f;  // seconds per attack
    int sklIconSprID = 0;
    int sklIconSprID2 = 0;
    float critRate = 0.0f;
    std::vector<WeaponType> mastery;
    std::string masteryStr;
    bool isHighGrade = false;
    std::optional<Skill> skl;
    std::vector<ModAttr> modList;  // the row's fixed mods

    ArmAttr() = default;

    std::string GetDesStr() const override;
    std::string GetDesStrWithDPS(float dps) const override;
    void Restore() override;
    std::string GetName() const override;
    std::string GetNameWithIcon() const override;
    int GetUpgradeCost() const override;
    std::shared_ptr<EqpAttr> Clone() const override;

    // pow x (lv - 1) / 60 + pow.
    float GetPow() const;
    std::string GetPerkStr() const;
    std::string CreateDesStr(bool isDPS, float dps) const;
    bool ArmHasMasteryMod(WeaponType weaponType) const;
    // 1 when the arm masters the weapon's type or the weapon or an equipped shard carries the
    // type's mastery mod, else 0.75. The second form takes the shard sums to use.
    float GetMasteryCoef(const WpnAttr& weapon) const;
    float GetMasteryCoef(const WpnAttr& weapon, const ModDict& shardModDict) const;
    void UpdateModDict();

  protected:
    int pow = 0;
};

class WpnAttr : public EqpAttr {
  public:
    int dmg = 0;
    int dmgRate = 0;
    WeaponType weaponType = WeaponType::Sword;
    int rarity = 0;
    std::vector<ModAttr> modList;  // rolled mods; a Phantom or Shadow mod is last
    int fav = 0;
    bool isPhantom = false;
    bool isShadow = false;

    WpnAttr() = default;

    bool IsFav() const override { return fav == 1; }
    std::string GetDesStr() const override;
    std::string GetDesStrWithDPS(float dps) const override;
    void Restore() override;
    std::string GetName() const override;
    std::string GetNameWithIcon() const override;
    void SetFav(bool isOn) override;
    std::shared_ptr<EqpAttr> Clone() const override;

    void AddRandomMod(int level, int wpnRarity, int modRank);
    // A mod of the mode's pool without the kinds already on the weapon; a weapon-type family
    // member is turned into the weapon's own type. None when no pool is available.
    std::optional<ModAttr> CreateRandomModForWeapon(int level, ModCreationMode mode);
    void FixWeaponDependency(ModAttr& ma) const;
    void CheckModDupulicates();
    void ResetRarity();
    // Breaks the weapon into a shard of one of its mods, never the Phantom or Shadow mod.
    std::optional<ShardAttr> DoExtract() const;
    std::string GetModStr() const;
    void OverwriteModList(std::vector<ModAttr> newModList);
    void UpdateModDict();
    bool WeaponHasMasteryMod() const { return HasMasteryMod(weaponType); }
};

class ShardAttr : public EqpAttr {
  public:
    std::string name;  // not used
    ModAttr mod;

    ShardAttr() { eqpType = EqpType::Shard; }

    void SetAttr(ModAttr m);
    void Restore() override;
    std::string GetName() const override;
    std::string GetDesStr() const override;
    std::shared_ptr<EqpAttr> Clone() const override;
};

// A worn armour. No table row is tagged for it and nothing in the game makes one.
class ArmorAttr : public EqpAttr {
  public:
    static constexpr std::size_t kResistCount = 7;  // one per ResistType

    int def = 0;
    int evade = 0;
    int exHP = 0;
    int blockRate = 0;
    int cutRate = 0;
    std::array<int, kResistCount> resist{};

    ArmorAttr() = default;

    void Restore() override;
    // The name line, then a labelled line for each of the five values above 0.
    std::string GetDesStr() const override;
    std::shared_ptr<EqpAttr> Clone() const override;
};

// The mod kind that masters a weapon type ("SwordMastery" for Sword).
std::optional<ModType> MasteryModOf(WeaponType type);

}  // namespace ad
