#pragma once

#include "modelkit/Actor.h"
#include "modelkit/Mesh.h"

#include <string>

namespace modelkit {

// Binary glTF files: a mesh as one node; an actor as its node hierarchy with one animation
// sampled at every frame, the frame rate stored in the asset's extras as "fps".
bool writeMesh(const Mesh& mesh, const std::string& path);
bool writeActor(const Actor& actor, const std::string& path);

}  // namespace modelkit
