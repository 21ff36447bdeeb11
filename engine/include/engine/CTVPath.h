#pragma once

#include <memory>

#include "engine/TVTypes.h"

namespace tvscene {
struct PathData;
struct HandleAccess;
}

// A polyline through its nodes, evaluated linearly. A new path is closed (indices wrap round);
// SetClosed(false) clamps to the first and last node. The node storage is shared with every
// actor or camera attached to the path, so deleting a path that is still attached is safe.
// Node edits reach attached objects at the next engine tick.
class CTVPath {
public:
    CTVPath();
    ~CTVPath();
    // A copy is an independent path with the same nodes and closed flag.
    CTVPath(const CTVPath& other);
    CTVPath& operator=(const CTVPath& other);
    CTVPath(CTVPath&& other) noexcept;
    CTVPath& operator=(CTVPath&& other) noexcept;

    void AddNode(float x, float y, float z);
    void AddNode(const TV_3DVECTOR& position);
    int GetNodeCount() const;
    // Node i for 0 <= i < count; (0, 0, 0) outside.
    TV_3DVECTOR GetNode(int index) const;
    // Replaces node i; ignored outside 0 <= i < count.
    void MoveNode(int index, float x, float y, float z);
    void MoveNode(int index, const TV_3DVECTOR& position);
    void ClearNodes();
    void SetClosed(bool closed);
    bool IsClosed() const;

private:
    friend struct tvscene::HandleAccess;
    std::shared_ptr<tvscene::PathData> data_;
};
