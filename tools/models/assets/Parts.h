#pragma once

#include "modelkit/Mesh.h"

// Pieces that several models share.
namespace assets {

using namespace modelkit;

// Posts and two rails from a to b (on the ground), posts about every `spacing` units.
Mesh fence(const Vec3& a, const Vec3& b, float height, const Vec3& colour, float spacing = 2.0f);
// A gabled roof over a w x d footprint: ridge along z, eaves at y = 0, ridge at y = rise.
Mesh gableRoof(float width, float depth, float rise, float overhang, const Vec3& colour);
// A wall box with its base on y = 0.
Mesh block(const Vec3& size, const Vec3& colour, const Vec3& centre = {});
// A leafy crown: a few merged spheres.
Mesh crown(float radius, const Vec3& colour, int seed);
// A wheel standing on its rim in the yz plane: tyre, hub and spokes, centred on the axle.
Mesh wheel(float radius, float width, const Vec3& hub);
// The pen's floor: a slab 20.4 x 20.4 whose top is y = 0.
Mesh penFloor(const Vec3& colour);
// A flat patch laid on the floor (y just above 0).
Mesh patch(float sizeX, float sizeZ, const Vec3& colour, float lift = 0.01f);
// Half the width of a pen's front gate, centred on the pen's x.
inline constexpr float kGate = 1.8f;
// The loading apron outside the gate, under the palettes, in the pen's own coordinates; the
// farm's gravel yard round the pen leaves it uncovered.
struct Apron {
    float x0, x1, z0, z1;
};
inline constexpr Apron kApron{-8.95f, 4.45f, -12.9f, -9.9f};
// The arch over a pen's gate and the board that World.dat hangs at an unbought pen's gate, both
// centred on the gate. The arch encloses the board whole, so a pen that is bought hides it and
// one that is not shows only the board.
Mesh gateArch(const Vec3& wood);
Mesh forSaleSign();
// Tiny random offsets, the same on every run.
float jitter(int seed, int index);

}  // namespace assets
