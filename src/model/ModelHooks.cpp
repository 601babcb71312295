/*
 * Holds the one shared set of hooks and wraps calls through it, testing each function before use
 * because calling an empty std::function throws.
 */
#include "model/ModelHooks.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace ad {

ModelHooks& Hooks() {
    // Built on the first call, so it is ready however early a caller asks.
    static ModelHooks hooks;
    return hooks;
}

// Replaces the whole set, so btlerEnv goes back to null too.
void ResetHooks() {
    Hooks() = ModelHooks{};
}

int HookDropEqpLv(int lv) {
    if (Hooks().getDropEqpLv) return Hooks().getDropEqpLv(lv);
    return std::max(lv, 1);
}

std::optional<ModAttr> HookCreateRandomMod(int lv, ModCreationMode mode,
                                           const std::vector<ModType>& exclude) {
    if (Hooks().createRandomMod) return Hooks().createRandomMod(lv, mode, exclude);
    log::Error("CreateRandomMod: no mod pools yet");
    return std::nullopt;
}

const ModDict* HookShardModDict() {
    return Hooks().shardModDict ? Hooks().shardModDict() : nullptr;
}

std::optional<int> HookGlobalModValue(ModType modType) {
    if (Hooks().globalModValue) return Hooks().globalModValue(modType);
    return std::nullopt;
}

}  // namespace ad
