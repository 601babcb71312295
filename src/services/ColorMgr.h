#pragma once
// The rarity colours with their rich-text codes, the money colour and the battle popup
// colours.
//
//   Color tint = ColorMgr::Inst()->GetRarityColor(wpn.rarity);
//   std::string name = ColorMgr::Inst()->GetRarityText(wpn.name, wpn.rarity);
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "toolkit/Singleton.h"

namespace ad {

class ColorMgr : public Singleton<ColorMgr> {
  public:
    using Color = gfx::Color;

    std::vector<Color> rarityColor = {Color::Rgb(0xCFC6B8), Color::Rgb(0x70A933), Color::Rgb(0x3978A8),
                                      Color::Rgb(0x8E478C), Color::Rgb(0xF47E22), Color::Rgb(0xE6482E)};
    std::vector<std::string> rarityTextColorCode = {"#ccb", "#7a3", "#37a", "#848", "#f72", "#E42"};
    std::vector<Color> elemCol;
    std::vector<std::string> elmColStr;

    static inline const std::string MoneyColor = "#F4B42A";
    static constexpr Color EFFECTIVE = Color::Rgb(0xF4B42A);
    static constexpr Color RESIST = Color::Rgb(0xA0938E);
    static constexpr Color ABSORB = Color::Rgb(0xB6D53C);
    static constexpr Color BLEED = Color::Rgb(0xC21313);
    static constexpr Color POISON = Color::Rgb(0xB6D53C);
    static constexpr Color HEAL = Color::Rgb(0x70A933);

    // The rarity's colour; white for a rarity outside the table (negative or from 6 up).
    Color GetRarityColor(int rarity) const;
    // "<code>" + str + "</color>"; str unchanged for a rarity outside the table.
    std::string GetRarityText(std::string_view str, int rarity) const;
    static std::string ToMoneyColor(std::string_view str) {
        return "<" + MoneyColor + ">" + std::string(str) + "</color>";
    }
};

}  // namespace ad
