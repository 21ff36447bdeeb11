/*
 * Creates a scene's objects, renders them and destroys them in bulk. Each mesh or actor has an
 * owning entry that lasts as long as the scene and a slot that is filled only while the object
 * lives, so indices are reused but handle pointers stay valid. Rendering ticks the scene first and
 * then passes a fresh view to the registered renderer.
 */
#include "engine/CTVScene.h"

#include <algorithm>

#include "scene/Globals.h"
#include "scene/SceneData.h"

namespace tvscene {
namespace {

// Returns the lowest free index, growing the list only when it is full: with slots {a, null, c}
// the result is 1, with {a, b} it is 2.
template <typename Handle>
int freeSlot(std::vector<Handle*>& slots)
{
    const auto it = std::find(slots.begin(), slots.end(), nullptr);
    if (it != slots.end())
        return static_cast<int>(it - slots.begin());
    slots.push_back(nullptr);
    return static_cast<int>(slots.size()) - 1;
}

}  // namespace

template <typename Handle>
Handle* HandleAccess::newHandle(CTVScene& scene, std::vector<std::unique_ptr<Handle>>& owned,
                                std::unique_ptr<ObjectState> state)
{
    std::vector<Handle*>& slots = scene.data_->slots<Handle>();
    const int index = freeSlot(slots);
    std::unique_ptr<Handle> handle(new Handle(&scene, index));
    handle->state_ = std::move(state);
    // The slot keeps a raw pointer, which stays valid when ownership moves into the list below;
    // after that move the local handle is null, hence the return through the slot.
    slots[index] = handle.get();
    owned.push_back(std::move(handle));
    return slots[index];
}

CTVMesh* HandleAccess::newMesh(CTVScene& scene, std::unique_ptr<ObjectState> state)
{
    return newHandle(scene, scene.data_->meshHandles, std::move(state));
}

CTVActor* HandleAccess::newActor(CTVScene& scene, std::unique_ptr<ObjectState> state)
{
    return newHandle(scene, scene.data_->actorHandles, std::move(state));
}

}  // namespace tvscene

using tvscene::HandleAccess;

CTVScene::CTVScene() : data_(std::make_unique<tvscene::SceneData>()) {}

CTVScene::~CTVScene() = default;

void CTVScene::SetModelTextureColorKey(TV_COLOR, int) {}

void CTVScene::SetTextureFilter(int filter)
{
    data_->textureFilter = filter;
}

CTVMesh* CTVScene::CreateMesh(const std::string&)
{
    return HandleAccess::newMesh(*this, std::make_unique<tvscene::ObjectState>());
}

CTVActor* CTVScene::CreateActor(const std::string&)
{
    return HandleAccess::newActor(*this, std::make_unique<tvscene::ObjectState>());
}

CTVNode* CTVScene::CreateNode(const std::string&)
{
    const int index = static_cast<int>(data_->nodes.size());
    data_->nodes.push_back(std::unique_ptr<CTVNode>(new CTVNode(index)));
    return data_->nodes.back().get();
}

void CTVScene::RenderAll(bool, bool)
{
    tvscene::Globals& g = tvscene::globals();
    // The cap keeps a long stall from making objects jump: a 2500 ms frame advances the scene by
    // 100 ms.
    tvscene::tickScene(*this, std::min(g.frameTimeMs, 100.0f));
    if (g.renderer)
        g.renderer->drawScene(tvscene::buildSceneView(*this));
}

void CTVScene::DestroyAllActors()
{
    // Destroy nulls the slot without erasing it, so the loop's iterators stay valid.
    for (CTVActor* actor : data_->actors)
        if (actor)
            actor->Destroy();
}

void CTVScene::DestroyAllMeshes()
{
    for (CTVMesh* mesh : data_->meshes)
        if (mesh)
            mesh->Destroy();
}
