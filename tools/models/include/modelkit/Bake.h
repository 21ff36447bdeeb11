#pragma once

#include "modelkit/Actor.h"
#include "modelkit/Mesh.h"

#include <vector>

namespace modelkit {

struct BakeOptions {
    bool ground = true;        // a ground plane at y = 0 occludes too
    float aoRange = 0;         // reach of the occlusion rays; 0 picks one from the model's size
    float aoStrength = 0.8f;
    bool castShadows = true;   // the model shades itself from the sun
};

// One mesh of a group baked together, placed in the shared frame. An item that is not shaded
// only occludes the others.
struct BakeItem {
    Mesh* mesh;
    Mat4 placement;
    bool shade = true;
};

// Replaces each vertex colour (its albedo) with albedo x light: a fixed sun, sky light and
// ambient occlusion from every item of the group. Shadow surfaces are left as they are.
void bake(const std::vector<BakeItem>& items, const BakeOptions& options = {});
void bake(Mesh& mesh, const BakeOptions& options = {});
// Actors are lit in the pose of `frame`; a part shrunk to nothing there is lit, with the
// whole actor, in the pose where it is largest.
void bake(Actor& actor, float frame = 0, const BakeOptions& options = {});

// Direction towards the sun: from above and the left, a little from the camera's side.
Vec3 sunDirection();

}  // namespace modelkit
