// The damage rules and how the battle screen's presenter shows each outcome: the resolver
// wired to the game's presenter over a recorded battle screen, effects and sound.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../model/BattleTestSupport.h"
#include "../model/ScriptedRandom.h"
#include "engine/core/Log.h"
#include "managers/RunPorts.h"
#include "model/ActInfo.h"
#include "model/DmgResolver.h"
#include "services/ColorMgr.h"
#include "model/Texts.h"
#include "services/UiLabels.h"
#include "ui/battle/BattlePresenter.h"

namespace ad {
namespace test {

// The view's popup anchors: the hit point of the battler at armPos, the enemy's and the
// player's popup points. Stacked popups drift by kDrift each.
inline Vec3 EnemyHitPos(int armPos) {
    // Hit points start at x = 100 while the two popup points lie at x = 0, so Where can tell them
    // apart by x alone. Arm position 3 gives (103, 10, 0).
    return {100.0f + static_cast<float>(armPos), 10.0f, 0.0f};
}
inline constexpr Vec3 kEnemyPoint{0.0f, 50.0f, 0.0f};
inline constexpr Vec3 kPlayerPoint{0.0f, -50.0f, 0.0f};
// A quarter is exact in binary, so positions that include the drift can be compared with ==.
inline constexpr float kDrift = 0.25f;

// The anchor a popup was placed at, by region.
inline std::string Where(Vec3 p) {
    // The order matters: the exact origin comes first, for popups placed nowhere, then x, then y.
    // The y bounds leave room for popups raised above their point, such as the player's at -50 + 4
    // = -46.
    if (p == Vec3{}) return "Origin";
    if (p.x >= 100.0f) return "EnemyHit";
    if (p.y >= 50.0f) return "Enemy";
    if (p.y <= -40.0f) return "Player";
    return "?";
}

inline std::string PopupLine(const PopupInfo& p) {
    // "none" means the popup has no background at all; bg=-1 means HasBg is set and the id is -1.
    // The tests tell the two apart.
    return EnumName(p.popupType) + " " + Where(p.pos) + " main=" + p.main + " info=" + p.info +
           " bg=" + (p.HasBg ? std::to_string(p.bgId) : "none");
}

// The resolver's view with the game's presenter, which draws on this recorder as the run's
// battle screen and effects: every call a line, every popup in full.
class ScreenView : public BattleView, public IBattlePnl, public IRunEffects {
  public:
    // One log for the view, the screen, the effects and the sound, so a test can compare the order
    // of calls across all four with a single ==.
    std::vector<std::string> calls;
    std::vector<PopupInfo> popups;
    int judges = 0;
    int runStone = 0;
    int drifts = 0;
    // Not owned; kept only so that a test can compare addresses and see whose weaknesses were
    // drawn.
    const ActorAttr* weakIconsOf = nullptr;
    BattlePresenter presenter;

    // The current overrides are copied before the body puts this view in their place, and the
    // destructor writes the copy back. Views must therefore die in the reverse order of their
    // making, as scoped ones do; otherwise a later restore would bring back a pointer to a dead
    // view.
    ScreenView() : previous_(RunPortOverrides()) {
        RunPortOverrides().battlePnl = this;
        RunPortOverrides().effects = this;
        presenter.sfx = [this](SfxType sfx, bool withThrottle) {
            calls.push_back("sfx " + EnumName(sfx) + (withThrottle ? "" : " at once"));
        };
    }
    ~ScreenView() override { RunPortOverrides() = previous_; }
    // The run ports and the sound callback both hold this object's address, and a copy would
    // restore the overrides a second time, so copying is ruled out.
    ScreenView(const ScreenView&) = delete;
    ScreenView& operator=(const ScreenView&) = delete;

    IBattlePresenter& Presenter() override { return presenter; }
    Vec3 GetEnemyPopupPos(int armPos) override { return EnemyHitPos(armPos); }
    Vec3 EnemyPopupPoint() override { return kEnemyPoint; }
    Vec3 PlayerPopupPoint() override { return kPlayerPoint; }
    // A constant in place of a random draw keeps the popup's position predictable, and the count
    // shows how many popups asked for a drift.
    float PopupDrift() override {
        ++drifts;
        return kDrift;
    }
    void CreatePopupWorldToCanvas(const PopupInfo& p) override {
        popups.push_back(p);
        calls.push_back("popup " + PopupLine(p));
    }
    // The position is dropped and the scale is cut to a whole number, so a test sees only "fx 1
    // x4".
    void CreateFx(int fx, Vec3, float scale) override {
        calls.push_back("fx " + std::to_string(fx) + " x" + std::to_string(static_cast<int>(scale)));
    }
    void DoEnemyShake() override { calls.push_back("enemyShake"); }
    void DoPlayerShake() override { calls.push_back("playerShake"); }
    void DoGuardFx() override { calls.push_back("guardFx"); }
    void UpdatePlayerHP() override { calls.push_back("playerHP"); }
    void UpdateEnemyHP() override { calls.push_back("enemyHP"); }
    void UpdatePlayerCond() override { calls.push_back("playerCond"); }
    void UpdateEnemyCond() override { calls.push_back("enemyCond"); }
    void UpdateWeakIcons(const ActorAttr& enm) override {
        weakIconsOf = &enm;
        calls.push_back("weakIcons");
    }
    // Returns the running total, not the amount just added, as a counter shown on screen needs it.
    int AddRunStone(int amount) override {
        runStone += amount;
        calls.push_back("stone +" + std::to_string(amount));
        return runStone;
    }
    void SetStoneCount(int total) override { calls.push_back("stoneCount " + std::to_string(total)); }
    void DoJudge() override {
        ++judges;
        calls.push_back("judge");
    }

    std::vector<std::string> PopupMains() const {
        std::vector<std::string> out;
        for (const auto& p : popups) out.push_back(p.main);
        return out;
    }
    // Matches a whole line, not a part of it, and says nothing about how often the line was
    // logged.
    bool Called(const std::string& line) const {
        for (const auto& c : calls)
            if (c == line) return true;
        return false;
    }

  private:
    RunPortSet previous_;  // a view made inside another's life hands the screen back to it
};

}  // namespace test

namespace {

using test::D;
using test::ScriptedRandom;
using DFR = DamageFailedReason;

// A level-1 player (MHP 150, ATK 3, DEF 2, EVA 5, HIT 105) against a level-1 enemy with
// MHP 1000, DEF 20 and EVA 0 (HIT 100), both wired to a recording view.
struct Arena {
    // The row tests unpack an Arena with a structured binding that names these six members in this
    // order, so adding, removing or moving one means changing each of those bindings. The order
    // also sets lifetimes: the resolver and the host, which point at the others, are destroyed
    // before them.
    PlayerAttr player;
    EnemyAttr enemy;
    test::MapMods partyMods;
    test::ScreenView view;
    test::TestHost host;
    DmgResolver r;

