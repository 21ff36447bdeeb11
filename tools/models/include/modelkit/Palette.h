/*
 * Names the surface colours of the models as red, green and blue fractions from 0 to 1. They have
 * the Vec3 type that the colour parameters of the mesh primitives take, so they carry no alpha. A
 * colour given to a mesh is its albedo, which bake later multiplies by light, so the shade seen on
 * a baked model usually differs from the number here.
 */
#pragma once

#include "modelkit/Math.h"

// The game's one palette: warm greens, straw, sky blue and wood.
namespace modelkit::colour {

// The light and dark variants are triples of their own, not computed from the base colour:
// changing kGrass leaves kGrassLight and kGrassDark as they were.
constexpr Vec3 kGrass{0.55f, 0.74f, 0.33f};
constexpr Vec3 kGrassLight{0.67f, 0.82f, 0.38f};
constexpr Vec3 kGrassDark{0.38f, 0.58f, 0.25f};
constexpr Vec3 kLeaf{0.36f, 0.64f, 0.27f};
constexpr Vec3 kLeafDark{0.25f, 0.49f, 0.22f};
constexpr Vec3 kLeafLight{0.58f, 0.78f, 0.32f};
constexpr Vec3 kSoil{0.55f, 0.38f, 0.24f};
constexpr Vec3 kSoilDark{0.42f, 0.28f, 0.18f};
constexpr Vec3 kStraw{0.93f, 0.80f, 0.44f};
constexpr Vec3 kStrawDark{0.80f, 0.64f, 0.31f};
constexpr Vec3 kWood{0.66f, 0.45f, 0.27f};
constexpr Vec3 kWoodDark{0.47f, 0.31f, 0.19f};
constexpr Vec3 kWoodLight{0.82f, 0.64f, 0.42f};
constexpr Vec3 kSky{0.53f, 0.77f, 0.93f};
constexpr Vec3 kWater{0.36f, 0.66f, 0.86f};
constexpr Vec3 kWaterDeep{0.22f, 0.48f, 0.72f};
constexpr Vec3 kFoam{0.90f, 0.96f, 1.00f};
constexpr Vec3 kStone{0.70f, 0.69f, 0.66f};
constexpr Vec3 kStoneDark{0.52f, 0.51f, 0.50f};
constexpr Vec3 road{0.74f, 0.64f, 0.50f};
constexpr Vec3 kRoofRed{0.80f, 0.33f, 0.25f};
constexpr Vec3 kRoofDark{0.55f, 0.24f, 0.20f};
constexpr Vec3 kBarnRed{0.76f, 0.27f, 0.21f};
constexpr Vec3 kCream{0.97f, 0.93f, 0.82f};
constexpr Vec3 kWhite{0.97f, 0.97f, 0.95f};
// Stays above zero in each channel: bake multiplies albedo by light, and a channel of 0 would
// remain 0 in full sun.
constexpr Vec3 kBlack{0.16f, 0.15f, 0.15f};
constexpr Vec3 kPink{0.96f, 0.68f, 0.66f};
constexpr Vec3 kApple{0.88f, 0.20f, 0.17f};
constexpr Vec3 kCarrot{0.97f, 0.52f, 0.13f};
constexpr Vec3 kTomato{0.91f, 0.23f, 0.16f};
constexpr Vec3 kCurrant{0.68f, 0.10f, 0.20f};
constexpr Vec3 kUnripe{0.55f, 0.75f, 0.28f};
constexpr Vec3 kWheat{0.95f, 0.78f, 0.36f};
constexpr Vec3 kMetal{0.68f, 0.72f, 0.75f};
constexpr Vec3 kMetalDark{0.40f, 0.43f, 0.46f};
constexpr Vec3 kRubber{0.20f, 0.20f, 0.22f};
constexpr Vec3 kGlass{0.70f, 0.86f, 0.95f};
constexpr Vec3 kYellow{0.98f, 0.83f, 0.25f};
constexpr Vec3 kBlue{0.30f, 0.52f, 0.80f};
constexpr Vec3 kGreen{0.30f, 0.62f, 0.35f};
constexpr Vec3 kOrange{0.96f, 0.60f, 0.20f};
constexpr Vec3 kBrownFur{0.50f, 0.34f, 0.22f};
constexpr Vec3 kBoarFur{0.62f, 0.60f, 0.64f};  // slate grey: warm soil and green grass both set it off
constexpr Vec3 kWool{0.96f, 0.95f, 0.90f};
constexpr Vec3 kFish{0.95f, 0.55f, 0.25f};
constexpr Vec3 kCardboard{0.83f, 0.66f, 0.45f};

}  // namespace modelkit::colour
