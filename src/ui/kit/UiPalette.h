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

// Icons of the shared asset set that no code fixes by name.
inline constexpr int kCloseIcon = 13;
inline constexpr int kHelpIcon = 22;

}  // namespace ad::palette
