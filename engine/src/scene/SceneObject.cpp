/*
 * Implements the settings, transforms, attachment and destruction that meshes and actors have in
 * common. A handle works in two parts: index_ names its slot in the scene, and state_ holds its
 * data. Destroy gives up both, after which setters do nothing and getters return defaults, so
 * callers may keep using an old pointer while the scene exists.
 */
#include "engine/detail/SceneObject.h"

#include "scene/SceneData.h"

namespace tvscene {

// Leaves state_ empty; HandleAccess::newHandle fills it right after construction, and until then
// the handle acts like a destroyed one.
template <typename Handle>
SceneObject<Handle>::SceneObject(CTVScene* scene, int index) : scene_(scene), index_(index)
{
}

template <typename Handle>
SceneObject<Handle>::~SceneObject() = default;

template <typename Handle>
void SceneObject<Handle>::SetBlendingMode(int mode, int)
{
    if (state_)
        state_->blending = mode;
}

// The reference and depthWrite are stored even when enable is false.
template <typename Handle>
void SceneObject<Handle>::SetAlphaTest(bool enable, int reference, bool depthWrite, int)
{
    if (!state_)
        return;
    state_->alphaTest = enable;
    state_->alphaReference = reference;
    state_->depthWrite = depthWrite;
}

template <typename Handle>
void SceneObject<Handle>::SetColor(TV_COLOR color, bool)
{
    if (state_)
        state_->color = color;
}

template <typename Handle>
void SceneObject<Handle>::SetEnabled(bool enabled)
{
    if (state_)
        state_->enabled = enabled;
}

template <typename Handle>
bool SceneObject<Handle>::IsEnabled() const
{
    return state_ && state_->enabled;
}

template <typename Handle>
void SceneObject<Handle>::SetPosition(float x, float y, float z)
{
    SetPosition(TV_3DVECTOR{x, y, z});
}

template <typename Handle>
void SceneObject<Handle>::SetPosition(const TV_3DVECTOR& position)
{
    if (state_)
        state_->position = position;
}

template <typename Handle>
void SceneObject<Handle>::SetRotation(float x, float y, float z)
{
    SetRotation(TV_3DVECTOR{x, y, z});
}

template <typename Handle>
void SceneObject<Handle>::SetRotation(const TV_3DVECTOR& rotation)
{
    if (state_)
        state_->rotation = rotation;
}

template <typename Handle>
void SceneObject<Handle>::SetScale(float x, float y, float z)
{
    SetScale(TV_3DVECTOR{x, y, z});
}

template <typename Handle>
void SceneObject<Handle>::SetScale(const TV_3DVECTOR& scale)
{
    if (state_)
        state_->scale = scale;
}

template <typename Handle>
TV_3DVECTOR SceneObject<Handle>::GetPosition() const
{
    return state_ ? state_->position : TV_3DVECTOR{};
}

template <typename Handle>
TV_3DVECTOR SceneObject<Handle>::GetRotation() const
{
    return state_ ? state_->rotation : TV_3DVECTOR{};
}

// A destroyed object reports a scale of one, the same as a new object, not zero like the other two
// vectors.
template <typename Handle>
TV_3DVECTOR SceneObject<Handle>::GetScale() const
{
    return state_ ? state_->scale : TV_3DVECTOR{1.0f, 1.0f, 1.0f};
}

template <typename Handle>
void SceneObject<Handle>::AttachTo(int parentType, int parentIndex, int, bool, bool)
{
    if (state_)
        state_->attach(HandleAccess::data(*scene_), parentType, parentIndex);
}

template <typename Handle>
void SceneObject<Handle>::GetBoundingBox(TV_3DVECTOR* boxMin, TV_3DVECTOR* boxMax) const
{
    if (state_) {
        state_->boundingBox(HandleAccess::data(*scene_), boxMin, boxMax);
        return;
    }
    // Either output pointer may be null; the box of a destroyed object is zeroed so that callers
    // don't read stale values.
    if (boxMin)
        *boxMin = {};
    if (boxMax)
        *boxMax = {};
}

template <typename Handle>
void SceneObject<Handle>::Destroy()
{
    // Makes a second Destroy harmless. If slot 2 has been freed and given to a new object, the old
    // handle must not clear it again, which is why index_ becomes -1 below.
    if (index_ < 0)
        return;
    HandleAccess::data(*scene_).template slots<Handle>()[index_] = nullptr;
    state_.reset();
    index_ = -1;
}

template <typename Handle>
int SceneObject<Handle>::GetIndex() const
{
    return index_;
}

// The member bodies are visible only in this source file, so both handle types are instantiated
// here for other files to link against; a further handle type would need its own line.
template class SceneObject<CTVMesh>;
template class SceneObject<CTVActor>;

}  // namespace tvscene
