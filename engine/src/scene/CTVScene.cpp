/*
 * Creates, numbers and destroys a scene's objects and runs its frame step. A mesh or actor has two
 * entries in SceneData: an owning handle that stays after destruction, and a raw pointer in a slot
 * table whose position is the object's index. Destroying clears the slot and the state and sets
 * the index to -1, the mark of a dead handle; later creations reuse the slot.
 */
#include "engine/CTVScene.h"

#include <algorithm>

#include "scene/Globals.h"
#include "scene/SceneData.h"

namespace tvscene {
namespace {

// Finds the first empty slot or appends one: {A, null, B} gives 1, {A, B} grows and gives 2. The
// slot stays null until the caller fills it, so a second call before that would return the same
// index.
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

SceneData* HandleAccess::data(const CTVMesh& mesh)
{
    return mesh.index_ >= 0 ? mesh.scene_->data_.get() : nullptr;
}

SceneData* HandleAccess::data(const CTVActor& actor)
{
    return actor.index_ >= 0 ? actor.scene_->data_.get() : nullptr;
}

CTVMesh* HandleAccess::newMesh(CTVScene& scene, std::unique_ptr<ObjectState> state)
{
    SceneData& d = *scene.data_;
    const int index = freeSlot(d.meshes);
    std::unique_ptr<CTVMesh> handle(new CTVMesh(&scene, index));
    handle->state_ = std::move(state);
    // The raw pointer stays valid after the next line, since moving a unique_ptr does not move the
    // object it owns.
    d.meshes[index] = handle.get();
    d.meshHandles.push_back(std::move(handle));
    return d.meshes[index];
}

CTVActor* HandleAccess::newActor(CTVScene& scene, std::unique_ptr<ObjectState> state)
{
    SceneData& d = *scene.data_;
    const int index = freeSlot(d.actors);
    std::unique_ptr<CTVActor> handle(new CTVActor(&scene, index));
    handle->state_ = std::move(state);
    d.actors[index] = handle.get();
    d.actorHandles.push_back(std::move(handle));
    return d.actors[index];
}

void HandleAccess::destroy(CTVMesh& mesh)
{
    if (mesh.index_ < 0)
        return;
    // Needs the old index, so it comes before the reset to -1. The handle itself stays in
    // meshHandles, so pointers held by callers still reach an object, now marked dead.
    mesh.scene_->data_->meshes[mesh.index_] = nullptr;
    mesh.state_.reset();
    mesh.index_ = -1;
}

void HandleAccess::destroy(CTVActor& actor)
{
    if (actor.index_ < 0)
        return;
    actor.scene_->data_->actors[actor.index_] = nullptr;
    actor.state_.reset();
    actor.index_ = -1;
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
    // Caps the step at 100 ms: after a stall of 2000 ms the scene moves on by 100. Ticking comes
    // first so that the view is built from the updated state.
    tvscene::tickScene(*this, std::min(g.frameTimeMs, 100.0f));
    if (g.renderer)
        g.renderer->drawScene(tvscene::buildSceneView(*this));
}

void CTVScene::DestroyAllActors()
{
    // Destroying nulls a slot without erasing it, so the vector keeps its size during the loop.
    for (CTVActor* actor : data_->actors)
        if (actor)
            HandleAccess::destroy(*actor);
}

void CTVScene::DestroyAllMeshes()
{
    for (CTVMesh* mesh : data_->meshes)
        if (mesh)
            HandleAccess::destroy(*mesh);
}
