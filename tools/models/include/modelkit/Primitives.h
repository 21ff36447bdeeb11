#pragma once

#include "modelkit/Mesh.h"

#include <vector>

namespace modelkit {

// Building blocks, each in its own local frame and one albedo colour. "smooth" shares normals
// across facets; otherwise every facet is flat, the low-poly look.
Mesh box(const Vec3& size, const Vec3& colour);                         // centred on the origin
Mesh cylinder(float radiusBottom, float radiusTop, float height, int segments, const Vec3& colour,
              bool smooth = false);                                      // base at y = 0
Mesh cone(float radius, float height, int segments, const Vec3& colour, bool smooth = false);
// A cone without its base, for stalks and blades whose foot stands in the ground.
Mesh spike(float radius, float height, int segments, const Vec3& colour);
Mesh sphere(float radius, int segments, int rings, const Vec3& colour, bool smooth = false);  // centred
// Revolves a (radius, y) profile, listed bottom to top, around the y axis.
Mesh lathe(const std::vector<Vec2>& profile, int segments, const Vec3& colour, bool smooth = false);
// Extrudes a simple polygon of the xy plane (counter-clockwise) along z, centred on z = 0.
Mesh extrude(const std::vector<Vec2>& outline, float depth, const Vec3& colour);
// At y = 0, facing up, in cells of at most `cell` units so that baked light varies across it;
// `variation` shades each grid point a little lighter or darker.
Mesh plane(float sizeX, float sizeZ, const Vec3& colour, float cell = 0, float variation = 0);
Mesh disc(float radius, int segments, const Vec3& colour);              // at y = 0, facing up
Mesh ring(float innerRadius, float outerRadius, int segments, const Vec3& colour);
// A soft dark ellipse just above y = 0 whose alpha fades to nothing at its rim, for models
// drawn blended.
Mesh blobShadow(float radiusX, float radiusZ, float strength = 0.45f);
// The same for models drawn opaque: rings stepping from a darkened ground colour at the centre
// towards the ground colour itself, all opaque.
Mesh groundShadow(float radiusX, float radiusZ, const Vec3& ground);

}  // namespace modelkit
