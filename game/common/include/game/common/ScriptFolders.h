#pragma once

namespace game {

// [0] holds Road.dat, Truck.dat, Storehouse.dat, World.dat and the sound script; [1] holds one
// folder per pen, named after cropNames. Written as the scripts write paths; the file
// services resolve them.
inline constexpr const char* scriptFolders[2] = {
    "Data\\Scripts\\",
    "Data\\Scripts\\Pens\\",
};

}  // namespace game
