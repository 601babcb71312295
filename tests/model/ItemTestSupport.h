#pragma once
// Shared fixtures of the item, battler and record tests: a clean hook set, English texts,
// a seeded generator, scripted mod pools and a battle stand-in.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Guid.h"
#include "engine/core/Random.h"
#include "model/Btler.h"
#include "model/EqpAttr.h"
#include "model/ModAttr.h"
#include "model/ModelHooks.h"
#include "model/Texts.h"

namespace ad::testing_items {

constexpr int kEn = 1;
constexpr int kEnglish = kEn;

class ItemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetHooks();
        texts::SetCrntLang(kEn);
        Random::Global().Seed(20261226);
        SeedGuidSource(7);
    }
    void TearDown() override {
        ResetHooks();
        texts::SetCrntLang(0);
    }
};

// A mod pool that hands out the queued kinds in turn and records every request.
struct ScriptedPool {
    struct Call {
        int lv;
        ModCreationMode mode;
        std::vector<ModType> exclude;
    };
    std::deque<std::string> queue;
    std::vector<Call> calls;

    void Install() {
        Hooks().createRandomMod = [this](int lv, ModCreationMode mode,
                                         const std::vector<ModType>& exclude) -> std::optional<ModAttr> {
            calls.push_back({lv, mode, exclude});
            if (queue.empty()) return std::nullopt;
            ModAttr m;
            m.InitModWithLv(queue.front(), lv);
            queue.pop_front();
            return m;
        };
    }
};

// The running battle as a battler sees it; records the skills it starts.
struct FakeEnv : BtlerEnv {
    bool slow = false, fast = false;
    float playerHp = 1.0f;
    bool hasBoss = false, enemyIsBoss = false, enemyIsBeast = true;
    float enemyHp = 1.0f;
    std::vector<int> fired;

    bool PlayerHasSlow() const override { return slow; }
    bool PlayerHasFast() const override { return fast; }
    float PlayerHpRate() const override { return playerHp; }
    bool DngnHasBoss() const override { return hasBoss; }
    bool EnemyIsBoss() const override { return enemyIsBoss; }
    float EnemyHpRate() const override { return enemyHp; }
    bool EnemyIsBeast() const override { return enemyIsBeast; }
    void DoActiveSkl(int pos) override { fired.push_back(pos); }
};

// An arm whose power a test can choose (no row has every power the examples need).
struct PowArm : ArmAttr {
    void SetPow(int p) { pow = p; }
};

inline ModAttr FixedMod(const std::string& id, int val) {
    ModAttr m;
    m.SetMod(id, val);
    return m;
}

inline ArmAttr MakeArm(const std::string& id, int lv = 1) {
    ArmAttr a;
    a.id = id;
    a.lv = lv;
    a.Restore();
    return a;
}

// A weapon as loaded from a save: the given mods are kept, no random mod is drawn.
inline WpnAttr LoadedWpn(const std::string& id, int lv,
                         const std::vector<std::pair<std::string, int>>& mods) {
    WpnAttr w;
    w.id = id;
    w.lv = lv;
    for (const auto& [key, val] : mods) w.modList.push_back(FixedMod(key, val));
    w.Restore();
    return w;
}

inline std::vector<std::string> ModIDs(const std::vector<ModAttr>& mods) {
    std::vector<std::string> ids;
    for (const ModAttr& m : mods) ids.push_back(m.modID);
    return ids;
}

// A seed whose first int draw over [lo, hi) is want.
inline int SeedForFirstDraw(int lo, int hi, int want) {
    for (int seed = 0; seed < 1000000; ++seed) {
        Random r(seed);
        if (r.Range(lo, hi) == want) return seed;
    }
    return -1;
}

}  // namespace ad::testing_items
