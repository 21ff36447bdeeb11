#pragma once

// What a scene holds, read without a device: the engine tick, posing, and the settings of
// actors that the public handles do not report.

#include <cstdint>
#include <vector>

#include "engine/TVTypes.h"

class CTVActor;
class CTVScene;

namespace tvscene {

// The first half of CTVScene::RenderAll: one engine tick of camera 0, paths and animations.
void tickScene(CTVScene& scene, float milliseconds);

}  // namespace tvscene

namespace tvscene::testing {

// The settings an actor was given, as the scene keeps them.
struct ActorSettings {
    int parentNode = -1;
    TV_3DVECTOR position;
    TV_3DVECTOR rotation;
    TV_3DVECTOR scale;
    TV_COLOR color = 0;
    int blending = 0;
    bool enabled = false;
};

// The second half of RenderAll without a renderer: every object in view is posed.
void poseScene(CTVScene& scene);
// The scene's actors in creation order; destroyed ones are null.
const std::vector<CTVActor*>& actors(CTVScene& scene);
ActorSettings settingsOf(const CTVActor& actor);
bool animationPlays(const CTVActor& actor);

// A texture's pixels as the 2D layer samples them: RGBA8 rows top to bottom, decoded on
// demand. Empty for unknown indices and undecodable files.
struct TexturePixels {
    int width = 0;
    int height = 0;
    const std::uint8_t* rgba = nullptr;
};
TexturePixels texturePixels(int index);

}  // namespace tvscene::testing
