/*
 * Connects the player's battler record to the party-wide mods and to the presenter. Mod queries go
 * through the global mod hook, and display updates are skipped while host is null.
 */
#include "model/PlayerAttr.h"

#include "model/ModelHooks.h"

#include <utility>

namespace ad {

void PlayerAttr::SetPlayer(int lv) {
    status.SetLv(lv);
    status.SetStatusType(StatusType::Mid);
    // Current HP is copied from MHP only after the level and status type are set, so it matches
    // the new stats.
    status.chp = status.MHP();
    InitCond();
}

void PlayerAttr::DoLvUp() {
    status.crntExp += status.nextExp;
    status.CheckLvUp();
}

void PlayerAttr::CheckCondOnStartDngn() {
    static constexpr std::pair<ModType, CondType> kAutoMods[] = {
        {ModType::AutoExcite, CondType::Excite},   {ModType::AutoFast, CondType::Fast},
        {ModType::AutoHawkeye, CondType::Hawkeye}, {ModType::AutoMight, CondType::Might},
        {ModType::AutoRegen, CondType::Regen},     {ModType::AutoSolid, CondType::Solid},
    };
    // Each auto mod found starts its paired condition, with the mod's value as the amount.
    for (const auto& [mod, cond] : kAutoMods)
        if (HasMod(mod)) Cond(cond).SetToAutoBuildUp(static_cast<float>(GetModValue(mod)));
}

void PlayerAttr::ShowCondTick(CondType cond, int amount) {
    if (host) host->Presenter().ShowCondTick(false, cond, amount);
}

void PlayerAttr::UpdateActorHp() {
    if (host) host->Presenter().UpdatePlayerHP();
}

void PlayerAttr::UpdateActorCond() {
    if (host) host->Presenter().UpdatePlayerCond();
}

bool PlayerAttr::HasMod(ModType modType) const {
    // Tests presence, not size: a kind held with value 0 still counts.
    return HookGlobalModValue(modType).has_value();
}

int PlayerAttr::GetModValue(ModType modType) const {
    return HookGlobalModValue(modType).value_or(0);
}

float PlayerAttr::GetModValueNormRate(ModType modType) const {
    // Percent to fraction: 25 becomes 0.25, and an absent kind gives 0.
    return static_cast<float>(GetModValue(modType)) / 100.0f;
}

}  // namespace ad
