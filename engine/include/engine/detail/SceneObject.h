#pragma once

#include <memory>

#include "engine/TVTypes.h"

class CTVScene;
namespace tvscene {
struct ObjectState;
struct HandleAccess;

// What CTVMesh and CTVActor share: the scene slot, the transform, the look, the attachment,
// the box and destruction. Both inherit it privately and name its calls, so this is no API of
// its own; it is defined for those two handles only.
template <typename Handle>
class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // 1 = alpha blending (src-alpha, one-minus-src-alpha), 0 = opaque. group -1: all groups.
    void SetBlendingMode(int mode, int group = -1);
    // Discards fragments whose alpha is below reference / 255 while enabled.
    void SetAlphaTest(bool enable, int reference = 128, bool depthWrite = true, int group = -1);
    // ARGB colour multiplying the texture; drawing is always unlit.
    void SetColor(TV_COLOR color, bool lit = false);
    void SetEnabled(bool enabled);
    bool IsEnabled() const;

    // Local transform (relative to the node when attached). Get* return exactly what was set.
    void SetPosition(float x, float y, float z);
    void SetPosition(const TV_3DVECTOR& position);
    void SetRotation(float x, float y, float z);
    void SetRotation(const TV_3DVECTOR& rotation);
    void SetScale(float x, float y, float z);
    void SetScale(const TV_3DVECTOR& scale);
    TV_3DVECTOR GetPosition() const;
    TV_3DVECTOR GetRotation() const;
    TV_3DVECTOR GetScale() const;

    // parentType TV_PARENT_NODE attaches to the scene's node parentIndex (its full transform
    // applies before the object's own); an unknown node or type detaches. The last three
    // arguments are accepted for the call shape and have no effect.
    void AttachTo(int parentType, int parentIndex, int subIndex = -1, bool keepMatrix = false,
                  bool removeScale = false);

    // World-space axis-aligned box of the model under the current transform.
    void GetBoundingBox(TV_3DVECTOR* boxMin, TV_3DVECTOR* boxMax) const;

    // Frees the scene slot for reuse; the handle stays valid and does nothing from then on.
    void Destroy();
    int GetIndex() const;

protected:
    SceneObject(CTVScene* scene, int index);
    ~SceneObject();

    CTVScene* scene_;
    int index_;
    std::unique_ptr<ObjectState> state_;
};

}  // namespace tvscene
