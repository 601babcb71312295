#include "ui/shell/FooterTabs.h"

#include <algorithm>

#include "masterdata/GameArt.h"

namespace ad {

namespace {

constexpr int kShopIcon = 5;  // of the shared set; no code fixes it by name

const FooterTab kTabs[] = {
    {FooterType::Shop, "ShopBtn", kShopIcon, UiLabel::Shop, "m1_5", BadgeType::Shop, false,
     &ViewMgr::Hooks::openShop},
    {FooterType::LvUp, "LvUpBtn", gfx::icon::kLvUpMenu, UiLabel::LvUp, "m1_1", BadgeType::LvUp, false,
     &ViewMgr::Hooks::openLvUp},
    {FooterType::Eqp, "EqpBtn", gfx::icon::kEqpMenu, UiLabel::Equip, "m1_3", BadgeType::Eqp, true,
     &ViewMgr::Hooks::openEqp},
    {FooterType::Inv, "InvBtn", gfx::icon::kInvMenu, UiLabel::Items, "m1_3", BadgeType::Inv, true,
     &ViewMgr::Hooks::openInv},
};

constexpr float kFooterWidth = 540.0f;
// The step from one slot to the next at most, and the widest tab (the rest is the gap).
constexpr float kMaxPitch = 106.0f;
constexpr float kMaxTabWidth = 100.0f;

// Slots on the wider side of the sortie button, which takes the middle one.
int SideSlots(int n) {
    return n - n / 2;
}

float Pitch(int n) {
    return std::min(kMaxPitch, kFooterWidth / static_cast<float>(2 * SideSlots(n) + 1));
}

}  // namespace

std::span<const FooterTab> FooterTabs() {
    return kTabs;
}

const FooterTab* FooterTabOf(std::span<const FooterTab> tabs, FooterType type) {
    for (const FooterTab& t : tabs)
        if (t.type == type) return &t;
    return nullptr;
}

float FooterTabX(int i, int n) {
    const int left = n / 2;
    const int slot = i < left ? i - left : i - left + 1;  // the sortie button is slot 0
    return static_cast<float>(slot) * Pitch(n);
}

float FooterTabWidth(int n) {
    return std::min(kMaxTabWidth, Pitch(n) - (kMaxPitch - kMaxTabWidth));
}

}  // namespace ad
