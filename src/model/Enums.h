#pragma once
// The game's shared enums. Tables and saves hold these by value name, so the
// names and their order (the integer values) must not change.
//
// The language, sound, badge and popup enums live with the services that own them.
#include "engine/core/Enum.h"

namespace ad {

// Save categories, one save file each, loaded in this order.
AD_ENUM(SaveFileName, GameStartFlag, PlayerLv, Area, Map, ArmList, WpnList, ShardDict, ShardSet,
        ShardSetIndex, Money, Stone, Time, GroupTimeStamp, ShopStock, Statistics, Audio, Debug, GameClear,
        TaskClearFlags)

// The mod kinds. The mod table lists them in another order; code converts by name.
AD_ENUM(ModType, MHPPlus, MHPUp, DmgPlus, DmgUp, StrPlus, StrUp, SpdUp, AtkPlus, AtkUp, DefPlus, DefUp, HitUp,
        EvaUp, EvaHealUp, CritDmgUp, CritRateUp, GuardUp, GuardCutUp, GuardReflection, SklDmgUp, SklSpdUp,
        SklFullDmgUp, SklCountUp, ItemDropUp, MoneyDropUp, HeatDmgPlus, HeatDmgUp, HeatResUp, VoltDmgPlus,
        VoltDmgUp, VoltResUp, ColdDmgPlus, ColdDmgUp, ColdResUp, AxeDmgUp, AxeMultiHit, AxeMastery, BookDmgUp,
        BookMultiHit, BookMastery, HammerDmgUp, HammerMultiHit, HammerMastery, KnifeDmgUp, KnifeMultiHit,
        KnifeMastery, OrbDmgUp, OrbMultiHit, OrbMastery, SpearDmgUp, SpearMultiHit, SpearMastery, StaffDmgUp,
        StaffMultiHit, StaffMastery, SwordDmgUp, SwordMultiHit, SwordMastery, AddBleed, AddBlind, AddFragile,
        AddPoison, AddPowerless, AddSlow, AddStun, KillHealUp, BuffDmgUp, DebuffDmgUp, DebuffResPlus,
        DebuffResUp, MeleeMultiHit, DyingDmgUp, DyingIKUp, PhantomRateUp, PhantomDmgUp, PhantomDurUp,
        AutoExcite, AutoFast, AutoHawkeye, AutoMight, AutoRegen, AutoSolid, DebuffGrantUp, ElemResUp,
        AtkCountDmgUp, IKUp, HeatAddWeak, VoltAddWeak, ColdAddWeak, AxeAddWeak, BookAddWeak, HammerAddWeak,
        KnifeAddWeak, OrbAddWeak, SpearAddWeak, StaffAddWeak, SwordAddWeak, ColdAbsorb, HeatAbsorb,
        VoltAbsorb, AbsorbUp, ShadowRateUp, ShadowDmgUp, ShadowDurUp)

// Harder enemy rules a task run can add.
AD_ENUM(RiskType, NoRisk, Hpx2, Hpx3, Hpx4, Atkx2, Atkx3, Atkx4, Defx3, Defx6, Defx9, ImmuneToBleed,
        ImmuneToPoison, ImmuneToStun, ImmuneToSlow, ImmuneToBlind, ImmuneToAtkDown, ImmuneToDefDown,
        AlwaysExcite, AlwaysHawkeye, AlwaysRegen, NoElemWeakness, NoWeaponWeakness, NoWeakness, Pierce40,
        Pierce70, Pierce100, MeleeElem100, MeleeElem200, MeleeElem300, MeleeElem400, MeleeElem500, ManySkl,
        HighSpeed50, HighSpeed100, HardMode)

// The first seven are debuffs, the last six buffs.
AD_ENUM(CondType, Bleed, Poison, Stun, Slow, Blind, AtkDown, DefDown, Excite, Fast, Hawkeye, Might, Solid,
        Regen)

// What an armour resists: the seven debuffs, in CondType order.
AD_ENUM(ResistType, Bleed, Poison, Stun, Slow, Blind, AtkDown, DefDown)

// Also the index of the four damage channels (0 is physical).
AD_ENUM(ElemType, None, Heat, Volt, Cold)

AD_ENUM(WeaponType, Sword, Axe, Knife, Hammer, Spear, Staff, Book, Orb)

AD_ENUM(PresenceType, Beast, Phantom, Shadow)

AD_ENUM(EqpType, Arm, Weapon, Shard)

AD_ENUM(FamilyType, Beast, Flying, Undead, Spirit, Evil, Dragon, Celestial, Human)

AD_ENUM(BattleResultType, Win, Lose, Flee)

AD_ENUM(MapType, None, Area, Stage, Arm, Weapon, ArmSlot, ShardSlot, FreeSlot, Story)

AD_ENUM(MapStatus, Hide, Unknown, Close, Open, Clear)

AD_ENUM(BattleStats, MHP, ATK, DEF, CRI, EVA, HIT, GRD, DMC)

AD_ENUM(ActorType, Player, Enemy)

// Main-stat weight tables; the player is always Mid.
AD_ENUM(StatusType, Light, Mid, Heavy)

AD_ENUM(MainStats, VIT, STR, INT, DEX)

// Values 1 to 13 carry the condition names in CondType order.
AD_ENUM(SklFxType, None, Bleed, Poison, Stun, Slow, Blind, AtkDown, DefDown, Excite, Fast, Hawkeye, Might,
        Solid, Regen, Heal, Absorb, Pierce)

AD_ENUM(DamageFailedReason, Success, TargetIsAlreadyDead, Miss)

// The two magic-stone counts.
AD_ENUM(StoneType, free, paid)

AD_ENUM(DngnMode, None, Task)

// A mod's value kind: R a rate (percent), F flat, N no value shown.
AD_ENUM(ValueType, R, F, N)

AD_ENUM(ModCreationMode, RankOneOnly, RankTwoOnly, RankOneAndTwo, RankThreeOnly)

AD_ENUM(SortType, Lv, Type, New, Fav)

AD_ENUM(ShardResult, None, New, Upgraded)

AD_ENUM(OfferType, Monster, Person)

AD_ENUM(TalkType, Set, Change, Item, Talk, Credit, Flash, CharBlink, CharWhiteout, CharDisappear, Welcome)

// The entries of the tutorial list; their titles are "Tuto_" + the name.
AD_ENUM(TutorialType, Buff, Shard, Mutation)

}  // namespace ad
