/*
 * Forwards a mesh's calls to the object state behind it, without animation or path calls. Setters
 * store values for later drawing, while loading, attaching, cloning and measuring are handed to
 * the state or to HandleAccess. Each method that needs the state checks it first and otherwise
 * does nothing or returns a neutral value.
 */
#include "engine/CTVMesh.h"

#include "scene/SceneData.h"

using tvscene::HandleAccess;
using tvscene::ObjectState;

CTVMesh::CTVMesh(CTVScene* scene, int index) : scene_(scene), index_(index) {}

CTVMesh::~CTVMesh() = default;

bool CTVMesh::LoadTVM(const std::string& path, bool, bool)
{
    // False means either no state or a failed load; the two flags have no effect.
    return state_ && state_->load(path);
}

void CTVMesh::SetBlendingMode(int mode, int)
{
    if (state_)
        state_->blending = mode;
}

void CTVMesh::SetAlphaTest(bool enable, int reference, bool depthWrite, int)
{
    if (!state_)
        return;
    // The three values are stored together and unchecked, so the reference is kept exactly as
    // given.
    state_->alphaTest = enable;
    state_->alphaReference = reference;
    state_->depthWrite = depthWrite;
}

void CTVMesh::SetColor(TV_COLOR color, bool)
{
    if (state_)
        state_->color = color;
}

void CTVMesh::SetEnabled(bool enabled)
{
    if (state_)
        state_->enabled = enabled;
}

bool CTVMesh::IsEnabled() const
{
    return state_ && state_->enabled;
}

void CTVMesh::SetPosition(float x, float y, float z)
{
    SetPosition(TV_3DVECTOR{x, y, z});
}

void CTVMesh::SetPosition(const TV_3DVECTOR& position)
{
    if (state_)
        state_->position = position;
}

void CTVMesh::SetRotation(float x, float y, float z)
{
    SetRotation(TV_3DVECTOR{x, y, z});
}

void CTVMesh::SetRotation(const TV_3DVECTOR& rotation)
{
    if (state_)
        state_->rotation = rotation;
}

void CTVMesh::SetScale(float x, float y, float z)
{
    SetScale(TV_3DVECTOR{x, y, z});
}

void CTVMesh::SetScale(const TV_3DVECTOR& scale)
{
    if (state_)
        state_->scale = scale;
}

TV_3DVECTOR CTVMesh::GetPosition() const
{
    return state_ ? state_->position : TV_3DVECTOR{};
}

TV_3DVECTOR CTVMesh::GetRotation() const
{
    return state_ ? state_->rotation : TV_3DVECTOR{};
}

TV_3DVECTOR CTVMesh::GetScale() const
{
    return state_ ? state_->scale : TV_3DVECTOR{1.0f, 1.0f, 1.0f};
}

void CTVMesh::AttachTo(int parentType, int parentIndex, int, bool, bool)
{
    // The state takes the mesh's own data along with the parent's type and index; the remaining
    // arguments are ignored.
    if (state_)
        state_->attach(*HandleAccess::data(*this), parentType, parentIndex);
}

CTVMesh* CTVMesh::Clone(const std::string&, bool)
{
    if (!state_)
        return nullptr;
    // Needs a non-null scene_, since the copy is created there. The name and the flag are ignored.
    return HandleAccess::newMesh(*scene_, state_->cloneState());
}

void CTVMesh::GetBoundingBox(TV_3DVECTOR* boxMin, TV_3DVECTOR* boxMax) const
{
    if (state_) {
        state_->boundingBox(*HandleAccess::data(*this), boxMin, boxMax);
        return;
    }
    // With no state to measure, each corner that was asked for is set to zero, so callers never
    // read an unset box.
    if (boxMin)
        *boxMin = {};
    if (boxMax)
        *boxMax = {};
}

void CTVMesh::Destroy()
{
    HandleAccess::destroy(*this);
}

int CTVMesh::GetIndex() const
{
    return index_;
}