    // Wires the members to each other by address, so an Arena must stay where it was built; its
    // view cannot be copied, which keeps the Arena from being copied too. The host gets the same
    // presenter as the resolver's view, so condition ticks, which come through the host, land in
    // the same log as blows.
    Arena() {
        player.SetPlayer(1);
        player.actorName = "Party";
        test::ShapeEnemy(enemy, 1, 1000, 20);
        enemy.actorName = "Rat";
        r._player = &player;
        r._enemy = &enemy;
        r.view = &view;
        host.shows = &view.presenter;
        player.host = &host;
        enemy.host = &host;
    }
    // A critical damage of 150 makes a critical multiply by 1.5, and the Sword type is what the
    // weapon-weakness rows match against. Nothing here is random: a test that wants a critical
    // sets it on the packet.
    static ActInfo Packet(float phys, float heat = 0.0f) {
        ActInfo a;
        a.SetAtkDmg(phys, heat, 0.0f, 0.0f);
        a.critDmg = 150.0f;
        a.weaponType = WeaponType::Sword;
        return a;
    }
    static ActInfo Skill(float phys, ElemType elem, bool noDmg = false) {
        ActInfo a = Packet(phys);
        a.isSkl = true;
        a.isNoDmgSkl = noDmg;
        a.sklElemType = elem;
        a.name = "Skl";
        return a;
    }
    // Measured from full HP, so it equals the damage only when the battler started full. Tests
    // that set chp themselves mostly read CHP instead.
    int EnemyLoss() const { return enemy.MHP() - enemy.CHP(); }
    int PlayerLoss() const { return player.MHP() - player.CHP(); }
};

// Deriving from Arena lets a test use player, enemy, view and r by name. In the row tests the
// loop's own bindings hide these members, so each row works on a fresh Arena and not on the
// fixture's.
struct DmgFixture : ::testing::Test, Arena {};

// Player attacks that land: guard roll, evade roll, then whatever the row needs.
struct LandRow {
    const char* what;
    std::function<void(Arena&, ActInfo&)> setup;
    // Draws that follow the guard and evade rolls, such as the one for an extra hit; empty when
    // the row needs no more.
    std::vector<double> extraDraws;
    int loss;
};

TEST_F(DmgFixture, PlayerHitsTheEnemy) {
    const std::vector<LandRow> rows = {
        // CalcDmg(48, 20) = 43, + ATK 3.
        {"plain", [](Arena&, ActInfo&) {}, {}, 46},
        {"weapon weakness", [](Arena& f, ActInfo&) { f.enemy.weakWeaponList = {WeaponType::Sword}; }, {}, 69},
        {"other weapon weakness",
         [](Arena& f, ActInfo&) { f.enemy.weakWeaponList = {WeaponType::Axe}; },
         {},
         46},
        // Pierce 50 halves DEF: CalcDmg(48, 10) = 45.5, rounded to 46, + 3.
        {"stunned target",
         [](Arena& f, ActInfo&) { f.enemy.Cond(CondType::Stun).isEffective = true; },
         {},
         49},
        {"pierce 100", [](Arena&, ActInfo& a) { a.pierceRateAtk = 100; }, {}, 51},
        {"element weakness",
         [](Arena& f, ActInfo& a) {
             a.targetDmg[1] = 10.0f;
             f.enemy.weakElemList = {ElemType::Heat};
         },
         {},
         46 + 15},
        {"weakness listed twice",
         [](Arena& f, ActInfo& a) {
             // Each listing adds another half: 10 x (1 + 0.5 + 0.5) = 20. A list treated as a set
             // would give 15.
             a.targetDmg[1] = 10.0f;
             f.enemy.weakElemList = {ElemType::Heat, ElemType::Heat};
         },
         {},
         46 + 20},
        {"phantom share 60", [](Arena& f, ActInfo&) { f.enemy.pierceRateDef = 60.0f; }, {}, 28},
        {"attacker AtkDown",
         [](Arena& f, ActInfo&) { f.player.Cond(CondType::AtkDown).isEffective = true; },
         {},
         23},
        {"attacker Might",
         [](Arena& f, ActInfo&) { f.player.Cond(CondType::Might).isEffective = true; },
         {},
         92},
        {"target DefDown",
         [](Arena& f, ActInfo&) { f.enemy.Cond(CondType::DefDown).isEffective = true; },
         {},
         92},
        {"target Solid",
         [](Arena& f, ActInfo&) { f.enemy.Cond(CondType::Solid).isEffective = true; },
         {},
         23},
        {"critical", [](Arena&, ActInfo& a) { a.isCrit = true; }, {}, 69},
        {"DmgPlus then DmgUp",
         [](Arena&, ActInfo& a) {
             // The flat bonus goes in before the percentage: (46 + 10) x 1.5 = 84. The other way
             // round would give 79. The order in which the mods are listed here is the reverse, so
             // it does not decide the result.
             a.modDict = test::Mods({{ModType::DmgUp, 50}, {ModType::DmgPlus, 10}});
         },
         {},
         84},
        {"PhantomDmgUp on a Phantom",
         [](Arena& f, ActInfo& a) {
             // Both mods count against a Phantom and are added before multiplying: 46 x (1 + 0.5 +
             // 0.5) = 92. Multiplied one after the other they would give 103.5.
             f.enemy.presenceType = PresenceType::Phantom;
             f.enemy.isPermanentPresence = true;  // no stones
             a.modDict = test::Mods({{ModType::PhantomDmgUp, 50}, {ModType::ShadowDmgUp, 50}});
         },
         {},
         92},
        {"only ShadowDmgUp on a Shadow",
         [](Arena& f, ActInfo& a) {
             // A Shadow takes ShadowDmgUp alone, 46 x 1.5 = 69. The permanent presence keeps the
             // stone draw out of the script here as well.
             f.enemy.presenceType = PresenceType::Shadow;
             f.enemy.isPermanentPresence = true;
             a.modDict = test::Mods({{ModType::PhantomDmgUp, 50}, {ModType::ShadowDmgUp, 50}});
         },
         {},
         69},
        {"presence mods on a Beast",
         [](Arena&, ActInfo& a) {
             a.modDict = test::Mods({{ModType::PhantomDmgUp, 50}});
         },
         {},
         46},
        {"BuffDmgUp on a buffed target",
         [](Arena& f, ActInfo& a) {
             // Fast counts as a buff and the target has no debuff, so only the first mod applies:
             // 46 x 2 = 92. Both together would give 138.
             f.enemy.Cond(CondType::Fast).isEffective = true;
             a.modDict = test::Mods({{ModType::BuffDmgUp, 100}, {ModType::DebuffDmgUp, 100}});
         },
         {},
         92},
        {"heat resisted",
         [](Arena& f, ActInfo& a) {
             // The two resistances add up to 130 %, and the heat stops at 0. Without that floor
             // the extra 30 % would turn into a heal of 3 and the loss would be 43.
             a.targetDmg[1] = 10.0f;
             f.enemy.enmModDict->Set(ModType::ElemResUp, 30);
             f.enemy.enmModDict->Set(ModType::HeatResUp, 100);
         },
         {},
         46},
        {"heat absorbed",
         [](Arena& f, ActInfo& a) {
             // An absorbed channel turns negative and is taken off the same blow: 46 - 10 = 36.
             a.targetDmg[1] = 10.0f;
             f.enemy.enmModDict->Set(ModType::HeatAbsorb, 1);
         },
         {},
         36},
        {"multi-hit 2 doubles every channel",
         [](Arena&, ActInfo& a) {
             a.multiHit = 2.0f;
             a.targetDmg[1] = 10.0f;
         },
         {0.0},
         92 + 20},
        {"multi-hit 1.5, extra hit", [](Arena&, ActInfo& a) { a.multiHit = 1.5f; }, {0.49}, 92},
        {"multi-hit 1.5, no extra hit", [](Arena&, ActInfo& a) { a.multiHit = 1.5f; }, {0.5}, 46},
        // 1.1f - 1 is 0.10000002 in single precision, so a draw of exactly 0.1 is below it.
        {"multi-hit 1.1 at a draw of exactly 0.1", [](Arena&, ActInfo& a) { a.multiHit = 1.1f; }, {0.1}, 92},
        // A Heat skill: the physical part moves into Heat, scaled once more by c[Heat].
        {"heat skill x2 hits",
         [](Arena&, ActInfo& a) {
             // The packet is replaced as a whole, so multiHit has to be set after this line. The
             // skill's own Heat marker of 1 is doubled to 2; the physical 46 is doubled by the
             // hits to 92 and doubled again on moving into Heat: 2 + 184 = 186.
             a = Skill(48.0f, ElemType::Heat);
             a.multiHit = 2.0f;
         },
         {0.0},
         2 + 92 * 2},
        {"heat skill on a heat-weak target",
         [](Arena& f, ActInfo& a) {
             a = Skill(48.0f, ElemType::Heat);
             f.enemy.weakElemList = {ElemType::Heat};
         },
         {},
         70},  // 1.5 + 46 x 1.5 = 70.5, to even
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A new Arena for each row, since a blow changes HP and may change conditions and lists.
        // At the end of the iteration its view hands the screen back to the fixture's.
        Arena fresh;
        auto& [player, enemy, partyMods, view, host, r] = fresh;
        ActInfo act = Packet(48.0f);
        row.setup(fresh, act);
        // The guard roll comes first, then the evade roll. A 50 does not guard as the target has
        // no GuardUp, and a 100 still lands as the hit chance is 105. Draws out of this order
        // would be read as the wrong rolls.
        std::vector<double> script = {D(50), D(100)};
        script.insert(script.end(), row.extraDraws.begin(), row.extraDraws.end());
        // Nothing receives this object: while it lives, the resolver's draws come from its script.
        // It therefore has to exist before the call.
        ScriptedRandom rng(script);
        EXPECT_EQ(r.DoDmgFrom(ActorType::Player, player, enemy, act), DFR::Success);
        EXPECT_EQ(fresh.EnemyLoss(), row.loss);
        // A draw left over means that a step the row expects to roll did not roll.
        EXPECT_EQ(rng.Left(), 0);
        EXPECT_EQ(view.judges, 1);
    }
}

TEST_F(DmgFixture, PlainHitShowsItsPopupEffectsAndSound) {
    enemy.weakWeaponList = {WeaponType::Sword};
    enemy.weakElemList = {ElemType::Cold};
    ActInfo act = Packet(48.0f, 10.0f);
    act.pos = 3;
    act.isCrit = true;
    ScriptedRandom rng({D(50), D(100)});
    r.DoDmgFrom(ActorType::Player, player, enemy, act);
    ASSERT_EQ(view.popups.size(), 2u);
    const PopupInfo& main = view.popups[0];
    EXPECT_EQ(main.main, "104!");  // (43 + 3) x 1.5 (weapon) x 1.5 (critical) = 103.5, to even
    EXPECT_EQ(main.popupType, PopupType::Jump);
    EXPECT_EQ(main.pos, test::EnemyHitPos(3));
    EXPECT_EQ(main.offset, (Vec3{0.0f, 20.0f, 0.0f}));
    EXPECT_FLOAT_EQ(main.duration, 0.5f);
    EXPECT_EQ(main.bgId, 0);
    const PopupInfo& heat = view.popups[1];
    // Still 10, although the blow is critical and hits a weak weapon: both multiply the physical
    // part only, and DEF is not taken off Heat either.
    EXPECT_EQ(heat.main, "<size=40%><sprite=72><size=70%><#E6482E>10");
    EXPECT_EQ(heat.popupType, PopupType::Upper);
    EXPECT_EQ(heat.info, "");
    EXPECT_EQ(heat.bgId, -1);  // weak to Cold, not Heat
    // Stacked 3 above the hit, drifted sideways by the view's own draw.
    EXPECT_EQ(heat.pos, (test::EnemyHitPos(3) + Vec3{test::kDrift, 3.0f, 0.0f}));
    EXPECT_EQ(view.drifts, 1);
    // The order is part of the check: each popup with its effects first, then the HP bars and
    // conditions of both sides, and the judge last, once everything is on screen.
    EXPECT_EQ(view.calls, (std::vector<std::string>{
                              "popup Jump EnemyHit main=104! info= bg=0", "fx 1 x4", "enemyShake", "sfx DmgS",
                              "popup Upper EnemyHit main=<size=40%><sprite=72><size=70%><#E6482E>10 "
                              "info= bg=-1",
                              "enemyHP", "enemyCond", "playerHP", "playerCond", "judge"}));
}

TEST_F(DmgFixture, EnemyBlowGetsNoPlayerOnlyTerms) {
    player.weakWeaponList = {WeaponType::Sword};
    player.pierceRateDef = 20.0f;
    ActInfo act = Packet(48.0f);
    // A roll of 1 lands. The enemy's chance is HIT 100 - EVA 5 = 95, so the 100 used for the
    // player's blows would miss here.
    ScriptedRandom rng({D(50), D(1)});
    EXPECT_EQ(r.DoDmgFrom(ActorType::Enemy, enemy, player, act), DFR::Success);
    EXPECT_EQ(PlayerLoss(), 48);  // CalcDmg(48, 2) = 47.5, to even; no ATK, weakness or share
    EXPECT_EQ(view.calls, (std::vector<std::string>{"popup Jump Player main=48 info= bg=0", "fx 2 x5",
                                                    "playerShake", "sfx DmgM", "enemyHP", "enemyCond",
                                                    "playerHP", "playerCond", "judge"}));
}

// A guard takes off 40 % plus GuardCutUp, at most 95 %. With 50 more, 90 % is cut and 10 of 100
// gets through; with 60 more, the sum of 100 % is held at 95 and 5 gets through. A roll guards
// when it is not above the guard chance, so 30 guards at GuardUp 30 and 31 does not.
TEST_F(DmgFixture, GuardCutsThePhysicalPart) {
    struct Row {
        int guardUp, cutUp, roll, loss;
        bool guarded;
    };
    const std::vector<Row> rows = {
        {100, 0, 80, 60, true},  // DMC 40: x 0.6; GuardUp counts up to 80
        {100, 0, 81, 100, false}, {30, 0, 30, 60, true},
        {30, 0, 31, 100, false},  {100, 60, 1, 5, true},  // the cut stops at 95 %
        {100, 50, 1, 10, true},   {0, 0, 1, 100, false},  // no GuardUp: the roll is still made
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.guardUp) + "/" + std::to_string(row.cutUp) + " roll " +
                     std::to_string(row.roll));
        Arena fresh;
        auto& [player, enemy, partyMods, view, host, r] = fresh;
        partyMods.mods.clear();
        if (row.guardUp) partyMods.mods[ModType::GuardUp] = row.guardUp;
        if (row.cutUp) partyMods.mods[ModType::GuardCutUp] = row.cutUp;
        ActInfo act = Packet(100.0f);  // CalcDmg(100, 2) = 99.5 -> 100
        ScriptedRandom rng({D(row.roll), D(1)});
        r.DoDmgFrom(ActorType::Enemy, enemy, player, act);
        EXPECT_EQ(fresh.PlayerLoss(), std::min(row.loss, 150));
        EXPECT_EQ(view.Called("guardFx"), row.guarded);
        // The guard flash takes the place of the shake; a blow shows one or the other.
        EXPECT_EQ(view.Called("playerShake"), !row.guarded);
        EXPECT_EQ(rng.Left(), 0);
        if (row.guarded) {
            EXPECT_EQ(view.popups.at(0).info, texts::Msg(UiMsg::Guard) + "\n");
        }
    }
}

