#pragma once

#include <string>
#include <vector>

#include "engine/CTVPath.h"
#include "game/common/Order.h"

class CTVActor;
class CTVScene;

namespace kelc::file {
class TCfgFile;
class SectionCursor;
}

namespace game {

class Crop;
class Road;

struct TruckUpgrade {
    CTVActor* actor = nullptr;
    int capacity = 0;  // boxes and boars one trip may carry
    int spare = 0;
};

using TruckState = int;
inline constexpr TruckState kTruckChoosing = 0;
inline constexpr TruckState kTruckDrivingToCrop = 1;
inline constexpr TruckState kTruckLoading = 2;
inline constexpr TruckState kTruckDrivingHome = 3;
inline constexpr TruckState kTruckStanding = 4;
inline constexpr TruckState kTruckUnloading = 5;
inline constexpr TruckState kTruckLoadingBoar = 6;

// Carries the boxes of ready orders, and caught boars, from the pens to the storehouse.
class Truck {
public:
    static constexpr int kLoadStepMs = 250;

    Truck() = default;
    Truck(const Truck&) = delete;
    Truck& operator=(const Truck&) = delete;

    // Data\Scripts\Truck.dat, then the save section "Truck". crops: the farm's nine pens.
    bool load(kelc::file::TCfgFile& saveFile, CTVScene* scene, Road* road, Crop* const* crops);
    // Appends the "[Truck]" section.
    void save(std::string& text) const;
    void update(int ms);
    void takePathTo(int arrivalDirection, int currentStop, int target);
    bool restoreSavedPathPosition();
    void removeOrder(const Order& order);
    void upgrade();
    void reset();

    // The shown actor of the current level; null before loading.
    CTVActor* currentActor() const;
    int getCapacity() const;
    int getLevel() const { return level; }
    // Levels with both a record and a speed.
    int levelCount() const;

    Road* road = nullptr;
    Crop* const* crops = nullptr;
    std::vector<TruckUpgrade> upgrades;
    std::vector<float> speeds;
    float animationSpeed = 2.0f;
    int level = 0;
    std::vector<Order> orders;
    TruckState state = kTruckChoosing;
    int orderIndex = -1;
    bool cancelled = false;
    int currentCrop = -1;
    int boxesLoaded = 0;
    int orderBoxesLoaded = 0;
    bool boarPayoutPending = false;
    int boarsLoaded = 0;
    CTVPath path;
    int direction = 9;
    int currentStop = 9;
    int destination = 9;
    int loadTimer = 0;
    int unloadTimer = 0;
    float savedPathPosition = 0.0f;
    int previousLevel = 0;

private:
    bool loadScript(CTVScene* scene);
    void readSave(kelc::file::SectionCursor& in);
    void clampSavedValues();
    bool arrived();
    void stopActor();
    void choose();
    void arriveAtCrop();
    void loadStep(int ms);
    void arriveHome();
    void unload(int ms);
    void loadBoar(int ms);
    Crop* cropAt(int index) const;
};

}  // namespace game
