/*
 * Loads and clones meshes through their ObjectState; after Destroy, loading returns false and
 * cloning returns null.
 */
#include "engine/CTVMesh.h"

#include "scene/SceneData.h"

using tvscene::HandleAccess;

bool CTVMesh::LoadTVM(const std::string& path, bool, bool)
{
    return state_ && state_->load(path);
}

CTVMesh* CTVMesh::Clone(const std::string&, bool)
{
    if (!state_)
        return nullptr;
    return HandleAccess::newMesh(*scene_, state_->cloneState());
}
