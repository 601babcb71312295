// Seeded fights between random loadouts and every enemy row at random levels, risks, hard
// mode and presences, on a headless battle clock. Every HP must stay within 0 and its
// maximum. A short run by default; AD_SOAK=1 runs 10,000 fights.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "engine/core/Random.h"
#include "masterdata/MasterEnemyDB.h"
#include "masterdata/MasterEqpDB.h"
#include "model/Btler.h"
#include "model/EqpAttr.h"
#include "model/ModAttr.h"
#include "model/ModelHooks.h"
#include "model/Texts.h"

namespace ad {
namespace {

// hi is exclusive. Callers pass a container's size as hi and use the result as an index, so an
// inclusive bound would read past the end.
int Pick(Random& r, int lo, int hi) {
    return r.Range(lo, hi);
}

// Relies on the enumerators being numbered from 0 without gaps.
template <class T>
T PickEnum(Random& r) {
    return static_cast<T>(r.Range(0, EnumCount<T>()));
}

// The headless battle: the player's side then the enemy's side every frame, enemy blows
// landing at once, skills resolved when they fire, a planned mutation on a Beast's death.
class SoakBattle : public BtlerEnv {
  public:
    PlayerAttr player;
    EnemyAttr enemy;
    test::RecordingView view;
    test::TestHost host;
    DmgResolver resolver;
    std::vector<Btler> btlers;
    // Positions of btlers whose skill is due. They index btlers directly, so a btler's pos must
    // equal its place in the vector.
    std::vector<int> pendingSkl;
    // Beast stands for no mutation planned.
    PresenceType planned = PresenceType::Beast;
    bool dngnHasBoss = false;
    bool over = false;
    bool mutated = false;
    int hits = 0;

    // Ties the resolver, host and actors together by pointers to this object's own members, so a
    // SoakBattle must stay where it was built and not be copied or moved.
    SoakBattle() {
        resolver._player = &player;
        resolver._enemy = &enemy;
        resolver.view = &view;
        host.enemy = &enemy;
        player.host = &host;
        enemy.host = &host;
    }

    bool PlayerHasSlow() const override { return player.HasSlow(); }
    bool PlayerHasFast() const override { return player.HasFast(); }
    float PlayerHpRate() const override { return player.status.GetHPRate(); }
    bool DngnHasBoss() const override { return dngnHasBoss; }
    bool EnemyIsBoss() const override { return enemy.isBoss; }
    float EnemyHpRate() const override { return enemy.status.GetHPRate(); }
    bool EnemyIsBeast() const override { return enemy.IsBeast(); }
    // Only queues the position; Frame runs the skill later, once the btler's own timer call has
    // returned.
    void DoActiveSkl(int pos) override { pendingSkl.push_back(pos); }

    // The packet is taken before the use is counted. A self heal is a percentage of maximum HP,
    // rounded to the nearest whole number with halves going to the even one by default: 25% of 250
    // is 62.5 and heals 62.
    void UseSkill(Btler& b) {
        ActInfo act = b.GetSklActInfo();
        b.CnsmSklCount();
        resolver.DoDmgFrom(ActorType::Player, player, enemy, act);
        if (act.HasSelfHeal())
            resolver.HealPlayer(static_cast<int>(std::nearbyint(static_cast<float>(player.MHP()) *
                                                                static_cast<float>(act.selfHeal) / 100.0f)),
                                true, "");
    }

    // The player is checked first, so when both sides are down the fight ends without a mutation.
    // Resetting planned to Beast limits a fight to one mutation; the next death of the enemy ends
    // it.
    void Judge() {
        if (!player.IsAlive()) {
            over = true;
        } else if (!enemy.IsAlive()) {
            if (enemy.IsBeast() && planned != PresenceType::Beast) {
                enemy.SetPresence(planned, true, 5.0f, false);
                enemy.HealHPAll();
                planned = PresenceType::Beast;
                mutated = true;
            } else {
                over = true;
            }
        }
    }

