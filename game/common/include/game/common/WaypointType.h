#pragma once

namespace game {

// Kind of a road waypoint, in the order of waypointTypeNames (the words Road.dat uses).
using WaypointType = int;
inline constexpr WaypointType kWaypointCrop = 0;
inline constexpr WaypointType kWaypointCrossroad = 1;
inline constexpr WaypointType kWaypointStorehouse = 2;
inline constexpr int kWaypointTypeCount = 3;

inline constexpr const char* waypointTypeNames[kWaypointTypeCount] = {
    "Crop", "Crossroad", "Storehouse",
};

// The waypoint of the storehouse stop; waypoints 0..8 are the pens' stops by CropType.
inline constexpr int kStorehouseWaypoint = 9;

}  // namespace game