TEST_F(DmgFixture, GuardedPlayerHitDoesNotShakeTheEnemy) {
    enemy.enmModDict->Set(ModType::GuardUp, 80);
    ActInfo act = Packet(48.0f);
    ScriptedRandom rng({D(1), D(100)});
    r.DoDmgFrom(ActorType::Player, player, enemy, act);
    EXPECT_EQ(EnemyLoss(), 28);  // 46 x 0.6 = 27.6
    EXPECT_FALSE(view.Called("enemyShake"));
    EXPECT_TRUE(view.Called("sfx DmgS"));
}

// A roll lands when it is not above HIT - EVA. The extras are added to the battlers' own 105 and
// 0, so -45 against 10 leaves 60 - 10 = 50: a roll of 50 lands and 51 misses. HitUp 10 moves that
// limit to 60. A chance below zero misses even on a 1.
TEST_F(DmgFixture, HitChanceIsHitMinusEvasion) {
    struct Row {
        const char* what;
        int hitExtra, eva, hitUp, roll;
        bool lands;
    };
    const std::vector<Row> rows = {
        {"105 vs 5 at the top roll", 0, 5, 0, 100, true},
        {"60 vs 10 at 50", -45, 10, 0, 50, true},
        {"60 vs 10 at 51", -45, 10, 0, 51, false},
        {"HitUp adds to HIT", -45, 10, 10, 60, true},
        {"HitUp adds to HIT, past it", -45, 10, 10, 61, false},
        {"no chance at all", -105, 10, 0, 1, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Arena fresh;
        auto& [player, enemy, partyMods, view, host, r] = fresh;
        player.status.exBtlStats[static_cast<int>(BattleStats::HIT)] = row.hitExtra;
        enemy.status.exBtlStats[static_cast<int>(BattleStats::EVA)] = row.eva;
        ActInfo act = Packet(48.0f);
        if (row.hitUp) act.modDict = test::Mods({{ModType::HitUp, row.hitUp}});
        ScriptedRandom rng({D(50), D(row.roll)});
        const DFR res = r.DoDmgFrom(ActorType::Player, player, enemy, act);
        EXPECT_EQ(res, row.lands ? DFR::Success : DFR::Miss);
        EXPECT_EQ(fresh.EnemyLoss(), row.lands ? 46 : 0);
        if (!row.lands) {
            EXPECT_EQ(
                view.calls,
                (std::vector<std::string>{
                    "popup Jump EnemyHit main=" + texts::Msg(UiMsg::Evade) + " info= bg=none", "sfx Miss"}));
            // A miss ends the blow before the bars are redrawn and before the judge, since no HP
            // has changed.
            EXPECT_EQ(view.judges, 0);
        }
    }
}

// The blind roll comes right after the guard roll and misses below 0.8, whether or not the
// attacker has Hawkeye. Only a blow that gets past it goes on to the evade roll or, with Hawkeye,
// to the critical roll. In the draw log "V" is a fraction and "I[0,100)" a whole number from 0 to
// 99.
TEST_F(DmgFixture, BlindMissesEightyPercentEvenWithHawkeye) {
    struct Row {
        const char* what;
        bool hawkeye;
        std::vector<double> script;
        DFR result;
        std::vector<std::string> draws;
    };
    const std::vector<Row> rows = {
        {"blind roll 0.79", false, {D(50), 0.79}, DFR::Miss, {"I[0,100)", "V"}},
        {"blind roll 0.8 then evade",
         false,
         {D(50), 0.8, D(100)},
         DFR::Success,
         {"I[0,100)", "V", "I[0,100)"}},
        {"hawkeye still blind", true, {D(50), 0.5}, DFR::Miss, {"I[0,100)", "V"}},
        // Past the blindness, Hawkeye skips the evasion roll and rolls its own critical.
        {"hawkeye past blind", true, {D(50), 0.9, 0.3}, DFR::Success, {"I[0,100)", "V", "V"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Arena fresh;
        auto& [player, enemy, partyMods, view, host, r] = fresh;
        player.Cond(CondType::Blind).isEffective = true;
        player.Cond(CondType::Hawkeye).isEffective = row.hawkeye;
        ActInfo act = Packet(48.0f);
        ScriptedRandom rng(row.script);
        EXPECT_EQ(r.DoDmgFrom(ActorType::Player, player, enemy, act), row.result);
        EXPECT_EQ(rng.Log(), row.draws);
        if (row.result == DFR::Miss) {
            // A blind miss reads Miss, while a dodged blow reads Evade, so the player can tell the
            // two apart.
            EXPECT_EQ(view.popups.at(0).main, texts::Msg(UiMsg::Miss));
        }
    }
}

TEST_F(DmgFixture, HawkeyeNeverMissesAndRollsAQuarterCritical) {
    player.Cond(CondType::Hawkeye).isEffective = true;
    player.status.exBtlStats[static_cast<int>(BattleStats::HIT)] = -105;  // HIT 0
    ActInfo act = Packet(48.0f);
    act.isCrit = true;  // replaced by the fresh roll
    // The critical needs a draw below 0.25, so exactly 0.25 fails and 0.24, further down,
    // succeeds. With HIT at 0 an evade roll could not land, and the script holds no draw for one.
    ScriptedRandom rng({D(50), 0.25});
    EXPECT_EQ(r.DoDmgFrom(ActorType::Player, player, enemy, act), DFR::Success);
    // The resolver writes the new roll into the caller's packet, so a packet used again carries
    // the last result with it.
    EXPECT_FALSE(act.isCrit);
    EXPECT_EQ(EnemyLoss(), 46);
    ActInfo crit = Packet(48.0f);
    // Made while the first script is still alive, and from here on the draws come from this one.
    ScriptedRandom rng2({D(50), 0.24});
    r.DoDmgFrom(ActorType::Player, player, enemy, crit);
    EXPECT_TRUE(crit.isCrit);
    EXPECT_EQ(EnemyLoss(), 46 + 69);
    EXPECT_EQ(view.popups.back().main, "69!");
}

TEST_F(DmgFixture, EvadeHealHealsTheTarget) {
    // Ten percent of max HP, not of the damage dodged: 1000 gives 100 and the player's 150 gives
    // 15. Both start below full, as a heal at full HP is capped and would not show.
    enemy.enmModDict->Set(ModType::EvaHealUp, 10);
    enemy.status.chp = 500;
    // An evasion of 200 is above any HIT in this test, so even a roll of 1 misses.
    enemy.status.exBtlStats[static_cast<int>(BattleStats::EVA)] = 200;
    ActInfo act = Packet(48.0f);
    ScriptedRandom rng({D(50), D(1)});
    EXPECT_EQ(r.DoDmgFrom(ActorType::Player, player, enemy, act), DFR::Miss);
    EXPECT_EQ(enemy.CHP(), 600);
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{
                  "popup Jump EnemyHit main=" + texts::Msg(UiMsg::Evade) + " info= bg=none", "enemyHP",
                  "popup Upper Enemy main=+100 info=" + texts::Msg(UiMsg::EvadeHeal) + " bg=4", "sfx Miss"}));
    // The player heals at its own point, raised by 4.
    partyMods.mods[ModType::EvaHealUp] = 10;
    player.status.chp = 100;
    player.status.exBtlStats[static_cast<int>(BattleStats::EVA)] = 200;
    ScriptedRandom rng2({D(50), D(1)});
    EXPECT_EQ(r.DoDmgFrom(ActorType::Enemy, enemy, player, act), DFR::Miss);
    EXPECT_EQ(player.CHP(), 115);
    EXPECT_EQ(view.popups.back().pos,
              (test::kPlayerPoint + BattlePresenter::kPlayerHealLane + Vec3{0.0f, 4.0f, 0.0f}));
}

TEST_F(DmgFixture, PowerZeroSkillNeverMissesAndDealsNothing) {
    // Blindness and an evasion of 1000 would each stop a normal blow. A skill marked as dealing no
    // damage skips both rolls, so its conditions get through.
    player.Cond(CondType::Blind).isEffective = true;
    enemy.status.exBtlStats[static_cast<int>(BattleStats::EVA)] = 1000;
    enemy.status.chp = 500;
    ActInfo act = Skill(0.0f, ElemType::None, true);
    act.AddCondToTarget(CondType::Poison, 100);
    ScriptedRandom rng({D(50)});  // the guard roll alone
    EXPECT_EQ(r.DoDmgFrom(ActorType::Player, player, enemy, act), DFR::Success);
    EXPECT_EQ(enemy.CHP(), 500);
    EXPECT_TRUE(enemy.HasPoison());
    // No number is shown for a blow without damage, yet the bars, the conditions and the judge
    // still follow, because the poison has to appear.
    EXPECT_TRUE(view.popups.empty());
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"enemyHP", "enemyCond", "playerHP", "playerCond", "judge"}));
}

