#pragma once

#include <cstdint>
#include <functional>

#include "engine/TVTypes.h"
#include "scene/PathData.h"
#include "scene/TextureList.h"

namespace tvscene {

class SceneRenderer;

struct CameraState {
    TV_3DVECTOR position;
    TV_3DVECTOR rotation;
    PathFollower follower;
};

struct FadeState {
    enum class Kind { None, In, Out };
    Kind kind = Kind::None;
    std::uint64_t startMs = 0;
    float durationMs = 0.0f;
};

// State that belongs to the engine rather than to a scene: camera 0, the fade, the texture
// list, the mode size and the last frame time.
struct Globals {
    CameraState camera;
    FadeState fade;
    TextureList textures;
    int modeWidth = 640;
    int modeHeight = 480;
    float frameTimeMs = 0.0f;
    std::function<std::uint64_t()> clockMs;  // wall clock in milliseconds
    SceneRenderer* renderer = nullptr;
};

Globals& globals();

// Milliseconds of the fade clock.
std::uint64_t nowMs();

}  // namespace tvscene
