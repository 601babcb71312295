#pragma once
// What the model's records ask of the managers that own the game state. The managers sit in
// a layer above the model, so they install these at start-up; until then each falls back to
// the documented default.
#include <functional>
#include <optional>
#include <vector>

#include "model/Enums.h"
#include "model/ModAttr.h"

namespace ad {

class BtlerEnv;

struct ModelHooks {
    // DngnMgr.GetDropEqpLv: the level of a dropped weapon or of a weapon's mod.
    // Default: the level itself (at least 1).
    std::function<int(int lv)> getDropEqpLv;
    // InvMgr.CreateRandomMod: a mod of the mode's pool without the excluded kinds, rolled at lv.
    // Default: none (logged).
    std::function<std::optional<ModAttr>(int lv, ModCreationMode mode, const std::vector<ModType>& exclude)>
        createRandomMod;
    // PlayerMgr.shardModDict: the equipped shards' sums. Default: none.
    std::function<const ModDict*()> shardModDict;
    // PlayerMgr.HasGlobalMod / GetGlobalModValue: the party-wide mod value, none when the
    // party lacks the kind. Default: none.
    std::function<std::optional<int>(ModType)> globalModValue;
    // The running battle as the battlers see it. Default: none (no battle).
    BtlerEnv* btlerEnv = nullptr;
};

ModelHooks& Hooks();
// Back to the defaults (tests).
void ResetHooks();

// The calls through the hooks, with their defaults.
int HookDropEqpLv(int lv);
std::optional<ModAttr> HookCreateRandomMod(int lv, ModCreationMode mode, const std::vector<ModType>& exclude);
const ModDict* HookShardModDict();
std::optional<int> HookGlobalModValue(ModType modType);

}  // namespace ad
