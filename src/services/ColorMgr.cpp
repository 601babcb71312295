/*
 * Looks up rarity colours and text codes by index, checking each table against its own size.
 */
#include "services/ColorMgr.h"

namespace ad {

ColorMgr::Color ColorMgr::GetRarityColor(int rarity) const {
    if (rarity < 0 || rarity >= static_cast<int>(rarityColor.size())) return Color::White();
    return rarityColor[static_cast<std::size_t>(rarity)];
}

std::string ColorMgr::GetRarityText(std::string_view str, int rarity) const {
    if (rarity < 0 || rarity >= static_cast<int>(rarityTextColorCode.size())) return std::string(str);
    // With the default table, rarity 2 and "Bow" give "<#37a>Bow</color>".
    return "<" + rarityTextColorCode[static_cast<std::size_t>(rarity)] + ">" + std::string(str) + "</color>";
}

}  // namespace ad
