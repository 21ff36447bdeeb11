#pragma once

#include <memory>
#include <vector>

#include "engine/TVTypes.h"

namespace tvscene {

// Node storage of a CTVPath, shared with the actors and the camera attached to it.
struct PathData {
    std::vector<TV_3DVECTOR> nodes;
    bool closed = true;
};

// The point at parameter t (node units). Closed paths wrap round; open paths clamp to the
// first and last node. Needs at least one node.
TV_3DVECTOR evaluatePath(const PathData& path, double t);

// Direction of the segment that starts at floor(t) (on an open path clamped to the first and
// last segment); false when there is no segment or it has zero length.
bool pathDirection(const PathData& path, double t, TV_3DVECTOR& direction);

// Moves t on by `distance` world units along the path. Zero-length segments are stepped over.
// Past the last node of an open path t grows by at most 0.5 per call, measured with the last
// segment of non-zero length.
double advanceByDistance(const PathData& path, double t, double distance);

// Path attachment and following of one actor or the camera.
struct PathFollower {
    std::shared_ptr<PathData> path;
    float position = 0.0f;
    float speed = 0.0f;
    bool constantSpeed = true;
    bool orient = false;

    void attach(std::shared_ptr<PathData> newPath, bool orientAlong);
    void detach();
    bool attached() const { return path != nullptr; }

    // Actor rule: constantSpeed moves speed world units per second, otherwise speed nodes per
    // second. Then places the object (and turns its yaw when orienting).
    void tickActor(float seconds, TV_3DVECTOR& objectPosition, TV_3DVECTOR& objectRotation);
    // Camera rule: the parameter grows by speed x ms x 0.0001; the rotation is never touched.
    void tickCamera(float milliseconds, TV_3DVECTOR& objectPosition);

private:
    void place(TV_3DVECTOR& objectPosition, TV_3DVECTOR* objectRotation) const;
};

}  // namespace tvscene
