/*
 * Loads, clones and places one mesh or actor. The model supplies both the animation length and the
 * local box. The world matrix is computed afresh on each call from position, rotation and scale,
 * then put under the parent node found by index, and the bounding box goes through that same
 * matrix.
 */
#include "scene/ObjectState.h"

#include "gl/RendererLog.h"
#include "scene/Math.h"
#include "scene/SceneData.h"

namespace tvscene {

std::unique_ptr<ObjectState> ObjectState::cloneState() const
{
    auto copy = std::make_unique<ObjectState>(*this);
    copy->parentNode = -1;
    // A fresh follower also puts speed back to 0 and constantSpeed to true.
    copy->follower = PathFollower{};
    return copy;
}

bool ObjectState::load(const std::string& path)
{
    std::string error;
    model = loadModelFile(path, error);
    // Runs on failure too, with length 0, so the clock does not keep the previous model's range.
    animation.reset(model ? static_cast<float>(model->lastFrame) : 0.0f);
    if (!model)
        gl::logLine("Loading model \"%s\" failed: %s", path.c_str(), error.c_str());
    return model != nullptr;
}

void ObjectState::selectAnimation(int id)
{
    if (animation.select(id) || reportedUnknownAnimation)
        return;
    reportedUnknownAnimation = true;
    gl::logLine("SetAnimationID (%d) ignored: the actor has %d animations", id, animation.count());
}

void ObjectState::attach(const SceneData& scene, int parentType, int parentIndex)
{
    const bool known = parentType == TV_PARENT_NODE && scene.node(parentIndex) != nullptr;
    // An unsupported parent type or unknown index detaches: -1 finds no node in worldMatrix.
    parentNode = known ? parentIndex : -1;
}

TV_3DMATRIX ObjectState::worldMatrix(const SceneData& scene) const
{
    const TV_3DMATRIX own = composeTRS(position, rotation, scale);
    const CTVNode* parent = scene.node(parentNode);
    if (!parent)
        return own;
    // The object's own transform applies first, then the node's.
    return multiply(HandleAccess::nodeMatrix(*parent), own);
}

void ObjectState::boundingBox(const SceneData& scene, TV_3DVECTOR* boxMin,
                              TV_3DVECTOR* boxMax) const
{
    TV_3DVECTOR localMin, localMax;
    if (model) {
        localMin = model->boxMin;
        localMax = model->boxMax;
    }
    TV_3DVECTOR worldMin, worldMax;
    transformBox(worldMatrix(scene), localMin, localMax, worldMin, worldMax);
    if (boxMin)
        *boxMin = worldMin;
    if (boxMax)
        *boxMax = worldMax;
}

}  // namespace tvscene
