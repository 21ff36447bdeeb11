#pragma once

#include <memory>
#include <string>

#include "engine/TVTypes.h"
#include "scene/AnimationState.h"
#include "scene/ModelData.h"
#include "scene/PathData.h"

namespace tvscene {

struct SceneData;

// Everything a mesh or an actor holds; actors also use the animation clock and the path.
struct ObjectState {
    std::shared_ptr<const ModelData> model;
    TV_3DVECTOR position;
    TV_3DVECTOR rotation;
    TV_3DVECTOR scale{1.0f, 1.0f, 1.0f};
    TV_COLOR color = 0xFFFFFFFF;
    int blending = 0;
    bool alphaTest = false;
    int alphaReference = 128;
    bool depthWrite = true;
    bool enabled = true;
    int parentNode = -1;
    AnimationState animation;
    PathFollower follower;
    bool reportedUnknownAnimation = false;

    // A copy for a clone: shares the model, keeps the settings, drops attachment and path.
    std::unique_ptr<ObjectState> cloneState() const;
    // Loads a model file; on failure the object is left empty.
    bool load(const std::string& path);
    // Selects an animation; an unknown id is ignored and logged once per object.
    void selectAnimation(int id);
    void attach(const SceneData& scene, int parentType, int parentIndex);
    TV_3DMATRIX worldMatrix(const SceneData& scene) const;
    void boundingBox(const SceneData& scene, TV_3DVECTOR* boxMin, TV_3DVECTOR* boxMax) const;
};

}  // namespace tvscene
