/*
 * Keeps an editable list of 3D points and a closed flag in a PathData block behind a shared
 * pointer. Copying clones the block, so edits to one path do not show in the other; moving hands
 * the block over and gives the source a new empty one. Each constructor and assignment thus leaves
 * data_ non-null, which the other methods rely on.
 */
#include "engine/CTVPath.h"

#include <utility>

#include "scene/PathData.h"

CTVPath::CTVPath() : data_(std::make_shared<tvscene::PathData>()) {}

CTVPath::~CTVPath() = default;

CTVPath::CTVPath(const CTVPath& other) : data_(std::make_shared<tvscene::PathData>(*other.data_))
{
}

CTVPath& CTVPath::operator=(const CTVPath& other)
{
    // Assignment installs a new block rather than overwriting the old one, so another holder of
    // the old block keeps its points.
    if (this != &other)
        data_ = std::make_shared<tvscene::PathData>(*other.data_);
    return *this;
}

CTVPath::CTVPath(CTVPath&& other) noexcept
    : data_(std::exchange(other.data_, std::make_shared<tvscene::PathData>()))
{
}

CTVPath& CTVPath::operator=(CTVPath&& other) noexcept
{
    if (this != &other)
        data_ = std::exchange(other.data_, std::make_shared<tvscene::PathData>());
    return *this;
}

void CTVPath::AddNode(float x, float y, float z)
{
    data_->nodes.push_back({x, y, z});
}

void CTVPath::AddNode(const TV_3DVECTOR& position)
{
    data_->nodes.push_back(position);
}

int CTVPath::GetNodeCount() const
{
    return static_cast<int>(data_->nodes.size());
}

TV_3DVECTOR CTVPath::GetNode(int index) const
{
    // An index out of range gives a default vector; with 3 nodes, 0 to 2 are valid.
    if (index < 0 || index >= GetNodeCount())
        return {};
    return data_->nodes[index];
}

void CTVPath::MoveNode(int index, float x, float y, float z)
{
    MoveNode(index, TV_3DVECTOR{x, y, z});
}

void CTVPath::MoveNode(int index, const TV_3DVECTOR& position)
{
    if (index >= 0 && index < GetNodeCount())
        data_->nodes[index] = position;
}

void CTVPath::ClearNodes()
{
    data_->nodes.clear();
}

void CTVPath::SetClosed(bool closed)
{
    data_->closed = closed;
}

bool CTVPath::IsClosed() const
{
    return data_->closed;
}
