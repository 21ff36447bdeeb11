/*
 * Loads the road as numbered waypoints and finds a route between two of them for a vehicle whose
 * way on depends on the side it came from. read fills the waypoints, drops paths with numbers
 * outside the road and sizes the search tables. findRoute then runs a breadth-first search over
 * waypoint and side pairs, and appendRoute turns the result into path nodes. The tables are shared
 * by all searches, so each search puts back what it touched.
 */
#include "game/simulation/Road.h"

#include <string>

#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"
#include "game/common/ScriptFolders.h"
#include "game/common/ScriptVectors.h"
#include "game/common/WaypointType.h"

namespace game {

using kelc::file::Section;
using kelc::file::SectionCursor;
using kelc::tv3du::TLog;

namespace {

// The route search keeps a table of waypoints x waypoints states.
constexpr int kMaximumWaypoints = 1024;

int waypointTypeOf(const std::string& name)
{
    for (int t = 0; t < kWaypointTypeCount; ++t)
        if (name == waypointTypeNames[t])
            return t;
    return -1;
}

bool atWaypointBlock(const Section& section, const SectionCursor& in)
{
    // exhausted() must be tested first, because at the end position() no longer names an entry.
    return in.exhausted() || section.entries[in.position()].key == "Waypoint type";
}

void readPaths(const Section& section, SectionCursor& in, Waypoint& waypoint)
{
    int currentValue = -1;
    int currentIndex = -1;
    while (!atWaypointBlock(section, in)) {
        const int direction = in.nextInt();
        const int from = in.nextInt();
        const int to = in.nextInt();
        const int nodes = in.nextCount();
        // Consecutive paths with the same direction share one entry: directions 2, 2, 5, 2 give
        // entries 2, 5 and 2 again. The searches go through all entries, so a repeated id is still
        // found. The index test covers a first path whose direction is -1, the same as the
        // starting currentValue.
        if (direction != currentValue || currentIndex < 0) {
            currentIndex = waypoint.addDirection(direction);
            currentValue = direction;
        }
        Path& path = waypoint.directions[currentIndex].paths.emplace_back(from, to, direction);
        for (int n = 0; n < nodes && !in.exhausted(); ++n) {
            path.nodes.AddNode(nextVector(in));
        }
    }
}

}  // namespace

int Waypoint::addDirection(int directionId)
{
    directions.push_back(Direction{directionId, {}});
    return static_cast<int>(directions.size()) - 1;
}

bool Road::load()
{
    const std::string path = std::string(scriptFolders[0]) + "Road.dat";
    kelc::file::TCfgFile file;
    const Section* section = nullptr;
    if (kelc::file::TCfgFile::loadFile(path, file, false, ""))
        section = file.getSection(0);
    if (section == nullptr) {
        TLog::getInstance()->write("<Road: load()> Loading \"%s\" file FAILED", path.c_str());
        return false;
    }
    return read(*section);
}

bool Road::read(const Section& section)
{
    SectionCursor in(section);
    const int count = in.nextCount();
    for (int w = 0; w < count && !in.exhausted(); ++w) {
        // With at most 1024 waypoints the tables stay at 1048576 states, and state numbers fit
        // easily in an int.
        if (w == kMaximumWaypoints) {
            TLog::getInstance()->write("<Road: load()> Road has more than %d waypoints", kMaximumWaypoints);
            return false;
        }
        // The id is the waypoint's index, and paths refer to waypoints by that number. A waypoint
        // with an unknown type is therefore logged and kept, since leaving it out would renumber
        // the rest.
        Waypoint& waypoint = waypoints.emplace_back(static_cast<int>(waypoints.size()));
        const size_t typeEntry = in.position();
        waypoint.type = waypointTypeOf(in.next());
        if (waypoint.type < 0)  // the entry counted from 1
            TLog::getInstance()->write("<Road: load()> Waypoint type is invalid, id: %d",
                                       static_cast<int>(typeEntry) + 1);
        waypoint.position = nextVector(in);
        readPaths(section, in, waypoint);
    }
    if (getWaypointCount() < kMinimumWaypoints) {
        TLog::getInstance()->write("<Road: load()> Road has %d waypoints, at least %d needed", getWaypointCount(),
                                   kMinimumWaypoints);
        return false;
    }
    // This has to wait until all waypoints are read, because a path may lead to one listed further
    // down.
    dropPathsOutsideRoad();
    const size_t states = waypoints.size() * waypoints.size();
    // Between searches each parent is -1 and each visited entry is 2, meaning not reached;
    // findRoute marks reached states with 1.
    parents.assign(states, -1);
    visited.assign(states, 2);
    return true;
}

// A path that names a waypoint the road does not have would send the search outside its lists.
void Road::dropPathsOutsideRoad()
{
    const int count = getWaypointCount();
    const auto outside = [count](int n) { return n < 0 || n >= count; };
    for (Waypoint& waypoint : waypoints) {
        for (Direction& direction : waypoint.directions) {
            std::erase_if(direction.paths, [&](const Path& p) {
                if (!outside(p.from) && !outside(p.to) && !outside(p.direction))
                    return false;
                TLog::getInstance()->write("<Road: load()> Path of waypoint %d dropped: From %d, To %d, Direction %d",
                                           waypoint.id, p.from, p.to, p.direction);
                return true;
            });
        }
    }
}

const Waypoint* Road::getWaypoint(int number) const
{
    if (number < 0 || number >= getWaypointCount())
        return nullptr;
    return &waypoints[static_cast<size_t>(number)];
}

// Finds the route with the fewest paths, whatever their length. On failure newDirection and
// vehiclePath are left alone. If target is currentStop, the search ends at once: newDirection
// becomes arrivalDirection and no nodes are added.
bool Road::findRoute(int arrivalDirection, int currentStop, int target, int& newDirection, CTVPath& vehiclePath)
{
    const int count = getWaypointCount();
    // The tables get their size only at the end of a successful read, so this also turns down a
    // road that failed to load.
    if (getWaypoint(arrivalDirection) == nullptr || getWaypoint(currentStop) == nullptr ||
        getWaypoint(target) == nullptr || visited.size() != static_cast<size_t>(count) * count)
        return false;

    // A state is a waypoint together with the side the vehicle came from.
    const auto state = [count](int waypoint, int side) { return waypoint * count + side; };
    const int start = state(currentStop, arrivalDirection);
    queue_.clear();
    queue_.push_back(start);
    visited[start] = 1;
    int found = -1;
    // Entries are stepped over, not removed, because the cleanup at the end needs the list of all
    // reached states.
    for (size_t head = 0; head < queue_.size(); ++head) {
        const int s = queue_[head];
        const int at = s / count;
        if (at == target) {
            found = s;
            break;
        }
        const int side = s % count;
        // Only the directions for the side the vehicle came from are open to it, which is why the
        // same waypoint can be visited once per side.
        for (const Direction& direction : waypoints[at].directions) {
            if (direction.id != side)
                continue;
            for (const Path& path : direction.paths) {
                // The current stop is left, never passed again.
                if (path.to == currentStop)
                    continue;
                const int next = state(path.to, path.from);
                if (visited[next] != 2)
                    continue;
                visited[next] = 1;
                parents[next] = s;
                queue_.push_back(next);
            }
        }
    }

    if (found >= 0) {
        // Target first, back to the current stop, then the side it was reached from.
        std::vector<int> route;
        // The start has no parent, so the loop must stop there before following parents any
        // further.
        for (int s = found;; s = parents[s]) {
            route.push_back(s / count);
            if (s == start)
                break;
        }
        route.push_back(arrivalDirection);
        appendRoute(route, vehiclePath);
        // For a vehicle at 4 that came from 2 and drives through 5 to 7, route is 7, 5, 4, 2.
        // newDirection is then 5, the side from which it reaches 7.
        newDirection = route[1];
    }
    // Resetting only the reached states is cheaper than clearing both tables. It must come after
    // the route is built, since that follows parents.
    for (const int s : queue_) {
        parents[s] = -1;
        visited[s] = 2;
    }
    return found >= 0;
}

// Each path gives its nodes but the last; only the first path gives its node 0.
void Road::appendRoute(const std::vector<int>& route, CTVPath& vehiclePath) const
{
    const int n = static_cast<int>(route.size());
    // Walks the route from its far end, which is driving order. For 7, 5, 4, 2 the first step has
    // cur 4, came 2, next 5, and the second cur 5, came 4, next 7.
    for (int k = n - 2; k >= 1; --k) {
        const int cur = route[k];
        const int came = route[k + 1];
        const int next = route[k - 1];
        for (const Direction& direction : waypoints[cur].directions) {
            if (direction.id != came)
                continue;
            for (const Path& path : direction.paths) {
                const int c = path.nodes.GetNodeCount();
                if (path.to != next || c <= 2)
                    continue;
                // A path of 5 nodes gives nodes 0 to 3 when it is the first and 1 to 3 otherwise;
                // one with 2 nodes or fewer was skipped above.
                for (int i = (k == n - 2) ? 0 : 1; i <= c - 2; ++i)
                    vehiclePath.AddNode(path.nodes.GetNode(i));
            }
        }
    }
}

}  // namespace game
