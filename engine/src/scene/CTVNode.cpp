/*
 * Stores a position, rotation and scale and turns them into a matrix on demand. The setters only
 * overwrite fields and nothing is cached, so nodeMatrix reflects whatever values are current when
 * it is called, whichever order they were set in.
 */
#include "engine/CTVNode.h"

#include "scene/Math.h"
#include "scene/SceneData.h"

TV_3DMATRIX tvscene::HandleAccess::nodeMatrix(const CTVNode& node)
{
    return composeTRS(node.position_, node.rotation_, node.scale_);
}

void CTVNode::SetPosition(float x, float y, float z)
{
    position_ = {x, y, z};
}

void CTVNode::SetPosition(const TV_3DVECTOR& position)
{
    position_ = position;
}

void CTVNode::SetRotation(float x, float y, float z)
{
    rotation_ = {x, y, z};
}

void CTVNode::SetRotation(const TV_3DVECTOR& rotation)
{
    rotation_ = rotation;
}

void CTVNode::SetScale(float x, float y, float z)
{
    scale_ = {x, y, z};
}

void CTVNode::SetScale(const TV_3DVECTOR& scale)
{
    scale_ = scale;
}

TV_3DVECTOR CTVNode::GetPosition() const
{
    return position_;
}

TV_3DVECTOR CTVNode::GetRotation() const
{
    return rotation_;
}

TV_3DVECTOR CTVNode::GetScale() const
{
    return scale_;
}

int CTVNode::GetIndex() const
{
    return index_;
}
