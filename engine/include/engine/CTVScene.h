#pragma once

#include <memory>
#include <string>

#include "engine/TVTypes.h"

class CTVMesh;
class CTVActor;
class CTVNode;
namespace tvscene {
struct SceneData;
struct HandleAccess;
}

// The meshes, actors and nodes of one game. The camera, paths, textures and the fade are
// engine-wide and survive the scene. Deleting the scene frees every handle it made.
class CTVScene {
public:
    CTVScene();
    ~CTVScene();
    CTVScene(const CTVScene&) = delete;
    CTVScene& operator=(const CTVScene&) = delete;

    // Colour keys are not used: every model texture keeps its own alpha.
    void SetModelTextureColorKey(TV_COLOR colorKey, int option = 1);
    // Filter of this scene's model textures: 0 nearest, 1 bilinear, 2 trilinear, 3 anisotropic.
    void SetTextureFilter(int filter);

    CTVMesh* CreateMesh(const std::string& name = "");
    CTVActor* CreateActor(const std::string& name = "");
    CTVNode* CreateNode(const std::string& name = "");

    // One engine tick of min(frame time, 100) ms (camera path, actor paths, animation clocks),
    // then draws every enabled mesh and actor with camera 0.
    void RenderAll(bool opaque = true, bool translucent = true);

    // Destroy every actor / mesh; their handles keep index -1 until the scene is deleted.
    void DestroyAllActors();
    void DestroyAllMeshes();

private:
    friend struct tvscene::HandleAccess;
    std::unique_ptr<tvscene::SceneData> data_;
};
