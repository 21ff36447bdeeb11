/*
 * Holds the colours and basic lengths that the drawing code shares, so a change here shows in each
 * picture that uses them. Many colours come in families graded from light to dark, and a gradient
 * can take two of one family, as the nest in Products.cpp runs from straw to strawDark.
 */
#pragma once

#include "Color.h"

// The one palette of the game's pictures.
namespace art::pal {

inline constexpr Rgba grassLight = hex(0x8FD14F);
inline constexpr Rgba grass = hex(0x5FAE35);
inline constexpr Rgba grassDark = hex(0x3C7F24);
inline constexpr Rgba leaf = hex(0x4E9E2E);
inline constexpr Rgba leafDark = hex(0x2F6A1C);

inline constexpr Rgba strawLight = hex(0xFBE7A1);
inline constexpr Rgba straw = hex(0xF2CF6B);
inline constexpr Rgba strawDark = hex(0xD9A73E);

inline constexpr Rgba skyLight = hex(0xCFEFFF);
inline constexpr Rgba sky = hex(0x8ED2F5);
inline constexpr Rgba skyDeep = hex(0x4FA6DE);
inline constexpr Rgba water = hex(0x3E9AD8);
inline constexpr Rgba waterDark = hex(0x2469A8);

inline constexpr Rgba woodLight = hex(0xD9A066);
inline constexpr Rgba wood = hex(0xB97A43);
inline constexpr Rgba woodDark = hex(0x8A552B);
inline constexpr Rgba woodDeep = hex(0x5E3519);

inline constexpr Rgba paper = hex(0xFFF6DC);
inline constexpr Rgba paperShade = hex(0xF3E0B2);

inline constexpr Rgba ink = hex(0x3B2313);     // outlines and dark text
inline constexpr Rgba cream = hex(0xFFF8E6);   // light text
inline constexpr Rgba red = hex(0xE04A3A);
inline constexpr Rgba redDark = hex(0xA82A20);
inline constexpr Rgba orange = hex(0xF39A2B);
inline constexpr Rgba gold = hex(0xFFD24A);
inline constexpr Rgba goldDark = hex(0xD99A1E);
inline constexpr Rgba greyDark = hex(0x5F656B);
inline constexpr Rgba white = hex(0xFFFFFF);
// The 0.35 makes it translucent, so what lies beneath shows through.
inline constexpr Rgba shadow = hex(0x2A1608, 0.35f);

// Shared geometry, in pixels of the 1920x1200 design screen.
inline constexpr float outline = 4.0f;
// rect() caps a corner at half the shorter side, so a box 30 pixels high gets 15 instead.
inline constexpr float radius = 18.0f;
inline constexpr float radiusLarge = 28.0f;

} // namespace art::pal