    // One step of the fight. Conditions run down first, then each btler acts in turn unless the
    // player is stunned, then the enemy, and deaths are judged last. An enemy killed by one btler
    // therefore stays dead for the others until the frame ends.
    void Frame(float time) {
        player.ElapseCondTimer(time);
        if (!player.HasStun()) {
            for (Btler& b : btlers) {
                if (!b.isSet) continue;
                b.ElapseAtkTimer(time);
                if (b.AtkIsReady() && player.IsAlive()) {
                    ActInfo act = b.GetMeleeActInfo(true);
                    // A blow refused because the enemy is already dead leaves the timer full, so
                    // it is ready again at once should the enemy mutate. It still adds to hits.
                    if (resolver.DoDmgFrom(ActorType::Player, player, enemy, act) !=
                        DamageFailedReason::TargetIsAlreadyDead)
                        b.atkTimer = 0.0f;
                    ++hits;
                }
                b.ElapseSklGauge(time);
                // Btlers in AIMode are passed over here; their skills can enter the queue only
                // through DoActiveSkl.
                if (b.SklIsReady() && !b.AIMode && enemy.IsAlive()) pendingSkl.push_back(b.pos);
                for (int pos : pendingSkl) UseSkill(btlers[static_cast<std::size_t>(pos)]);
                pendingSkl.clear();
            }
        }
        enemy.ElapseTime(time);
        for (const auto& act : host.attacks) {
            // Tested for each blow, since the enemy may fall part-way through the list, and its
            // remaining blows must then not land.
            if (!enemy.IsAlive()) continue;
            if (act->HasSelfHeal())
                resolver.HealEnemy(
                    static_cast<int>(std::nearbyint(static_cast<float>(enemy.MHP()) *
                                                    static_cast<float>(act->selfHeal) / 100.0f)),
                    true, "");
            if (act->HasTargetDmg()) resolver.DoDmgFromEnemyToPlayer(*act);
            ++hits;
        }
        host.attacks.clear();
        // Either side may ask for a verdict, several times in a frame. The counters are cleared
        // and Judge runs once.
        if (view.judges > 0 || host.judges > 0) {
            view.judges = 0;
            host.judges = 0;
            Judge();
        }
        if (host.escapes > 0) over = true;
    }
};

void RandomMods(Random& r, ModDict& into, int count) {
    for (int i = 0; i < count; ++i) into.Add(PickEnum<ModType>(r), Pick(r, 0, 151));
}

// Builds one random fight and runs it; a failure names the seed when an HP left its range.
struct Tally {
    // The first four are endings, of which each fight adds to just one. mutated is counted beside
    // them, whatever the ending.
    int playerDown = 0, enemyDown = 0, escaped = 0, timedOut = 0, mutated = 0;
    long hits = 0;
};

void RunFight(Tally& tally, int seed, const std::vector<const MasterEnemyDBRow*>& enemies,
              const std::vector<std::string>& arms, const std::vector<std::string>& weapons) {
    Random r(seed);
    // r decides the setup and the global generator serves the rolls made by the model, so both
    // need the seed for a fight to repeat. Adding, removing or reordering a Pick changes the fight
    // that every seed stands for.
    Random::Global().Seed(seed);
    texts::SetCrntLang(Pick(r, 0, 5));
    SoakBattle b;
    // The hook points at a local object, so it must be cleared before this function returns, on
    // every path.
    Hooks().btlerEnv = &b;
    test::MapMods party;
    static constexpr ModType kPartyMods[] = {
        ModType::GuardUp,     ModType::GuardCutUp, ModType::GuardReflection, ModType::EvaHealUp,
        ModType::DebuffResUp, ModType::HeatAbsorb, ModType::VoltAbsorb,      ModType::ColdAbsorb,
        ModType::ElemResUp,   ModType::HeatResUp,  ModType::VoltResUp,       ModType::ColdResUp,
        ModType::AutoExcite,  ModType::AutoFast,   ModType::AutoHawkeye,     ModType::AutoMight,
        ModType::AutoRegen,   ModType::AutoSolid,  ModType::PhantomDurUp,    ModType::ShadowDurUp,
    };
    for (int i = Pick(r, 0, 6); i > 0; --i)
        party.mods[kPartyMods[Pick(r, 0, static_cast<int>(std::size(kPartyMods)))]] = Pick(r, 0, 121);

    b.player.SetPlayer(Pick(r, 1, 400));
    std::vector<int> eqp(8, 0);
    // About one stat in three is set, from -50 to 499, so negative equipment totals are met as
    // well.
    for (int& v : eqp) v = Pick(r, 0, 3) == 0 ? Pick(r, -50, 500) : 0;
    b.player.SetEqpStats(eqp);
    // HP is filled after the level and equipment stats are in, so the fight starts from the
    // maximum they give.
    b.player.status.HealHPAll();
    b.player.ResetCondValue();
    b.player.CheckCondOnStartDngn();

    ModDict shards;
    RandomMods(r, shards, Pick(r, 0, 6));
    const int count = Pick(r, 1, 9);
    b.btlers.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        ArmAttr arm;
        arm.id = arms[static_cast<std::size_t>(Pick(r, 0, static_cast<int>(arms.size())))];
        arm.lv = Pick(r, 1, 200);
        arm.Restore();
        WpnAttr wpn;
        wpn.id = weapons[static_cast<std::size_t>(Pick(r, 0, static_cast<int>(weapons.size())))];
        wpn.lv = Pick(r, 1, 200);
        for (int m = Pick(r, 1, 5); m > 0; --m) {
            ModAttr mod;
            mod.SetMod(EnumName(PickEnum<ModType>(r)), Pick(r, 0, 151));
            wpn.modList.push_back(mod);
        }
        // Restore comes after the id, level and mods are drawn, so that it works on the final
        // values.
        wpn.Restore();
        // i becomes the btler's position, which is what keeps the skill queue's indexes right.
        b.btlers[static_cast<std::size_t>(i)].SetBtler(i, arm, wpn, shards);
        b.btlers[static_cast<std::size_t>(i)].AIMode = Pick(r, 0, 2) == 0;
    }

