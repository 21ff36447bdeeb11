#pragma once

#include <memory>
#include <string>

#include "engine/TVTypes.h"

class CTVScene;
namespace tvscene {
struct ObjectState;
struct HandleAccess;
}

// A static model (.tvm). Made by CTVScene::CreateMesh and owned by the scene: the game never
// deletes it. After Destroy the index is -1 and every call does nothing (getters give defaults).
// A new mesh is empty, enabled, at the origin, white, opaque, without alpha test.
class CTVMesh {
public:
    CTVMesh(const CTVMesh&) = delete;
    CTVMesh& operator=(const CTVMesh&) = delete;
    ~CTVMesh();

    // Loads geometry and textures; false on any failure, and the mesh is then empty.
    bool LoadTVM(const std::string& path, bool loadTextures = true, bool loadMaterials = true);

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
    // applies before the mesh's own); an unknown node or type detaches. The last three
    // arguments are accepted for the call shape and have no effect.
    void AttachTo(int parentType, int parentIndex, int subIndex = -1, bool keepMatrix = false,
                  bool removeScale = false);

    // A new mesh of the same scene sharing geometry and textures, with the colour, blending,
    // alpha test, enabled state and transform copied; not attached.
    CTVMesh* Clone(const std::string& name = "", bool shareGeometry = true);

    // World-space axis-aligned box of the model under the current transform.
    void GetBoundingBox(TV_3DVECTOR* boxMin, TV_3DVECTOR* boxMax) const;

    void Destroy();
    int GetIndex() const;

private:
    friend class CTVScene;
    friend struct tvscene::HandleAccess;
    CTVMesh(CTVScene* scene, int index);

    CTVScene* scene_;
    int index_;
    std::unique_ptr<tvscene::ObjectState> state_;
};
