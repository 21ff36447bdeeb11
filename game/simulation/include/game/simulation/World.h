#pragma once

class CTVNode;
class CTVScene;

namespace kelc::file {
struct Section;
}

namespace game {

// The farm's static scenery from World.dat: meshes and animated actors under one node, left to
// the scene once placed.
class World {
public:
    explicit World(CTVScene* scene) : scene(scene) {}

    // Reads Data\Scripts\World.dat and places its records.
    bool load();
    // The body of load on an already parsed first section.
    bool read(const kelc::file::Section& section);

    CTVScene* scene;
    CTVNode* node = nullptr;
};

}  // namespace game
