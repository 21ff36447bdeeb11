#pragma once

// The game's data set as its readers see it: the scripts and fixed-name files the game opens,
// and the files each script names, read by position the way the game's loaders take them.
#include <string>
#include <vector>

namespace dataset {

// How a script is read, which decides where its file names stand.
enum class Reader {
    Pen,
    Field,
    PlantSeedling,
    AnimalSeedling,  // with the death-model section
    Processing,
    Machine,         // production and resource machines
    World,
    Truck,
    Storehouse,
    Sound,
    PauseMenu,
    Sprites,
    Font,
    Plain,           // opened by name only; names no other file
};

struct Script {
    std::string path;  // as the game writes it
    Reader reader;
    int crop = -1;  // pen scripts: the pen's CropType
};

// Every script and fixed-name file the game opens by itself, in one table.
std::vector<Script> gameScripts();

enum class Kind { File, Mesh, Actor, Script };

// One file a script names.
struct Named {
    std::string path;      // as the script writes it
    std::string where;     // the script and the entry position, for messages
    Kind kind = Kind::File;
    Reader reader = Reader::Plain;  // for Kind::Script
    float lastFrame = 0;   // for Kind::Actor: the highest frame the game's ranges reach
};

// The files the script names and the problems found in its layout (entry counts that would
// shift later positions, unknown record kinds). False when the script cannot be read.
bool readScript(const Script& script, std::vector<Named>& named, std::vector<std::string>& problems);

}  // namespace dataset