TEST_F(DmgFixture, PowerZeroSkillOfAnAbsorbedElementHealsTheTarget) {
    enemy.enmModDict->Set(ModType::HeatAbsorb, 1);
    // Below full, so that the heal has room and can be seen in CHP.
    enemy.status.chp = 500;
    ActInfo act = Skill(0.0f, ElemType::Heat, true);
    ScriptedRandom rng({D(50)});
    r.DoDmgFrom(ActorType::Player, player, enemy, act);
    // Heat marker 1 x -1, then the ATK bonus 3 moved into Heat at -1: a heal of 4.
    EXPECT_EQ(enemy.CHP(), 504);
    EXPECT_TRUE(view.popups.empty());
}

TEST_F(DmgFixture, AbsorbedHeatSkillHealsWithAGreenPopup) {
    enemy.enmModDict->Set(ModType::HeatAbsorb, 1);
    // The marker gives -1 and the physical 46, moved into Heat at -1, gives -46: together a heal
    // of 47, so 500 becomes 547.
    enemy.status.chp = 500;
    ActInfo act = Skill(48.0f, ElemType::Heat);
    ScriptedRandom rng({D(50), D(100)});
    r.DoDmgFrom(ActorType::Player, player, enemy, act);
    EXPECT_EQ(enemy.CHP(), 547);
    ASSERT_EQ(view.popups.size(), 1u);
    EXPECT_EQ(view.popups[0].main, "<size=40%><sprite=72><size=70%><#70A933>+47");
    // An element popup that heals stays for 1 s, twice as long as the jumping number of a hit.
    EXPECT_FLOAT_EQ(view.popups[0].duration, 1.0f);
    EXPECT_FLOAT_EQ(act.targetDmg[1], 1.0f);  // the element marker stays on the packet
}

