#pragma once

#include <memory>
#include <vector>

#include "engine/CTVActor.h"
#include "engine/CTVMesh.h"
#include "engine/CTVNode.h"
#include "engine/CTVPath.h"
#include "engine/CTVScene.h"
#include "scene/ObjectState.h"
#include "scene/SceneView.h"

namespace tvscene {

// The objects of one CTVScene. Slots hold the live handle of each index (null = free);
// every handle ever made stays owned here, so a destroyed handle remains a safe no-op until
// the scene goes.
struct SceneData {
    std::vector<CTVMesh*> meshes;
    std::vector<CTVActor*> actors;
    std::vector<std::unique_ptr<CTVMesh>> meshHandles;
    std::vector<std::unique_ptr<CTVActor>> actorHandles;
    std::vector<std::unique_ptr<CTVNode>> nodes;
    int textureFilter = 1;
    SceneView view;  // rebuilt by each RenderAll

    const CTVNode* node(int index) const
    {
        if (index < 0 || index >= static_cast<int>(nodes.size()))
            return nullptr;
        return nodes[index].get();
    }

    // The live-handle slots of meshes or of actors.
    template <typename Handle>
    std::vector<Handle*>& slots();
};

template <>
inline std::vector<CTVMesh*>& SceneData::slots<CTVMesh>()
{
    return meshes;
}

template <>
inline std::vector<CTVActor*>& SceneData::slots<CTVActor>()
{
    return actors;
}

// Reaches the private parts of the handles from the scene code.
struct HandleAccess {
    static SceneData& data(CTVScene& scene) { return *scene.data_; }
    template <typename Handle>
    static ObjectState* state(const Handle& handle)
    {
        return handle.state_.get();
    }
    static const std::shared_ptr<PathData>& path(const CTVPath& path) { return path.data_; }
    static TV_3DMATRIX nodeMatrix(const CTVNode& node);
    static CTVMesh* newMesh(CTVScene& scene, std::unique_ptr<ObjectState> state);
    static CTVActor* newActor(CTVScene& scene, std::unique_ptr<ObjectState> state);

private:
    template <typename Handle>
    static Handle* newHandle(CTVScene& scene, std::vector<std::unique_ptr<Handle>>& owned,
                             std::unique_ptr<ObjectState> state);
};

}  // namespace tvscene
