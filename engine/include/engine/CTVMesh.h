#pragma once

#include <string>

#include "engine/TVTypes.h"
#include "engine/detail/SceneObject.h"

// A static model (.tvm). Made by CTVScene::CreateMesh and owned by the scene: the game never
// deletes it. After Destroy the index is -1 and every call does nothing (getters give defaults).
// A new mesh is empty, enabled, at the origin, white, opaque, without alpha test.
class CTVMesh : private tvscene::SceneObject<CTVMesh> {
public:
    CTVMesh(const CTVMesh&) = delete;
    CTVMesh& operator=(const CTVMesh&) = delete;

    // Loads geometry and textures; false on any failure, and the mesh is then empty.
    bool LoadTVM(const std::string& path, bool loadTextures = true, bool loadMaterials = true);

    using SceneObject::SetBlendingMode;
    using SceneObject::SetAlphaTest;
    using SceneObject::SetColor;
    using SceneObject::SetEnabled;
    using SceneObject::IsEnabled;

    using SceneObject::SetPosition;
    using SceneObject::SetRotation;
    using SceneObject::SetScale;
    using SceneObject::GetPosition;
    using SceneObject::GetRotation;
    using SceneObject::GetScale;

    using SceneObject::AttachTo;

    // A new mesh of the same scene sharing geometry and textures, with the colour, blending,
    // alpha test, enabled state and transform copied; not attached.
    CTVMesh* Clone(const std::string& name = "", bool shareGeometry = true);

    using SceneObject::GetBoundingBox;

    using SceneObject::Destroy;
    using SceneObject::GetIndex;

private:
    friend class CTVScene;
    friend struct tvscene::HandleAccess;
    CTVMesh(CTVScene* scene, int index) : SceneObject(scene, index) {}
};
