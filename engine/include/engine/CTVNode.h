#pragma once

#include "engine/TVTypes.h"

class CTVScene;
namespace tvscene {
struct HandleAccess;
}

// An invisible transform that meshes and actors attach to (CTVScene::CreateNode). Owned by its
// scene. Position 0, rotation 0, scale 1 when created.
class CTVNode {
public:
    CTVNode(const CTVNode&) = delete;
    CTVNode& operator=(const CTVNode&) = delete;

    void SetPosition(float x, float y, float z);
    void SetPosition(const TV_3DVECTOR& position);
    // (pitch x, yaw y, roll z), radians.
    void SetRotation(float x, float y, float z);
    void SetRotation(const TV_3DVECTOR& rotation);
    void SetScale(float x, float y, float z);
    void SetScale(const TV_3DVECTOR& scale);
    TV_3DVECTOR GetPosition() const;
    TV_3DVECTOR GetRotation() const;
    TV_3DVECTOR GetScale() const;
    // The index that AttachTo (TV_PARENT_NODE, index, ...) takes.
    int GetIndex() const;

private:
    friend class CTVScene;
    friend struct tvscene::HandleAccess;
    explicit CTVNode(int index) : index_(index) {}

    int index_;
    TV_3DVECTOR position_;
    TV_3DVECTOR rotation_;
    TV_3DVECTOR scale_{1.0f, 1.0f, 1.0f};
};
