/*
 * Turns a parameter into a point, a direction or a step along a list of nodes. The whole part of
 * the parameter picks a segment and the fraction is the place within it. A follower first advances
 * its parameter, by world distance or in node units, and then places its object from the result.
 * Nodes are read through a shared pointer on each tick, so edits to an attached path take effect
 * at the next one.
 */
#include "scene/PathData.h"

#include <algorithm>
#include <cmath>

namespace tvscene {
namespace {

TV_3DVECTOR lerp(const TV_3DVECTOR& a, const TV_3DVECTOR& b, double f)
{
    const float t = static_cast<float>(f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

double distance(const TV_3DVECTOR& a, const TV_3DVECTOR& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Segment i of the path: from node i to the next one (wrapping on a closed path). Works in
// doubles so that a huge or non-finite parameter never reaches an integer conversion.
int segmentIndex(const PathData& path, double floorT)
{
    const auto n = static_cast<double>(path.nodes.size());
    if (!std::isfinite(floorT))
        return 0;
    // With 4 nodes, a closed path maps 5 to segment 1 and -1 to 3, while an open one clamps 5 to
    // 2. An open path needs two nodes here, or the upper bound n - 2 would be negative.
    if (path.closed) {
        const double i = std::fmod(floorT, n);
        return static_cast<int>(i < 0.0 ? i + n : i);
    }
    return static_cast<int>(std::clamp(floorT, 0.0, n - 2.0));
}

double segmentLength(const PathData& path, int i)
{
    const int n = static_cast<int>(path.nodes.size());
    return distance(path.nodes[i], path.nodes[(i + 1) % n]);
}

double lastSegmentLength(const PathData& path)
{
    // Starts at the last segment of an open path and walks back over coinciding end nodes; 0 means
    // that all nodes coincide.
    for (int i = static_cast<int>(path.nodes.size()) - 2; i >= 0; --i) {
        const double length = segmentLength(path, i);
        if (length > 0.0)
            return length;
    }
    return 0.0;
}

}  // namespace

TV_3DVECTOR evaluatePath(const PathData& path, double t)
{
    const int n = static_cast<int>(path.nodes.size());
    if (n == 1)
        return path.nodes[0];
    if (!path.closed) {
        if (t <= 0.0)
            return path.nodes[0];
        // Without this, t = 3.4 on 4 open nodes would clamp to segment 2 but keep the fraction
        // 0.4, pulling the object back from the end.
        if (t >= n - 1)
            return path.nodes[n - 1];
    }
    const double floorT = std::floor(t);
    const int i = segmentIndex(path, floorT);
    return lerp(path.nodes[i], path.nodes[(i + 1) % n], std::isfinite(t) ? t - floorT : 0.0);
}

bool pathDirection(const PathData& path, double t, TV_3DVECTOR& direction)
{
    const int n = static_cast<int>(path.nodes.size());
    if (n < 2)
        return false;
    const int i = segmentIndex(path, std::floor(t));
    const TV_3DVECTOR& a = path.nodes[i];
    const TV_3DVECTOR& b = path.nodes[(i + 1) % n];
    // Not normalised, so its length is that of the segment.
    direction = {b.x - a.x, b.y - a.y, b.z - a.z};
    return direction.x != 0.0f || direction.z != 0.0f || direction.y != 0.0f;
}

double advanceByDistance(const PathData& path, double t, double distanceLeft)
{
    const int n = static_cast<int>(path.nodes.size());
    // The negated test also catches NaN. A negative distance leaves t as it is.
    if (n < 2 || !(distanceLeft > 0.0))
        return t;
    // Returned when no segment has any length, so that t does not creep on by whole nodes.
    const double start = t;
    int emptySegments = 0;
    while (distanceLeft > 0.0) {
        // With a last segment of length 4, a remaining distance of 1 adds 0.25, and 10 adds the
        // limit of 0.5.
        if (!path.closed && t >= n - 1) {
            const double last = lastSegmentLength(path);
            return last > 0.0 ? t + std::min(distanceLeft / last, 0.5) : t;
        }
        const double floorT = std::floor(t);
        // Past 2^53 a double has no fraction left to advance by.
        if (floorT + 1.0 == t)
            return t;
        const double length = segmentLength(path, segmentIndex(path, floorT));
        if (length <= 0.0) {
            // A closed path whose nodes all coincide has nowhere to go.
            if (++emptySegments > n)
                return start;
            t = floorT + 1.0;
            continue;
        }
        emptySegments = 0;
        // At t = 1.25 on a segment of length 8, 6 units remain. A distance of 2 ends at 1.5; a
        // distance of 10 moves t to 2 and carries 4 units into the next segment.
        const double remaining = (floorT + 1.0 - t) * length;
        if (distanceLeft < remaining)
            return t + distanceLeft / length;
        distanceLeft -= remaining;
        t = floorT + 1.0;
    }
    return t;
}

void PathFollower::attach(std::shared_ptr<PathData> newPath, bool orientAlong)
{
    // Position and speed are kept, so a new path is entered at the current parameter; detach is
    // what rewinds it to 0.
    path = std::move(newPath);
    orient = orientAlong;
}

void PathFollower::detach()
{
    path.reset();
    position = 0.0f;
}

void PathFollower::tickActor(float seconds, TV_3DVECTOR& objectPosition,
                             TV_3DVECTOR& objectRotation)
{
    if (!path)
        return;
    if (speed != 0.0f) {
        if (constantSpeed)
            position = static_cast<float>(
                advanceByDistance(*path, position, static_cast<double>(speed) * seconds));
        else
            position += speed * seconds;
    }
    // Runs at zero speed too, so an attached object is put back on its path whatever position it
    // was given since the last tick.
    place(objectPosition, orient ? &objectRotation : nullptr);
}

void PathFollower::tickCamera(float milliseconds, TV_3DVECTOR& objectPosition)
{
    if (!path)
        return;
    if (speed != 0.0f)
        position += speed * milliseconds * 0.0001f;
    place(objectPosition, nullptr);
}

void PathFollower::place(TV_3DVECTOR& objectPosition, TV_3DVECTOR* objectRotation) const
{
    // evaluatePath needs a node. With an empty path the object stays where it is.
    if (path->nodes.empty())
        return;
    objectPosition = evaluatePath(*path, position);
    // Yaw is 0 along +z and a quarter turn along +x. A vertical or zero-length segment has no
    // heading, so the previous yaw stays.
    TV_3DVECTOR direction;
    if (objectRotation && pathDirection(*path, position, direction) &&
        (direction.x != 0.0f || direction.z != 0.0f))
        objectRotation->y = std::atan2(direction.x, direction.z);
}

}  // namespace tvscene