// The draw kills when it is below the rate: 29 kills at 30, and 30 does not. At half HP or less
// the second rate is used, and 500 of 1000 already counts as half. Resistance is rolled first: at
// 50 a draw of 49 resists and ends the attempt, while 50 goes on to the kill roll. At 100 nothing
// is drawn.
TEST_F(DmgFixture, InstantKill) {
    struct Row {
        const char* what;
        int ikRes, rate100, rate50, chp;
        std::vector<double> draws;
        bool killed;
    };
    const std::vector<Row> rows = {
        {"kills above half", 0, 30, 0, 1000, {29}, true},
        {"misses above half", 0, 30, 0, 1000, {30}, false},
        {"half HP uses the low-HP rate", 0, 0, 30, 500, {10}, true},
        {"immune, no draw", 100, 100, 100, 1000, {}, false},
        {"resisted", 50, 100, 100, 1000, {49}, false},
        {"not resisted", 50, 100, 100, 1000, {50, 99}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Arena fresh;
        auto& [player, enemy, partyMods, view, host, r] = fresh;
        enemy.status.ikRes = row.ikRes;
        enemy.status.chp = row.chp;
        ActInfo act = Packet(48.0f);
        act.hasIK = true;
        act.ikRate100 = row.rate100;
        act.ikRate50 = row.rate50;
        std::vector<double> script = {D(50), D(100)};
        script.insert(script.end(), row.draws.begin(), row.draws.end());
        ScriptedRandom rng(script);
        r.DoDmgFrom(ActorType::Player, player, enemy, act);
        // When the kill fails, the blow still does its normal 46.
        EXPECT_EQ(enemy.CHP(), row.killed ? 0 : row.chp - 46);
        EXPECT_EQ(rng.Left(), 0);
        if (row.killed) {
            // The number shown is the target's max HP, also in the row that starts at 500.
            EXPECT_EQ(view.popups.at(0).main, "1,000");
        }
    }
}

TEST_F(DmgFixture, AbsorbHealsAtLeastOne) {
    // Absorbed HP shows only on a battler below full. Ten percent of a blow of 0 is 0, raised to
    // 1, hence 501.
    enemy.status.chp = 500;
    ActInfo act = Packet(0.0f);
    act.selfAbsorb = 10;
    ScriptedRandom rng({D(50), D(1)});
    r.DoDmgFrom(ActorType::Enemy, enemy, player, act);
    EXPECT_EQ(PlayerLoss(), 0);
    EXPECT_EQ(enemy.CHP(), 501);
    EXPECT_TRUE(view.Called("popup Upper Enemy main=+1 info=" + texts::Msg(UiMsg::Absorb) + " bg=4"));
    player.status.chp = 100;
    ActInfo mine = Packet(48.0f);
    mine.selfAbsorb = 10;
    ScriptedRandom rng2({D(50), D(100)});
    r.DoDmgFrom(ActorType::Player, player, enemy, mine);
    EXPECT_EQ(player.CHP(), 105);  // 4.6 of 46
}

TEST_F(DmgFixture, ReflectReturnsAtLeastOne) {
    partyMods.mods = {{ModType::GuardUp, 100}, {ModType::GuardReflection, 10}};
    ActInfo act = Packet(7.0f);  // CalcDmg(7, 2) = 6.5 -> 6; guarded 3.6 -> 4; 10 % is 0.4
    ScriptedRandom rng({D(1), D(1)});
    r.DoDmgFrom(ActorType::Enemy, enemy, player, act);
    // What the player loses is the guarded amount, and the reflection is taken from it: 10 % of 4
    // is 0.4, raised to 1.
    EXPECT_EQ(PlayerLoss(), 4);
    EXPECT_EQ(EnemyLoss(), 1);
    // The reflected damage is the first popup, ahead of the blow's own number.
    const PopupInfo& p = view.popups.at(0);
    EXPECT_EQ(p.main, "1");
    EXPECT_EQ(p.info, texts::Msg(UiMsg::Reflect));
    EXPECT_EQ(p.pos, (test::kEnemyPoint + Vec3{0.0f, 4.0f, 0.0f}));
    EXPECT_FALSE(p.HasBg);
    // No guard, no reflect.
    ScriptedRandom rng2({D(81), D(1)});
    r.DoDmgFrom(ActorType::Enemy, enemy, player, act);
    EXPECT_EQ(EnemyLoss(), 1);
}

TEST_F(DmgFixture, BleedCostsTwoPercentOfMaxHp) {
    struct Row {
        int mhp, extra;
    };
    // Two percent of 25 is 0.5 and of 75 is 1.5; halves go to the even number, giving 0 and 2. The
    // first row shows that, unlike absorb and reflect, bleed has no minimum of 1.
    for (const Row row : {Row{25, 0}, Row{75, 2}, Row{1000, 20}}) {
        SCOPED_TRACE(row.mhp);
        Arena fresh;
        auto& [player, enemy, partyMods, view, host, r] = fresh;
        test::ShapeEnemy(enemy, 1, row.mhp, 20);
        enemy.Cond(CondType::Bleed).isEffective = true;
        ActInfo act = Packet(0.0f);  // a blow that deals nothing: CalcDmg(0, 20) = 0, + 3
        ScriptedRandom rng({D(50), D(100)});
        r.DoDmgFrom(ActorType::Player, player, enemy, act);
        EXPECT_EQ(fresh.EnemyLoss(), std::min(row.mhp, 3 + row.extra));
        // The popup appears even when the cost has been rounded down to 0.
        EXPECT_TRUE(view.Called("popup Upper Enemy main=<size=50%><sprite=56></size>" +
                                std::to_string(row.extra) + " info= bg=1"));
    }
    player.Cond(CondType::Bleed).isEffective = true;
    ActInfo act = Packet(0.0f);
    ScriptedRandom rng({D(50), D(1)});
    r.DoDmgFrom(ActorType::Enemy, enemy, player, act);
    // The packet does nothing to the player, as an enemy's blow gets no ATK bonus, so the loss is
    // bleed alone: 2 % of 150.
    EXPECT_EQ(PlayerLoss(), 3);
    const PopupInfo& p = view.popups.back();
    EXPECT_EQ(p.pos, (test::kPlayerPoint + Vec3{0.0f, 4.0f, 0.0f}));
    EXPECT_EQ(p.mainColor, ColorMgr::BLEED);
}

TEST_F(DmgFixture, ConditionsWithGrantAndResistance) {
    ActInfo act = Packet(48.0f);
    // The grant is added to the condition's value as points before the resistance takes its share:
    // (180 + 20) x 0.5 = 100 for Stun, just enough. With the resistance taken first, Stun would
    // stop at 110 and Blind at 70.
    act.modDict = test::Mods({{ModType::DebuffGrantUp, 20}});
    enemy.enmModDict->Set(ModType::DebuffResUp, 50);
    act.AddCondToTarget(CondType::Blind, 100);  // (100 + 20) x 0.5 = 60
    act.AddCondToTarget(CondType::Stun, 180);   // 100: takes effect
    act.AddCondToSelf(CondType::Might, 100);    // the attacker's own
    ScriptedRandom rng({D(50), D(100)});
    r.DoDmgFrom(ActorType::Player, player, enemy, act);
    // A value below 100 stays on the target as a build-up without taking effect.
    EXPECT_FLOAT_EQ(enemy.Cond(CondType::Blind).value, 60.0f);
    EXPECT_TRUE(enemy.HasStun());
    EXPECT_TRUE(player.HasMight());
}

TEST_F(DmgFixture, OnlySkillsRefillRunningConditions) {
    enemy.AddCond(CondType::Slow, 100.0f, false);
    // Slow runs for 5 s, so 2 s are left when the blows land.
    enemy.ElapseCondTimer(3.0f);
    ActInfo plain = Packet(48.0f);
    plain.AddCondToTarget(CondType::Slow, 100);
    ScriptedRandom rng({D(50), D(100), D(50), D(100)});
    r.DoDmgFrom(ActorType::Player, player, enemy, plain);
    EXPECT_FLOAT_EQ(enemy.Cond(CondType::Slow).timer, 2.0f);
    ActInfo skl = Skill(48.0f, ElemType::None);
    // The smallest value is enough: a skill sets the running condition back to its full 5 s, where
    // the plain packet with 100 left the timer alone.
    skl.AddCondToTarget(CondType::Slow, 1);
    r.DoDmgFrom(ActorType::Player, player, enemy, skl);
    EXPECT_FLOAT_EQ(enemy.Cond(CondType::Slow).timer, 5.0f);
}

TEST_F(DmgFixture, PlayerHitsAddWeaknesses) {
    ActInfo act = Packet(48.0f);
    act.AddWeakElem(ElemType::Volt);
    act.AddWeakWeapon(WeaponType::Orb);
    // One script serves both blows, two draws each; the last is a 1 because the enemy's hit chance
    // is only 95.
    ScriptedRandom rng({D(50), D(100), D(50), D(1)});
    r.DoDmgFrom(ActorType::Player, player, enemy, act);
    EXPECT_EQ(enemy.weakElemList, (std::vector<ElemType>{ElemType::Volt}));
    EXPECT_EQ(enemy.weakWeaponList, (std::vector<WeaponType>{WeaponType::Orb}));
    EXPECT_EQ(view.weakIconsOf, &enemy);
    // An enemy's packet adds none to the player.
    r.DoDmgFrom(ActorType::Enemy, enemy, player, act);
    EXPECT_TRUE(player.weakElemList.empty());
}

// The draw's upper bound is exclusive, so [0,5) gives 0 to 4 stones. A permanent presence or a
// Beast makes no draw at all, while a timed one that draws 0 has used its draw but shows neither a
// popup nor a new count.
TEST_F(DmgFixture, StonesForHitsOnTimedPresences) {
    struct Row {
        const char* what;
        PresenceType type;
        bool permanent;
        int lv;
        std::vector<double> draws;
        std::vector<std::string> drawLog;
        int stones;
    };
    const std::vector<Row> rows = {
        {"Shadow lv 45: 0..4", PresenceType::Shadow, false, 45, {4}, {"I[0,5)"}, 4},
        {"Phantom lv 19: 0 or 1", PresenceType::Phantom, false, 19, {1}, {"I[0,2)"}, 1},
        {"Phantom lv 60: 0..3", PresenceType::Phantom, false, 60, {0}, {"I[0,4)"}, 0},
        {"boss presence", PresenceType::Shadow, true, 45, {}, {}, 0},
        {"Beast", PresenceType::Beast, false, 45, {}, {}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Arena fresh;
        auto& [player, enemy, partyMods, view, host, r] = fresh;
        // Enough HP to outlast the blow at each level of the table.
        test::ShapeEnemy(enemy, row.lv, 100000, 20);
        enemy.presenceType = row.type;
        enemy.isPermanentPresence = row.permanent;
        ActInfo act = Packet(48.0f);
        std::vector<double> script = {D(50), D(100)};
        script.insert(script.end(), row.draws.begin(), row.draws.end());
        ScriptedRandom rng(script);
        r.DoDmgFrom(ActorType::Player, player, enemy, act);
        std::vector<std::string> expected = {"I[0,100)", "I[0,100)"};
        expected.insert(expected.end(), row.drawLog.begin(), row.drawLog.end());
        EXPECT_EQ(rng.Log(), expected);
        EXPECT_EQ(view.runStone, row.stones);
        EXPECT_EQ(view.Called("stoneCount " + std::to_string(row.stones)), row.stones > 0);
        if (row.stones > 0) {
            EXPECT_EQ(view.popups.back().main, "<sprite=25>" + std::to_string(row.stones));
            // The stone popup gets no position from the battlers; it stays at the default, the
            // origin.
            EXPECT_EQ(view.popups.back().pos, Vec3{});
        }
    }
}

TEST_F(DmgFixture, DeadTargetEndsAtOnce) {
    enemy.status.chp = 0;
    // Has to exist before the blow, since it catches only what is logged while it lives.
    log::LogCapture cap;
    ActInfo act = Packet(48.0f);
    ScriptedRandom rng;
    EXPECT_EQ(r.DoDmgFrom(ActorType::Player, player, enemy, act), DFR::TargetIsAlreadyDead);
    EXPECT_TRUE(cap.Contains("Rat はすでに死亡しています"));
    // The check for a dead target comes before the guard roll, so the blow leaves the random
    // sequence untouched.
    EXPECT_EQ(rng.Draws(), 0);
    EXPECT_TRUE(view.calls.empty());
}

// The switch holds HP still in both directions. Without it the absorbed skill would lift the enemy
// from 500 to 547, and the last blow would cost the player 100.
TEST_F(DmgFixture, ImmortalSwitches) {
    r.ENEMY_IMMORTAL_MODE = true;
    enemy.status.chp = 500;
    enemy.enmModDict->Set(ModType::HeatAbsorb, 1);
    ActInfo act = Skill(48.0f, ElemType::Heat);  // would heal the enemy
    ScriptedRandom rng({D(50), D(100), D(50), D(1)});
    r.DoDmgFrom(ActorType::Player, player, enemy, act);
    EXPECT_EQ(enemy.CHP(), 500);
    r.PLAYER_IMMORTAL_MODE = true;
    ActInfo blow = Packet(100.0f);
    r.DoDmgFrom(ActorType::Enemy, enemy, player, blow);
    EXPECT_EQ(PlayerLoss(), 0);
}

// The shortcuts take both battlers from the resolver's own pointers, so _player and _enemy must be
// set first. The results match the long form: 46 and 48.
TEST_F(DmgFixture, DirectShortcutsUseTheBattleActors) {
    ActInfo act = Packet(48.0f);
    ScriptedRandom rng({D(50), D(100), D(50), D(1)});
    r.DoDmgFromPlayerToEnemy(act);
    EXPECT_EQ(EnemyLoss(), 46);
    ActInfo blow = Packet(48.0f);
    r.DoDmgFromEnemyToPlayer(blow);
    EXPECT_EQ(PlayerLoss(), 48);
}

TEST_F(DmgFixture, HealsAndActorPopups) {
    player.status.chp = 100;
    // The flag decides whether a popup is shown; the HP bar is redrawn either way, even when the
    // heal is capped to nothing.
    r.HealPlayer(20, true, "");
    r.HealEnemy(5, false, "x");  // at full HP: capped
    EXPECT_EQ(player.CHP(), 120);
    EXPECT_EQ(enemy.CHP(), 1000);
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"playerHP", "popup Upper Player main=+20 info= bg=4", "enemyHP"}));
    EXPECT_EQ(view.popups[0].pos,
              (test::kPlayerPoint + BattlePresenter::kPlayerHealLane + Vec3{0.0f, 4.0f, 0.0f}));
    EXPECT_EQ(view.popups[0].mainColor, ColorMgr::HEAL);
    // The heal above is popup 0, so the three made here are 1 to 3. On the enemy a background id
    // of -1 means no background, while PopupOnPlayer drops the id it is given, here 4.
    view.presenter.PopupOnPlayer("a", "b", Vec3{1.0f, 2.0f, 0.0f}, gfx::Color::Black(), gfx::Color::White(),
                                 4);
    view.presenter.PopupOnEnemy("c", "", Vec3{}, gfx::Color::Black(), gfx::Color::White(), -1);
    view.presenter.PopupOnEnemy("d", "", Vec3{}, gfx::Color::Black(), gfx::Color::White(), 1);
    EXPECT_FALSE(view.popups[1].HasBg);  // never at the player
    EXPECT_EQ(view.popups[1].pos, (test::kPlayerPoint + Vec3{1.0f, 2.0f, 0.0f}));
    EXPECT_FALSE(view.popups[2].HasBg);
    EXPECT_EQ(view.popups[3].bgId, 1);
}

