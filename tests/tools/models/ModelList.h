/*
 * Builds the list of models that the file tests and the engine tests both walk, so one entry here
 * is checked by both. Pen entries are generated from the crop names, which the tests also use to
 * form paths of their own, and modelsFolder() turns the relative paths into real ones.
 */
#pragma once

// The models the game's scripts name, with the last frame each actor's timeline must reach.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RunFolder.h"

namespace models_test {

// Each name is also a folder under Pens, so spelling and case must match the disk.
inline const char* const kCrops[] = {"Apple", "Carrot", "Chicken", "Cow", "Currant", "Fish", "Sheep", "Tomato", "Wheat"};

struct Expected {
    std::string path;  // under Data/Models
    int lastFrame;     // -1: a mesh without animation
};

inline std::vector<Expected> expectedModels()
{
    std::vector<Expected> out;
    // Copying into a std::string makes the == tests below compare text, not pointers.
    for (const std::string crop : kCrops) {
        const bool plant = crop == "Apple" || crop == "Carrot" || crop == "Currant" || crop == "Tomato" || crop == "Wheat";
        // Apple gets 90, Fish 45 and Cow 120. A new crop missing from the plant test above counts
        // as an animal: it gets 120 and must also have a Death model.
        const int seedling = plant ? 90 : (crop == "Fish" ? 45 : 120);
        out.push_back({"Pens/" + crop + "/Pen.tvm", -1});
        out.push_back({"Pens/" + crop + "/Seedling.tva", seedling});
        out.push_back({"Pens/" + crop + "/Processing.tva", 90});
        out.push_back({"Pens/" + crop + "/Production.tva", 60});
        out.push_back({"Pens/" + crop + "/Resource.tva", 60});
        out.push_back({"Pens/" + crop + "/Raw box.tva", 30});
        out.push_back({"Pens/" + crop + "/Processed box.tva", 30});
        if (!plant)
            out.push_back({"Pens/" + crop + "/Death.tva", 45});
    }
    const std::vector<Expected> rest = {
        {"Storage/Raw palette.tvm", -1}, {"Storage/Processed palette.tvm", -1}, {"Boar/Boar.tva", 330},          {"Boar/Cage.tvm", -1},
        {"Truck/Truck 0.tva", 30},        {"Truck/Truck 1.tva", 30},        {"Truck/Truck 2.tva", 30},
        {"Truck/Truck 3.tva", 30},        {"Storehouse/Storehouse.tvm", -1}, {"World/Windmill.tva", 60},
    };
    for (const char* scenery : {"Ground", "Road", "Road crossing", "Fence", "Tree", "Tree large", "Pine", "Bush", "Rock",
                                "Hay bales", "Flowers", "Farmhouse", "Town", "For sale"})
        out.push_back({std::string("World/") + scenery + ".tvm", -1});
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

inline std::filesystem::path modelsFolder()
{
    return std::filesystem::path(runFolder()) / "Data" / "Models";
}

}  // namespace models_test
