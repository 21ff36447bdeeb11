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
};

// Reaches the private parts of the handles from the scene code.
struct HandleAccess {
    static SceneData& data(CTVScene& scene) { return *scene.data_; }
    static ObjectState* state(const CTVMesh& mesh) { return mesh.state_.get(); }
    static ObjectState* state(const CTVActor& actor) { return actor.state_.get(); }
    static SceneData* data(const CTVMesh& mesh);
    static SceneData* data(const CTVActor& actor);
    static const std::shared_ptr<PathData>& path(const CTVPath& path) { return path.data_; }
    static TV_3DMATRIX nodeMatrix(const CTVNode& node);
    static CTVMesh* newMesh(CTVScene& scene, std::unique_ptr<ObjectState> state);
    static CTVActor* newActor(CTVScene& scene, std::unique_ptr<ObjectState> state);
    static void destroy(CTVMesh& mesh);
    static void destroy(CTVActor& actor);
};

}  // namespace tvscene
