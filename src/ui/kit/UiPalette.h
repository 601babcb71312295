#pragma once
// The shell's look that several screens share: its colours and the icons they all use.
#include "engine/render/Color.h"

namespace ad::palette {

inline constexpr gfx::Color kPlate = gfx::Color(0.09f, 0.08f, 0.13f, 0.92f);
inline constexpr gfx::Color kPlateLight = gfx::Color(0.17f, 0.15f, 0.23f, 1.0f);
inline constexpr gfx::Color kFrame = gfx::Color(0.13f, 0.11f, 0.18f, 1.0f);
inline constexpr gfx::Color kGold = gfx::Color::Rgb(0xF4B42A);
inline constexpr gfx::Color kText = gfx::Color::Rgb(0xF2ECE0);
inline constexpr gfx::Color kMuted = gfx::Color::Rgb(0xA89FB8);
inline constexpr gfx::Color kDim = gfx::Color(0.0f, 0.0f, 0.0f, 0.6f);

// A chosen row under its contents: light enough to see, dark enough that muted text stays legible.
inline constexpr gfx::Color kChosen = kGold.WithAlpha(0.18f);

// The text colours the tables and the screens' markup name that are too dark to read on the
// plates (under 4.5:1), each drawn in a lighter one of its hue: the grey of empty and locked
// slots, descriptions, prices out of reach, sold rows, the equipped mark, the rarities' blue,
// purple and red, the shard categories' blue, the high grade's red and an arm's own words.
bool InstallTextColors();
inline const bool kTextColorsInstalled = InstallTextColors();

// Icons of the shared asset set that no code fixes by name.
inline constexpr int kCloseIcon = 13;
inline constexpr int kHelpIcon = 22;

}  // namespace ad::palette