    // Taken in turn, not drawn, so every enemy row is met once there are as many fights as rows.
    const MasterEnemyDBRow* row = enemies[static_cast<std::size_t>(seed) % enemies.size()];
    std::vector<int> extras(8, 0);
    for (int& v : extras) v = Pick(r, 0, 3) == 0 ? Pick(r, 0, 300) : 0;
    b.enemy.AddExtraBattleStats(extras);
    b.enemy.SetEnemy(row->_key, Pick(r, 1, 400));
    switch (Pick(r, 0, 5)) {
        case 0:
            b.enemy.SetPresence(PresenceType::Phantom, false, 0.0f, false);
            break;
        case 1:
            b.enemy.SetPresence(PresenceType::Shadow, false, 0.0f, false);
            break;
        case 2:
            b.enemy.SetPresence(PresenceType::Phantom, false, 0.0f, true);
            break;
        // Two draws in five start as a Beast and may plan a change for its death.
        default:
            b.planned = static_cast<PresenceType>(Pick(r, 0, 3));
            break;
    }
    b.enemy.isBoss = !b.enemy.IsBeast();
    b.dngnHasBoss = Pick(r, 0, 2) == 0;
    b.enemy.HealHPAll();
    if (Pick(r, 0, 4) == 0) RandomMods(r, *b.enemy.enmModDict, Pick(r, 1, 5));
    std::vector<RiskType> risks;
    for (int i = Pick(r, 0, 6); i > 0; --i) risks.push_back(PickEnum<RiskType>(r));
    // One fight in three gets 1 to 5 HardMode entries on top of the drawn risks, so repeated
    // entries are covered.
    for (int i = Pick(r, 0, 3) == 0 ? Pick(r, 1, 6) : 0; i > 0; --i) risks.push_back(RiskType::HardMode);
    b.enemy.ApplyRisk(risks);
    b.enemy.ResetTimer(0.0f);

    // The step is one, two or three thirtieths of a second. With at most 1,800 frames, a fight
    // lasts up to 60 seconds at the shortest step and 180 at the longest.
    const float time = (1.0f / 30.0f) * static_cast<float>(Pick(r, 1, 4));
    for (int frame = 0; frame < 60 * 30 && !b.over; ++frame) {
        b.Frame(time);
        const auto inRange = [](const ActorAttr& a) { return a.CHP() >= 0 && a.CHP() <= a.MHP(); };
        if (!inRange(b.player) || !inRange(b.enemy)) {
            ADD_FAILURE() << "seed " << seed << " frame " << frame << ": player " << b.player.CHP() << "/"
                          << b.player.MHP() << ", enemy " << row->_key << " " << b.enemy.CHP() << "/"
                          << b.enemy.MHP();
            // ADD_FAILURE does not leave the function, so the tally and the clearing of the hook
            // below still happen; the caller's loop stops at the next HasFailure.
            break;
        }
    }
    tally.hits += b.hits;
    // The order matters when several are true: a fallen player comes before a fallen enemy, and an
    // escape counts only while both live.
    if (!b.player.IsAlive())
        ++tally.playerDown;
    else if (!b.enemy.IsAlive())
        ++tally.enemyDown;
    else if (b.host.escapes > 0)
        ++tally.escaped;
    else
        ++tally.timedOut;
    if (b.mutated) ++tally.mutated;
    Hooks().btlerEnv = nullptr;
}

TEST(Soak, RandomFightsKeepEveryHpInRange) {
    std::vector<const MasterEnemyDBRow*> enemies;
    // The pointers lead into the table's own rows, which have to stay in place for the whole run.
    for (const auto& row : MasterEnemyDBData::allData().rows()) enemies.push_back(&row);
    std::vector<std::string> arms, weapons;
    for (const auto& row : MasterEqpDBData::allData().rows()) {
        // Any row not tagged "Weapon" is used as an arm.
        if (row._tag == "Weapon")
            weapons.push_back(row._key);
        else
            arms.push_back(row._key);
    }
    ASSERT_FALSE(enemies.empty());
    ASSERT_FALSE(arms.empty());
    ASSERT_FALSE(weapons.empty());
    const char* soak = std::getenv("AD_SOAK");
    const int fights = soak && std::string(soak) == "1" ? 10000 : 2000;
    // Thousands of fights would flood the console, so only errors are let through until the loop
    // is done.
    log::SetConsoleLevel(log::Level::Error);
    Tally tally;
    for (int seed = 0; seed < fights && !HasFailure(); ++seed) RunFight(tally, seed, enemies, arms, weapons);
    log::SetConsoleLevel(log::Level::Info);
    texts::SetCrntLang(0);
    std::printf("fights %d: player down %d, enemy down %d, escaped %d, timed out %d, mutated %d, hits %ld\n",
                fights, tally.playerDown, tally.enemyDown, tally.escaped, tally.timedOut, tally.mutated,
                tally.hits);
    // Every ending occurs, so the fights exercise the whole battle.
    EXPECT_GT(tally.playerDown, 0);
    // Timeouts are printed but not required.
    EXPECT_GT(tally.enemyDown, 0);
    EXPECT_GT(tally.escaped, 0);
    EXPECT_GT(tally.mutated, 0);
}

}  // namespace
}  // namespace ad