// At the player a blow and a heal landing together rise apart: hits at its point, heals and
// ticks in their lane beside it.
TEST_F(DmgFixture, AtThePlayerHealsAndTicksRiseBesideItsHits) {
    ActInfo blow = Packet(48.0f);
    ScriptedRandom rng({D(50), D(1)});
    r.DoDmgFrom(ActorType::Enemy, enemy, player, blow);
    r.HealPlayer(9, true, "");
    // False picks the player's side. A tick sits right on the lane, while a heal is raised by 4
    // above it.
    view.presenter.ShowCondTick(false, CondType::Regen, 7);
    view.presenter.ShowCondTick(false, CondType::Poison, 5);
    ASSERT_EQ(view.popups.size(), 4u);
    const Vec3 lane = test::kPlayerPoint + BattlePresenter::kPlayerHealLane;
    EXPECT_EQ(view.popups[0].pos, test::kPlayerPoint);
    EXPECT_EQ(view.popups[1].pos, (lane + Vec3{0.0f, 4.0f, 0.0f}));
    EXPECT_EQ(view.popups[2].pos, lane);
    EXPECT_EQ(view.popups[2].main, "+7");
    EXPECT_EQ(view.popups[3].pos, lane);
    EXPECT_EQ(view.popups[3].mainColor, ColorMgr::POISON);
    // With a lane straight above or below the hits the comparisons before this would still pass,
    // so the sideways step is checked on its own.
    EXPECT_NE(BattlePresenter::kPlayerHealLane.x, 0.0f);
}

