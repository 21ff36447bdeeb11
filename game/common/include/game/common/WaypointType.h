#pragma once

namespace game {

// Kind of a road waypoint, in the order of waypointTypeNames (the words Road.dat uses).
using WaypointType = int;
inline constexpr WaypointType waypointCrop = 0;
inline constexpr WaypointType waypointCrossroad = 1;
inline constexpr WaypointType waypointStorehouse = 2;
inline constexpr int waypointTypeCount = 3;

inline constexpr const char* waypointTypeNames[waypointTypeCount] = {
    "Crop", "Crossroad", "Storehouse",
};

// The waypoint of the storehouse stop; waypoints 0..8 are the pens' stops by CropType.
inline constexpr int storehouseWaypoint = 9;

}  // namespace game
