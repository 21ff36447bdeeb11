#pragma once

#include "modelkit/Actor.h"
#include "modelkit/Mesh.h"

#include <functional>
#include <string>
#include <vector>

namespace assets {

// One file of the data set: a mesh (.tvm) or an actor (.tva), built on demand.
struct Asset {
    std::string path;  // relative to Data/Models
    std::function<modelkit::Mesh()> mesh;
    std::function<modelkit::Actor()> actor;
};

std::vector<Asset> penAssets();
std::vector<Asset> plantAssets();
std::vector<Asset> animalAssets();
std::vector<Asset> machineAssets();
std::vector<Asset> storageAssets();
std::vector<Asset> boarAssets();
std::vector<Asset> truckAssets();
std::vector<Asset> worldAssets();

}  // namespace assets
