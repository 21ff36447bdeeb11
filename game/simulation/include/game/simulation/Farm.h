#pragma once

#include <string>

#include "game/common/CropType.h"

class CTVScene;

namespace kelc::file {
class TCfgFile;
}

namespace game {

class Crop;
class EffectPlayer;
class OrderCards;
class Road;
class Storehouse;

// The player's farm during one game: cash, the nine pens, the road and the storehouse with
// its truck. Call unload before deleting it.
class Farm {
public:
    Farm(CTVScene* scene, OrderCards* playerInterface) : scene(scene), interface(playerInterface) {}
    virtual ~Farm() = default;
    Farm(const Farm&) = delete;
    Farm& operator=(const Farm&) = delete;

    bool load(kelc::file::TCfgFile& saveFile, EffectPlayer* soundPlayer);
    // Replaces out with "[Farm]", the nine pens' sections, "[Storehouse]" and "[Truck]".
    void save(std::string& out) const;
    void unload();
    void update(float seconds, int milliseconds);
    void pause();
    void resume();
    void selectCrop(int index);
    void clearOrders();

    int getCash() const { return cash; }
    void setCash(int value) { cash = value; }
    // Null outside 0..8 and before loading.
    Crop* getCrop(CropType type) const;
    Crop* const* getCrops() const { return crops; }
    int getSelectedCrop() const { return selectedCrop; }
    bool isPaused() const { return paused; }
    Storehouse* getStorehouse() const { return storehouse; }
    Road* getRoad() const { return road; }

    CTVScene* scene;
    OrderCards* interface;
    Crop* crops[kCropCount] = {};
    Storehouse* storehouse = nullptr;
    Road* road = nullptr;
    int selectedCrop = -1;
    int cash = 0;
    bool paused = false;

private:
    bool loadCrops(kelc::file::TCfgFile& saveFile, EffectPlayer* soundPlayer);
    bool loadStorehouse(kelc::file::TCfgFile& saveFile);
    void updateCardCounts();
};

}  // namespace game
