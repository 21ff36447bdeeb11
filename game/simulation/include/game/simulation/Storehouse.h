#pragma once

#include <string>
#include <vector>

#include "game/common/Order.h"

class CTVMesh;
class CTVNode;
class CTVScene;

namespace kelc::file {
class TCfgFile;
}

namespace game {

class Crop;
class Road;
class Truck;

// Keeps a copy of every open order, readies those whose boxes are filled, hands them to the
// truck and takes the truck's copies back. Holds the truck; the farm deletes both.
class Storehouse {
public:
    explicit Storehouse(CTVScene* scene) : scene(scene) {}
    virtual ~Storehouse() = default;
    Storehouse(const Storehouse&) = delete;
    Storehouse& operator=(const Storehouse&) = delete;

    // Data\Scripts\Storehouse.dat, the save section "Storehouse", then the truck (created
    // on the first load only). crops: the farm's nine pens.
    bool load(kelc::file::TCfgFile& saveFile, Road* road, Crop* const* crops);
    // Appends "[Storehouse]" and then the truck's "[Truck]".
    void save(std::string& text) const;
    void update(int ms);
    // The town withdraws a paid or expired order, here and in the truck.
    void removeOrder(int uid);
    // Filled boxes the truck may take for the order's product.
    int countReadyBoxes(const Order& order) const;

    Truck* getTruck() const { return truck; }

    CTVScene* scene;
    CTVNode* node = nullptr;
    CTVMesh* mesh = nullptr;
    Truck* truck = nullptr;
    Crop* const* crops = nullptr;
    std::vector<Order> orders;

private:
    bool loadScript();
};

}  // namespace game
