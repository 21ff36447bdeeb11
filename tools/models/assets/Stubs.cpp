/*
 * Gives each asset group named here an empty list, so gathering them adds no models.
 */
#include "Assets.h"
namespace assets {
std::vector<Asset> plantAssets() { return {}; }
std::vector<Asset> animalAssets() { return {}; }
std::vector<Asset> machineAssets() { return {}; }
std::vector<Asset> boarAssets() { return {}; }
std::vector<Asset> truckAssets() { return {}; }
std::vector<Asset> worldAssets() { return {}; }
}
