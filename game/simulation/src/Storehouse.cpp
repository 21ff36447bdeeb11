/*
 * Keeps the orders that wait for goods and passes them to a truck once enough boxes are ready.
 * Loading sets up the building from its script, then restores the orders and the truck from the
 * save. On each update a waiting order is checked against the crop magazines, handed over as a
 * copy when it can be filled, and later overwritten with the truck's version of it. The uid ties
 * the copies together, so removal has to reach both lists.
 */
#include "game/simulation/Storehouse.h"

#include <algorithm>

#include "engine/CTVMesh.h"
#include "engine/CTVNode.h"
#include "engine/CTVScene.h"
#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"
#include "game/common/ScriptFolders.h"
#include "game/common/ScriptVectors.h"
#include "game/simulation/Crop.h"
#include "game/simulation/OrderRecords.h"
#include "game/simulation/Truck.h"

namespace game {

using kelc::file::SectionCursor;
using kelc::tv3du::TLog;

namespace {

// A box counts when it is both filled and available; a filled box that is not yet available is
// left out.
int countReady(const CargoPalette& palette)
{
    return static_cast<int>(std::count_if(std::begin(palette.boxes), std::end(palette.boxes),
                                          [](const CargoBox& box) { return !box.empty && box.available; }));
}

}  // namespace

bool Storehouse::load(kelc::file::TCfgFile& saveFile, Road* road, Crop* const* cropsValue)
{
    crops = cropsValue;
    if (!loadScript())
        return false;
    const kelc::file::Section* section = saveFile.findSection("Storehouse");
    if (section == nullptr) {
        TLog::getInstance()->write("<Storehouse: load()> Unable to get section from save file");
        return false;
    }
    SectionCursor in(*section);
    const int count = in.nextCount();
    // A count larger than the records that follow ends the loop early instead of reading on past
    // the section.
    for (int i = 0; i < count && !in.exhausted(); ++i) {
        const Order order = readOrderRecord(in);
        // The product type later selects an entry in crops, so a bad one must not enter the list.
        // The record is already consumed here, which keeps the next one aligned.
        if (!hasValidProductType(order)) {
            TLog::getInstance()->write("<Storehouse: load()> Order %d dropped: product type %d", order.uid,
                                       order.productType);
            continue;
        }
        orders.push_back(order);
    }
    // An existing truck is kept as it is, and its saved data is not read again.
    if (truck != nullptr)
        return true;
    truck = new Truck();
    if (!truck->load(saveFile, scene, road, crops)) {
        TLog::getInstance()->write("<Farm: load()> Loading truck data FAILED");
        return false;
    }
    return true;
}

bool Storehouse::loadScript()
{
    node = scene->CreateNode();
    mesh = scene->CreateMesh();
    // The mesh hangs on the node, so the transform applied to the node below also places the
    // model.
    mesh->AttachTo(TV_PARENT_NODE, node->GetIndex(), -1, true, false);
    const std::string file = std::string(scriptFolders[0]) + "Storehouse.dat";
    kelc::file::TCfgFile script;
    if (!kelc::file::TCfgFile::loadFile(file, script, false, "")) {
        TLog::getInstance()->write("<Storehouse: load()> Loading config file \"%s\" FAILED", file.c_str());
        return false;
    }
    const kelc::file::Section* section = script.getSection(0);
    if (section == nullptr) {
        TLog::getInstance()->write("<Storehouse: load()> Unable to get main section in \"%s\" file", file.c_str());
        return false;
    }
    SectionCursor in(*section);
    const std::string model = in.next();
    if (!mesh->LoadTVM(model, true, true)) {
        TLog::getInstance()->write("<Storehouse: load()> Loading model \"%s\" FAILED", model.c_str());
        return false;
    }
    applyTransform(*node, nextTransform(in));
    return true;
}

void Storehouse::save(std::string& text) const
{
    text += "[Storehouse]\nOrders num=" + std::to_string(orders.size()) + "\n";
    for (const Order& order : orders)
        writeOrderRecord(text, order);
    text += "\n";
    if (truck != nullptr)
        truck->save(text);
}

// Processed goods come from one palette, while raw goods are summed over the magazine's palettes:
// 4 ready boxes on one and 1 on another give 5, so an order for 6 keeps waiting.
int Storehouse::countReadyBoxes(const Order& order) const
{
    if (crops == nullptr || !hasValidProductType(order) || crops[cropOf(order.productType)] == nullptr)
        return 0;
    Magazine& magazine = crops[cropOf(order.productType)]->getMagazine();
    if (isProcessed(order.productType))
        return countReady(magazine.processedPalette);
    int count = 0;
    for (const CargoPalette& palette : magazine.palettes)
        count += countReady(palette);
    return count;
}

void Storehouse::update(int ms)
{
    for (Order& order : orders) {
        if (order.state != kOrderWaiting || countReadyBoxes(order) < order.productsToCollect)
            continue;
        order.state = kOrderReady;
        if (truck != nullptr)
            truck->orders.push_back(order);
    }
    if (truck == nullptr)
        return;
    truck->update(ms);
    // The truck works on its own copies, so its progress is written back by uid. The town reads
    // pickup and delivery from these orders.
    for (const Order& copy : truck->orders)
        for (Order& order : orders)
            if (order.uid == copy.uid)
                order = copy;
}

void Storehouse::removeOrder(int uid)
{
    const auto order = std::find_if(orders.begin(), orders.end(), [uid](const Order& o) { return o.uid == uid; });
    if (order == orders.end())
        return;
    // The truck is told first, because the erase below invalidates the iterator passed to it.
    if (truck != nullptr)
        truck->removeOrder(*order);
    orders.erase(order);
}

}  // namespace game
