#pragma once

#include "modelkit/Math.h"

// The game's one palette: warm greens, straw, sky blue and wood.
namespace modelkit::colour {

constexpr Vec3 grass{0.55f, 0.74f, 0.33f};
constexpr Vec3 grassLight{0.67f, 0.82f, 0.38f};
constexpr Vec3 grassDark{0.38f, 0.58f, 0.25f};
constexpr Vec3 leaf{0.36f, 0.64f, 0.27f};
constexpr Vec3 leafDark{0.25f, 0.49f, 0.22f};
constexpr Vec3 leafLight{0.58f, 0.78f, 0.32f};
constexpr Vec3 soil{0.55f, 0.38f, 0.24f};
constexpr Vec3 soilDark{0.42f, 0.28f, 0.18f};
constexpr Vec3 straw{0.93f, 0.80f, 0.44f};
constexpr Vec3 strawDark{0.80f, 0.64f, 0.31f};
constexpr Vec3 wood{0.66f, 0.45f, 0.27f};
constexpr Vec3 woodDark{0.47f, 0.31f, 0.19f};
constexpr Vec3 woodLight{0.82f, 0.64f, 0.42f};
constexpr Vec3 sky{0.53f, 0.77f, 0.93f};
constexpr Vec3 water{0.36f, 0.66f, 0.86f};
constexpr Vec3 waterDeep{0.22f, 0.48f, 0.72f};
constexpr Vec3 foam{0.90f, 0.96f, 1.00f};
constexpr Vec3 stone{0.70f, 0.69f, 0.66f};
constexpr Vec3 stoneDark{0.52f, 0.51f, 0.50f};
constexpr Vec3 road{0.74f, 0.64f, 0.50f};
constexpr Vec3 roofRed{0.80f, 0.33f, 0.25f};
constexpr Vec3 roofDark{0.55f, 0.24f, 0.20f};
constexpr Vec3 barnRed{0.76f, 0.27f, 0.21f};
constexpr Vec3 cream{0.97f, 0.93f, 0.82f};
constexpr Vec3 white{0.97f, 0.97f, 0.95f};
constexpr Vec3 black{0.16f, 0.15f, 0.15f};
constexpr Vec3 pink{0.96f, 0.68f, 0.66f};
constexpr Vec3 apple{0.88f, 0.20f, 0.17f};
constexpr Vec3 carrot{0.97f, 0.52f, 0.13f};
constexpr Vec3 tomato{0.91f, 0.23f, 0.16f};
constexpr Vec3 currant{0.68f, 0.10f, 0.20f};
constexpr Vec3 unripe{0.55f, 0.75f, 0.28f};
constexpr Vec3 wheat{0.95f, 0.78f, 0.36f};
constexpr Vec3 metal{0.68f, 0.72f, 0.75f};
constexpr Vec3 metalDark{0.40f, 0.43f, 0.46f};
constexpr Vec3 rubber{0.20f, 0.20f, 0.22f};
constexpr Vec3 glass{0.70f, 0.86f, 0.95f};
constexpr Vec3 yellow{0.98f, 0.83f, 0.25f};
constexpr Vec3 blue{0.30f, 0.52f, 0.80f};
constexpr Vec3 green{0.30f, 0.62f, 0.35f};
constexpr Vec3 orange{0.96f, 0.60f, 0.20f};
constexpr Vec3 brownFur{0.50f, 0.34f, 0.22f};
constexpr Vec3 boarFur{0.62f, 0.60f, 0.64f};  // slate grey: warm soil and green grass both set it off
constexpr Vec3 wool{0.96f, 0.95f, 0.90f};
constexpr Vec3 fish{0.95f, 0.55f, 0.25f};
constexpr Vec3 cardboard{0.83f, 0.66f, 0.45f};

}  // namespace modelkit::colour
