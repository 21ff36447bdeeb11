/*
 * Names the colours that the drawing code shares, so that one edit here recolours each picture
 * that uses the name. hex is constexpr, so the values exist before any run-time initialisation and
 * file-scope paints may use them. All are opaque except kShadow, which passes its own alpha.
 */
#pragma once

#include "Color.h"

// The one palette of the game's pictures.
namespace art::pal {

// Light and dark steps mostly serve as the two ends of a gradient; leafy, for one, runs from
// kGrassLight to kLeafDark.
inline constexpr Rgba kGrassLight = hex(0x8FD14F);
inline constexpr Rgba kGrass = hex(0x5FAE35);
inline constexpr Rgba kGrassDark = hex(0x3C7F24);
inline constexpr Rgba kLeaf = hex(0x4E9E2E);
inline constexpr Rgba kLeafDark = hex(0x2F6A1C);

inline constexpr Rgba kStrawLight = hex(0xFBE7A1);
inline constexpr Rgba kStraw = hex(0xF2CF6B);
inline constexpr Rgba kStrawDark = hex(0xD9A73E);

inline constexpr Rgba kSkyLight = hex(0xCFEFFF);
inline constexpr Rgba kSky = hex(0x8ED2F5);
inline constexpr Rgba kSkyDeep = hex(0x4FA6DE);
inline constexpr Rgba kWater = hex(0x3E9AD8);
inline constexpr Rgba kWaterDark = hex(0x2469A8);

inline constexpr Rgba kWoodLight = hex(0xD9A066);
inline constexpr Rgba kWood = hex(0xB97A43);
inline constexpr Rgba kWoodDark = hex(0x8A552B);
inline constexpr Rgba kWoodDeep = hex(0x5E3519);

inline constexpr Rgba kPaper = hex(0xFFF6DC);
inline constexpr Rgba kPaperShade = hex(0xF3E0B2);

inline constexpr Rgba kInk = hex(0x3B2313);     // outlines and dark text
inline constexpr Rgba kCream = hex(0xFFF8E6);   // light text
inline constexpr Rgba kRed = hex(0xE04A3A);
inline constexpr Rgba kRedDark = hex(0xA82A20);
inline constexpr Rgba kOrange = hex(0xF39A2B);
inline constexpr Rgba kGold = hex(0xFFD24A);
inline constexpr Rgba kGoldDark = hex(0xD99A1E);
inline constexpr Rgba kGreyDark = hex(0x5F656B);
inline constexpr Rgba kWhite = hex(0xFFFFFF);
// At full coverage over white, this alpha lets 65 % of the white through.
inline constexpr Rgba kShadow = hex(0x2A1608, 0.35f);

// Shared geometry, in pixels of the 1920x1200 design screen.
inline constexpr float kOutline = 4.0f;
inline constexpr float kRadius = 18.0f;
inline constexpr float kRadiusLarge = 28.0f;

} // namespace art::pal