TEST_F(DmgFixture, PoisonTickOnTheEnemyPopsUpThroughTheBattle) {
    enemy.AddCond(CondType::Poison, 100.0f, false);
    // A tenth of a second is enough for the first tick: 5 % of 1000 is 50. No packet is involved;
    // the battler reports through its host.
    enemy.ElapseCondTimer(0.1f);
    EXPECT_EQ(EnemyLoss(), 50);
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"enemyHP",
                                        "popup Upper Enemy main=<size=50%><sprite=57></size>50 info= "
                                        "bg=4"}));
    // A tick asks the host for the judge, not the view, which is why "judge" is not in the log
    // above.
    EXPECT_EQ(host.judges, 1);
}

// The rules step alone: an outcome by value, with no view wired at all.
TEST(DmgOutcomeTest, ResolveGivesTheOutcomeWithoutAView) {
    using Ch = DmgChannel;
    struct Row {
        const char* what;
        ActorType from;
        std::function<void(Arena&, ActInfo&)> setup;
        std::vector<double> script;
        // Gets the arena as well as the outcome, because ResolveDmg already changes the battlers'
        // HP and does not merely work out the numbers.
        std::function<void(const DmgOutcome&, const Arena&)> check;
    };
    const auto none = [](Arena&, ActInfo&) {};
    const std::vector<Row> rows = {
        {"plain hit",
         ActorType::Player,
         none,
         {D(50), D(100)},
         [](const DmgOutcome& o, const Arena& a) {
             EXPECT_TRUE(o.Landed());
             EXPECT_EQ(o.dmg[Ch::Phys], 46.0f);
             EXPECT_EQ(o.sum, 46.0f);
             EXPECT_EQ(o.mainChannel, Ch::Phys);
             EXPECT_EQ(o.shown, (std::array<bool, 4>{true, false, false, false}));
             EXPECT_EQ(a.EnemyLoss(), 46);
         }},
        {"heat skill moves the physical part into Heat",
         ActorType::Player,
         [](Arena&, ActInfo& act) { act = Arena::Skill(48.0f, ElemType::Heat); },
         {D(50), D(100)},
         [](const DmgOutcome& o, const Arena&) {
             // The physical channel is emptied, not copied: 46 goes over to the marker's 1, which
             // makes 47 and turns Heat into the main channel.
             EXPECT_EQ(o.dmg[Ch::Phys], 0.0f);
             EXPECT_EQ(o.dmg[Ch::Heat], 47.0f);
             EXPECT_EQ(o.mainChannel, Ch::Heat);
             EXPECT_EQ(o.shown, (std::array<bool, 4>{false, true, false, false}));
             EXPECT_TRUE(o.isSkl);
         }},
        {"weak channels and a second hit",
         ActorType::Player,
         [](Arena& f, ActInfo& act) {
             f.enemy.weakElemList = {ElemType::Cold};
             // Index 3 is Cold and index 1 is Heat, the same order as in the shown and weak
             // arrays.
             act.targetDmg[3] = 10.0f;
             act.multiHit = 2.0f;
         },
         {D(50), D(100), 0.0},
         [](const DmgOutcome& o, const Arena&) {
             EXPECT_EQ(o.multiHitCount, 2);
             EXPECT_EQ(o.dmg[Ch::Cold], 30.0f);  // 10 x (1 + 0.5) x 2
             EXPECT_EQ(o.weak, (std::array<bool, 4>{false, false, false, true}));
             EXPECT_EQ(o.sum, 92.0f + 30.0f);
         }},
        {"enemy blow evaded",
         ActorType::Enemy,
         none,
         {D(50), D(100)},
         [](const DmgOutcome& o, const Arena& a) {
             // The enemy's chance is 95, so the roll of 100 misses. Without EvaHealUp the dodge
             // heals nothing.
             EXPECT_EQ(o.result, DamageFailedReason::Miss);
             EXPECT_EQ(o.miss, DmgMiss::Evade);
             EXPECT_FALSE(o.evadeHeal);
             EXPECT_EQ(a.PlayerLoss(), 0);
         }},
        {"blind attacker",
         ActorType::Player,
         [](Arena& f, ActInfo&) { f.player.Cond(CondType::Blind).isEffective = true; },
         {D(50), 0.5},
         [](const DmgOutcome& o, const Arena&) { EXPECT_EQ(o.miss, DmgMiss::Blind); }},
        {"absorb and bleed",
         ActorType::Player,
         [](Arena& f, ActInfo& act) {
             act.selfAbsorb = 50;
             f.enemy.Cond(CondType::Bleed).isEffective = true;
             f.player.status.chp = 100;
         },
         {D(50), D(100)},
         [](const DmgOutcome& o, const Arena& a) {
             // Half of the 46 dealt by the blow. Bleed's 20 is a separate loss and does not feed
             // the absorb; with it the heal would be 33.
             EXPECT_EQ(o.absorb, 23);
             EXPECT_EQ(o.bleed, 20);
             EXPECT_FALSE(o.reflect);
             EXPECT_EQ(a.EnemyLoss(), 46 + 20);
             EXPECT_EQ(a.player.CHP(), 123);
         }},
        {"dead target",
         ActorType::Player,
         [](Arena& f, ActInfo&) { f.enemy.status.chp = 0; },
         {},
         [](const DmgOutcome& o, const Arena&) {
             EXPECT_EQ(o.result, DamageFailedReason::TargetIsAlreadyDead);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Arena fresh;
        fresh.r.view = nullptr;  // the rules step must show nothing
        ActInfo act = Arena::Packet(48.0f);
        row.setup(fresh, act);
        ScriptedRandom rng(row.script);
        const bool fromPlayer = row.from == ActorType::Player;
        // Player and enemy are different types, so the conditional needs their common base on one
        // side in order to compile and bind a reference without copying.
        ActorAttr& from = fromPlayer ? static_cast<ActorAttr&>(fresh.player) : fresh.enemy;
        ActorAttr& to = fromPlayer ? static_cast<ActorAttr&>(fresh.enemy) : fresh.player;
        const DmgOutcome o = fresh.r.ResolveDmg(row.from, from, to, act);
        EXPECT_EQ(o.fromPlayer, fromPlayer);
        row.check(o, fresh);
        EXPECT_EQ(rng.Left(), 0);
        // The arena's view is still the run's battle screen, so an empty log also shows that
        // nothing reached it by way of the run ports.
        EXPECT_TRUE(fresh.view.calls.empty());
    }
}

TEST(DmgText, MainDamageStrings) {
    struct Row {
        int index;
        float dmg;
        bool isMain;
        const char* text;
    };
    // A negative amount is a heal: green, with a plus sign, and in the small layout even when it
    // is the main number. Minus zero counts as plain damage of 0, not as a heal. An index outside
    // 0 to 3 gives an empty text.
    const std::vector<Row> rows = {
        {0, 1234.0f, true, "1,234"},
        {0, 12.0f, false, "<size=70%>12"},
        {1, 5.0f, true, "<size=70%><sprite=72></size><#E6482E>5"},
        {2, 1234567.0f, false, "<size=40%><sprite=73><size=70%><#F4B42A>1,234,567"},
        {3, 9.0f, true, "<size=70%><sprite=74></size><#28CCDF>9"},
        {3, -50.0f, true, "<size=40%><sprite=74><size=70%><#70A933>+50"},
        {0, -7.0f, false, "<size=70%><#70A933>+7"},
        {1, -1000.0f, false, "<size=40%><sprite=72><size=70%><#70A933>+1,000"},
        {1, -0.0f, true, "<size=70%><sprite=72></size><#E6482E>0"},
        {4, 1.0f, true, ""},
        {-1, 1.0f, true, ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(BattlePresenter::GetMainDmgStr(r.index, r.dmg, r.isMain), r.text)
            << r.index << " " << r.dmg;
}

// The real generator: every packet draws its guard roll, whatever else it does.
TEST(DmgDraws, GuardRollForEveryPacketFromTheGlobalGenerator) {
    struct Row {
        const char* what;
        std::function<ActInfo()> make;
        // One for the guard, one for the evade roll and one for the fraction of a multi-hit, which
        // is drawn even when the fraction is 0.
        int draws;
    };
    const std::vector<Row> rows = {
        {"plain",
         [] {
             ActInfo a;
             a.SetDmg(48.0f);
             return a;
         },
         2},
        {"power 0 skill",
         [] {
             ActInfo a;
             a.isSkl = true;
             a.isNoDmgSkl = true;
             return a;
         },
         1},
        {"multi-hit with no fraction",
         [] {
             ActInfo a;
             a.SetDmg(48.0f);
             a.multiHit = 2.0f;
             return a;
         },
         3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        PlayerAttr player;
        player.SetPlayer(1);
        EnemyAttr enemy;
        // The player's hit chance against this enemy is above 100, so the blow lands whatever is
        // rolled and the number of draws does not hang on the seed.
        test::ShapeEnemy(enemy, 1, 100000, 20);
        test::RecordingView view;
        DmgResolver r;
        r.view = &view;
        r._player = &player;
        r._enemy = &enemy;
        ActInfo act = row.make();
        Random::Global().Seed(1234);
        // Taken after seeding, as the draws are counted by comparing this state with the one after
        // the blow.
        const auto before = Random::Global().GetState();
        r.DoDmgFrom(ActorType::Player, player, enemy, act);
        EXPECT_EQ(test::CountGlobalDraws(before, Random::Global().GetState()), row.draws);
    }
}

}  // namespace
}  // namespace ad
