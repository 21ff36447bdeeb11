#pragma once

#include <vector>

#include "engine/CTVPath.h"
#include "engine/TVTypes.h"

namespace kelc::file {
struct Section;
}

namespace game {

// One way out of a waypoint for a vehicle that arrived from `direction`.
class Path {
public:
    Path(int from, int to, int direction) : from(from), to(to), direction(direction) {}
    virtual ~Path() = default;

    int from;
    int to;
    int direction;
    CTVPath nodes;  // world coordinates in driving order
};

// The ways out for a vehicle arriving from waypoint `id`.
struct Direction {
    int id = -1;
    std::vector<Path> paths;
};

class Waypoint {
public:
    explicit Waypoint(int id) : id(id) {}
    virtual ~Waypoint() = default;

    // Appends a Direction without paths; returns its index.
    int addDirection(int directionId);

    int id;
    int type = -1;  // a WaypointType, -1 for a kind Road.dat names wrongly
    TV_3DVECTOR position;
    std::vector<Direction> directions;
};

// The truck's road: waypoints 0..8 are the pens' stops, 9 the storehouse's, the rest crossroads.
class Road {
public:
    static constexpr int kMinimumWaypoints = 10;

    // Reads Data\Scripts\Road.dat.
    bool load();
    // The body of load on an already parsed first section.
    bool read(const kelc::file::Section& section);

    // Breadth-first search from currentStop (reached from arrivalDirection) to target, on
    // routes that do not come back through currentStop. On success appends the route's nodes
    // to vehiclePath and writes the waypoint from which the vehicle reaches the target to
    // newDirection; on failure neither is touched.
    bool findRoute(int arrivalDirection, int currentStop, int target, int& newDirection, CTVPath& vehiclePath);

    int getWaypointCount() const { return static_cast<int>(waypoints.size()); }
    // Null outside 0..count-1.
    const Waypoint* getWaypoint(int number) const;

    std::vector<Waypoint> waypoints;
    // Search scratch per (waypoint, arrival side), index waypoint * count + side: the state
    // each was reached from (-1 between searches) and 1 reached / 2 open (2 between searches).
    // Sides are told apart so that a waypoint first reached from a side that leads nowhere can
    // still be entered from another.
    std::vector<int> parents;
    std::vector<int> visited;

private:
    void dropPathsOutsideRoad();
    void appendRoute(const std::vector<int>& route, CTVPath& vehiclePath) const;
    std::vector<int> queue_;
};

}  // namespace game
