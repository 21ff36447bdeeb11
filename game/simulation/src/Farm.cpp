/*
 * Owns the crops, the road, the storehouse and its truck, and runs them through loading, saving,
 * per-frame updates, pausing and teardown. load builds in the order crops, road, storehouse,
 * because the storehouse is given the other two; unload takes them down the opposite way and nulls
 * the pointers. Crop pointers and the storehouse may be null, so they are tested before use.
 * update advances the crops before the storehouse and then refreshes the order cards from the
 * pens' palettes.
 */
#include "game/simulation/Farm.h"

#include <algorithm>

#include "engine/CTVActor.h"
#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"
#include "game/common/OrderCards.h"
#include "game/simulation/Crop.h"
#include "game/simulation/Road.h"
#include "game/simulation/Storehouse.h"
#include "game/simulation/Truck.h"

namespace game {

using kelc::tv3du::TLog;

namespace {

int filledBoxes(const CargoPalette& palette)
{
    return static_cast<int>(
        std::count_if(std::begin(palette.boxes), std::end(palette.boxes), [](const CargoBox& b) { return !b.empty; }));
}

// Products of the order lying in the pen's boxes, at most the number to collect.
int readyCount(Crop* crop, const Order& order)
{
    // A finished order keeps its full count whatever the boxes hold. Otherwise the ready boxes are
    // capped: 5 filled boxes for an order of 3 give 3, and a missing crop gives 0.
    if (order.productsCollected == order.productsToCollect)
        return order.productsCollected;
    int count = 0;
    if (crop != nullptr) {
        Magazine& magazine = crop->getMagazine();
        if (isProcessed(order.productType)) {
            count = filledBoxes(magazine.processedPalette);
        } else {
            for (const CargoPalette& palette : magazine.palettes)
                count += filledBoxes(palette);
        }
    }
    return std::min(count, order.productsToCollect);
}

}  // namespace

// Builds only what is still null, so a repeated call rereads the cash and keeps the existing
// crops, road and storehouse. On failure the objects made so far stay in place until unload.
bool Farm::load(kelc::file::TCfgFile& saveFile, EffectPlayer* soundPlayer)
{
    const kelc::file::Section* section = saveFile.findSection("Farm");
    if (section == nullptr) {
        TLog::getInstance()->write("<Farm: load()> Unable to find \"Farm\" section");
        return false;
    }
    kelc::file::SectionCursor in(*section);
    cash = in.nextInt();
    if (!loadCrops(saveFile, soundPlayer))
        return false;
    if (road == nullptr) {
        road = new Road();
        if (!road->load()) {
            TLog::getInstance()->write("<Farm: load()> Loading road data FAILED");
            return false;
        }
    }
    return storehouse != nullptr || loadStorehouse(saveFile);
}

bool Farm::loadCrops(kelc::file::TCfgFile& saveFile, EffectPlayer* soundPlayer)
{
    for (int c = 0; c < kCropCount; ++c) {
        if (crops[c] != nullptr)
            continue;
        if (cropKinds[c] == kAnimalKind)
            crops[c] = new AnimalCrop(c, kAnimalKind, scene);
        else
            crops[c] = new PlantCrop(c, kPlantKind, scene);
        TLog::getInstance()->write("<Farm: load()> Creating player's crop \"%s\" SUCCESSFUL", cropNames[c]);
        if (!crops[c]->load(saveFile, soundPlayer)) {
            TLog::getInstance()->write("<Farm: load()> Loading player's crop \"%s\" FAILED", cropNames[c]);
            return false;
        }
        TLog::getInstance()->write("<Farm: load()> Loading player's crop \"%s\" SUCCESSFUL", cropNames[c]);
    }
    return true;
}

bool Farm::loadStorehouse(kelc::file::TCfgFile& saveFile)
{
    storehouse = new Storehouse(scene);
    TLog::getInstance()->write("<CFarm: load()> Creating player's storehouse SUCCESSFUL");
    if (!storehouse->load(saveFile, road, crops)) {
        TLog::getInstance()->write("<CFarm: load()> Loading storehouse data FAILED");
        return false;
    }
    TLog::getInstance()->write("<CFarm: load()> Loading storehouse data SUCCESSFUL");
    return true;
}

void Farm::save(std::string& out) const
{
    // Assigns to out, so earlier text in it is dropped and the crops and storehouse have to come
    // after. Cash must stay the first value of the section, as load takes it with the first
    // nextInt. A cash of 250 gives [Farm], Cash=250 and a blank line.
    out = "[Farm]\nCash=" + std::to_string(cash) + "\n\n";
    for (const Crop* crop : crops) {
        if (crop == nullptr)
            continue;
        std::string section;
        crop->save(section);
        out += section + "\n";
    }
    if (storehouse != nullptr)
        storehouse->save(out);
}

void Farm::unload()
{
    // The truck is reached through the storehouse, so it has to go first. Nulling its pointer
    // means the storehouse is never destroyed while holding a dead truck.
    if (storehouse != nullptr) {
        delete storehouse->truck;
        storehouse->truck = nullptr;
        delete storehouse;
        storehouse = nullptr;
    }
    delete road;
    road = nullptr;
    for (Crop*& crop : crops) {
        if (crop == nullptr)
            continue;
        crop->unload();
        delete crop;
        crop = nullptr;
    }
}

Crop* Farm::getCrop(CropType type) const
{
    return type >= 0 && type < kCropCount ? crops[type] : nullptr;
}

void Farm::update(float seconds, int milliseconds)
{
    for (int i = 0; i < kCropCount; ++i) {
        Crop* crop = crops[i];
        if (crop == nullptr || !crop->isAvailable())
            continue;
        // A paused farm skips the simulation step but still refreshes the thirst indicators and
        // boar flags below.
        if (!paused)
            crop->update(seconds, milliseconds);
        if (interface == nullptr)
            continue;
        interface->setCropIndicator(i, crop->getThirstyValue());
        const Boar& boar = crop->getBoar();
        interface->setBoarFlag(i, boar.attacking || boar.eating);
    }
    if (paused || storehouse == nullptr)
        return;
    storehouse->update(milliseconds);
    // Runs after the crops and the storehouse have moved on, so the cards show this frame's boxes.
    // The callee relies on the null test of storehouse above.
    updateCardCounts();
}

void Farm::updateCardCounts()
{
    if (interface == nullptr)
        return;
    for (const Order& order : storehouse->orders) {
        const int card = interface->findOrderCard(order.uid);
        if (card == -1)
            continue;
        interface->setCardProductsCollected(card, readyCount(getCrop(cropOf(order.productType)), order));
    }
}

void Farm::pause()
{
    paused = true;
    if (Truck* truck = storehouse != nullptr ? storehouse->truck : nullptr) {
        truck->previousLevel = truck->level;
        if (CTVActor* actor = truck->currentActor()) {
            actor->PauseAnimation();
            actor->FollowPath(0.0f, false);
        }
    }
    for (Crop* crop : crops)
        if (crop != nullptr)
            crop->pause();
}

void Farm::resume()
{
    paused = false;
    Truck* truck = storehouse != nullptr ? storehouse->truck : nullptr;
    // In other states the truck stays as pause left it. The path speed is looked up again from the
    // level, since pause set it to zero.
    if (truck != nullptr && (truck->state == kTruckDrivingToCrop || truck->state == kTruckDrivingHome ||
                             truck->state == kTruckStanding)) {
        if (CTVActor* actor = truck->currentActor()) {
            actor->PlayAnimation(truck->animationSpeed);
            actor->FollowPath(truck->speeds[static_cast<size_t>(truck->level)], true);
        }
    }
    for (Crop* crop : crops)
        if (crop != nullptr)
            crop->resume();
}

void Farm::selectCrop(int index)
{
    selectedCrop = index;
    // An index that matches no crop, such as -1, deselects them all.
    for (int i = 0; i < kCropCount; ++i)
        if (crops[i] != nullptr)
            crops[i]->setSelected(i == index);
}

void Farm::clearOrders()
{
    if (storehouse == nullptr)
        return;
    if (storehouse->truck != nullptr)
        storehouse->truck->reset();
    storehouse->orders.clear();
}

}  // namespace game
