/*
 * Runs a delivery truck as a state machine: it picks an order, drives to the pen, loads boxes and
 * perhaps a boar, picks again, and drives home to unload once no ready order fits. update() does
 * the work of the current state, and a state set in one call is acted on in the next. Models,
 * capacities, speeds and the starting place come from Truck.dat, and the progress from the save
 * file. The actors of all levels share one path object, with level selecting the actor in use.
 * orderIndex is a position in the orders list, or -1 when no order is being served.
 */
#include "game/simulation/Truck.h"

#include <algorithm>
#include <cmath>

#include "engine/CTVActor.h"
#include "engine/CTVScene.h"
#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"
#include "game/common/CropType.h"
#include "game/common/ScriptFolders.h"
#include "game/common/ScriptVectors.h"
#include "game/common/WaypointType.h"
#include "game/simulation/Crop.h"
#include "game/simulation/OrderRecords.h"
#include "game/simulation/Road.h"
#include "game/simulation/SaveFormat.h"
#include "game/simulation/Timers.h"

namespace game {

using kelc::file::SectionCursor;
using kelc::tv3du::TLog;

namespace {

constexpr TV_COLOR kOpaqueWhite = 0xFFFFFFFFu;

// A box can be taken when it holds a product and the pen lets the truck have it.
bool takeBox(CargoPalette& palette)
{
    // Takes the first box that qualifies, so one call removes at most one box; false means that
    // the palette has nothing to give at the moment.
    for (CargoBox& box : palette.boxes) {
        if (!box.empty && box.available) {
            box.clear();
            return true;
        }
    }
    return false;
}

}  // namespace

// --- Loading and saving ------------------------------------------------------------------

bool Truck::load(kelc::file::TCfgFile& saveFile, CTVScene* scene, Road* roadValue, Crop* const* cropsValue)
{
    road = roadValue;
    crops = cropsValue;
    // The script must be read before the save: readSave() clamps the saved level against the
    // levels loaded here and then uses that level's actor without a null check.
    if (!loadScript(scene))
        return false;
    const kelc::file::Section* section = saveFile.findSection("Truck");
    if (section == nullptr) {
        TLog::getInstance()->write("<Truck: load()> Unable to get section from save file");
        return false;
    }
    SectionCursor in(*section);
    readSave(in);
    // These are the states in which the truck stands somewhere along its route. In the others the
    // actor keeps the position it got from loadScript().
    if (state == kTruckDrivingToCrop || state == kTruckLoading || state == kTruckDrivingHome ||
        state == kTruckLoadingBoar)
        currentActor()->SetPathPosition(savedPathPosition);
    return true;
}

bool Truck::loadScript(CTVScene* scene)
{
    const std::string file = std::string(scriptFolders[0]) + "Truck.dat";
    kelc::file::TCfgFile script;
    if (!kelc::file::TCfgFile::loadFile(file, script, false, "")) {
        TLog::getInstance()->write("<Truck: load()> Loading \"%s\" config file FAILED", file.c_str());
        return false;
    }
    const kelc::file::Section* section = script.getSection(0);
    if (section == nullptr)
        return false;
    SectionCursor in(*section);
    const int levels = in.nextCount();
    // Each record is a model name, a capacity and a spare value. The loop also stops when the
    // section runs out, so a count that is too large adds no further records.
    for (int l = 0; l < levels && !in.exhausted(); ++l) {
        const std::string model = in.next();
        TruckUpgrade upgrade;
        upgrade.capacity = in.nextInt();
        upgrade.spare = in.nextInt();
        upgrade.actor = scene->CreateActor();
        if (!upgrade.actor->LoadTVA(model, true, true)) {
            TLog::getInstance()->write("<Truck: load()> Loading \"%s\" model FAILED", model.c_str());
            return false;
        }
        upgrade.actor->SetColor(kOpaqueWhite, false);
        // All levels start hidden; readSave() shows the one the save names, and upgrade() swaps
        // them later.
        upgrade.actor->SetEnabled(false);
        upgrades.push_back(upgrade);
    }
    const int speedCount = in.nextCount();
    for (int s = 0; s < speedCount && !in.exhausted(); ++s)
        speeds.push_back(in.nextFloat());
    // Guarantees at least one usable level, which the clamp in clampSavedValues() needs: with
    // none, its upper bound would be -1, below the lower bound of 0.
    if (levelCount() < 1) {
        TLog::getInstance()->write("<Truck: load()> No level with a model and a speed in \"%s\"", file.c_str());
        return false;
    }
    const Transform placement = nextTransform(in);
    const TV_3DVECTOR& position = placement.position;
    // A provisional path of two nodes, the starting place and a point 5 units further along x. It
    // stays in use when the save lists no nodes.
    path.AddNode(position);
    path.AddNode(position.x + 5.0f, position.y, position.z);
    path.SetClosed(false);
    for (TruckUpgrade& upgrade : upgrades) {
        applyTransform(*upgrade.actor, placement);
        // The same path is given to every actor, so a route laid for one level also serves the
        // next after an upgrade.
        upgrade.actor->SetPath(&path, true);
        upgrade.actor->FollowPath(0.0f, false);
    }
    return true;
}

void Truck::readSave(SectionCursor& in)
{
    // Values are taken by position, without naming a key, so the reads here must follow the exact
    // order in which save() writes its lines. A field added to one must be added at the same place
    // in the other.
    level = in.nextInt();
    const int count = in.nextCount();
    // Where each saved order went, so that the saved order index still names its order.
    std::vector<int> kept;
    for (int i = 0; i < count && !in.exhausted(); ++i) {
        Order order = readOrderRecord(in);
        order.elapsedTime = 0;
        if (!hasValidProductType(order)) {
            TLog::getInstance()->write("<Truck: load()> Order %d dropped: product type %d", order.uid,
                                       order.productType);
            kept.push_back(-1);
            continue;
        }
        kept.push_back(static_cast<int>(orders.size()));
        orders.push_back(order);
    }
    state = in.nextInt();
    const int savedIndex = in.nextInt();
    // Translates the saved index to the filtered list. With three saved orders and the second
    // dropped, kept is 0, -1, 1: saved index 2 becomes 1, while 1 becomes -1, as does an index out
    // of range.
    orderIndex = savedIndex >= 0 && savedIndex < static_cast<int>(kept.size()) ? kept[savedIndex] : -1;
    currentCrop = in.nextInt();
    orderBoxesLoaded = in.nextInt();
    boxesLoaded = in.nextInt();
    boarPayoutPending = in.nextYes();
    boarsLoaded = in.nextInt();
    const int nodes = in.nextCount();
    savedPathPosition = in.nextFloat();
    if (nodes > 0) {
        path.ClearNodes();
        for (int n = 0; n < nodes && !in.exhausted(); ++n)
            path.AddNode(nextVector(in));
    }
    direction = in.nextInt();
    currentStop = in.nextInt();
    destination = in.nextInt();
    loadTimer = in.nextInt();
    unloadTimer = in.nextInt();
    previousLevel = in.nextInt();
    // Has to come before currentActor(), which returns null for a level out of range.
    clampSavedValues();
    currentActor()->SetEnabled(true);
}

// Values that index the level records, the orders, the pens or the road come from the save.
void Truck::clampSavedValues()
{
    level = std::clamp(level, 0, levelCount() - 1);
    if (currentCrop < 0 || currentCrop >= kCropCount)
        currentCrop = -1;
    // Without a road the limit still admits the storehouse waypoint, the value that a bad stop is
    // replaced with below.
    const int waypoints = road != nullptr ? road->getWaypointCount() : kStorehouseWaypoint + 1;
    for (int* stop : {&direction, &currentStop, &destination})
        if (*stop < 0 || *stop >= waypoints)
            *stop = kStorehouseWaypoint;
    // The arrival test compares the parameter's ceiling with the node count: any value up to
    // the count keeps its meaning, NaN would never arrive.
    const float nodes = static_cast<float>(path.GetNodeCount());
    // The finite test comes first because clamp would hand NaN back unchanged. An infinite value
    // also becomes 0.
    savedPathPosition = std::isfinite(savedPathPosition) ? std::clamp(savedPathPosition, 0.0f, nodes) : 0.0f;
}

void Truck::save(std::string& text) const
{
    // The inner parentheses matter: key and the equals sign are both plain character pointers,
    // which cannot be added, so the string value has to join first.
    const auto line = [&text](const char* key, const std::string& value) { text += key + ("=" + value) + "\n"; };
    text += "[Truck]\n";
    line("Upgrade", std::to_string(level));
    line("Orders num", std::to_string(orders.size()));
    for (const Order& order : orders)
        writeOrderRecord(text, order);
    line("State", std::to_string(state));
    line("Riding for order", std::to_string(orderIndex));
    line("Current crop", std::to_string(currentCrop));
    line("Curr boxes loaded", std::to_string(orderBoxesLoaded));
    line("Total boxes loaded", std::to_string(boxesLoaded));
    line("Can take boars", boarPayoutPending ? "yes" : "no");
    line("Boars loaded", std::to_string(boarsLoaded));
    const int nodes = path.GetNodeCount();
    line("Road path nodes", std::to_string(nodes));
    const CTVActor* actor = currentActor();
    // Writes the live position of the actor, not savedPathPosition, which still holds what was
    // last loaded.
    line("Current path node", formatFloat(actor != nullptr ? actor->GetPathPosition() : 0.0f));
    for (int n = 0; n < nodes; ++n) {
        const TV_3DVECTOR node = path.GetNode(n);
        line("Node pos x", formatFloat(node.x));
        line("Node pos y", formatFloat(node.y));
        line("Node pos z", formatFloat(node.z));
    }
    line("Direction", std::to_string(direction));
    line("Current stop", std::to_string(currentStop));
    line("Destination stop", std::to_string(destination));
    line("Loading time elapsed", std::to_string(loadTimer));
    line("Unloading time elapsed", std::to_string(unloadTimer));
    line("Prev upgrade", std::to_string(previousLevel));
    text += "\n";
}

// --- Access ------------------------------------------------------------------------------

int Truck::levelCount() const
{
    // A level counts when it has both a model and a speed: four models with three speeds give
    // three levels. An index below this count is therefore valid in both lists.
    return static_cast<int>(std::min(upgrades.size(), speeds.size()));
}

CTVActor* Truck::currentActor() const
{
    if (level < 0 || level >= levelCount())
        return nullptr;
    return upgrades[static_cast<size_t>(level)].actor;
}

int Truck::getCapacity() const
{
    return level >= 0 && level < levelCount() ? upgrades[static_cast<size_t>(level)].capacity : 0;
}

Crop* Truck::cropAt(int index) const
{
    // Covers the -1 that stands for no pen, so callers can pass an index unchecked and test the
    // result for null.
    if (crops == nullptr || index < 0 || index >= kCropCount)
        return nullptr;
    return crops[index];
}

// --- Driving -----------------------------------------------------------------------------

void Truck::takePathTo(int arrivalDirection, int stop, int target)
{
    if (road == nullptr || !road->findRoute(arrivalDirection, stop, target, direction, path))
        TLog::getInstance()->write("<Truck: takePathTo> FAILED! dir_ %d, curr_ %d, where_ %d, mDirection %d",
                                   arrivalDirection, stop, target, direction);
    // Set for any target, the storehouse included. choose() replaces it with kTruckDrivingHome
    // after this call when the truck is going home, so that assignment must stay after the call.
    state = kTruckDrivingToCrop;
    path.SetClosed(false);
    CTVActor* actor = currentActor();
    if (actor == nullptr)
        return;
    actor->FollowPath(speeds[static_cast<size_t>(level)], true);
    actor->PlayAnimation(animationSpeed);
}

bool Truck::restoreSavedPathPosition()
{
    CTVActor* actor = currentActor();
    if (actor == nullptr)
        return false;
    // A position counts as past the end when its ceiling exceeds the node count. With 4 nodes, 4.0
    // is kept, while 4.2 rounds up to 5 and is replaced by the saved position.
    if (std::ceil(actor->GetPathPosition()) <= static_cast<float>(path.GetNodeCount()))
        return false;
    actor->SetPathPosition(savedPathPosition);
    return true;
}

bool Truck::arrived()
{
    // Runs first so that the test below judges a position within the path.
    restoreSavedPathPosition();
    const CTVActor* actor = currentActor();
    // With 4 nodes the truck has arrived once its position passes 3: 3.0 gives 3, still driving,
    // and 3.1 gives 4. A missing actor counts as arrived, so the state machine does not wait for
    // it.
    return actor == nullptr || static_cast<float>(path.GetNodeCount()) <= std::ceil(actor->GetPathPosition());
}

void Truck::stopActor()
{
    CTVActor* actor = currentActor();
    if (actor == nullptr)
        return;
    actor->FollowPath(0.0f, false);
    actor->StopAnimation();
}

// --- State machine -----------------------------------------------------------------------

void Truck::update(int ms)
{
    switch (state) {
    case kTruckChoosing:
        choose();
        break;
    case kTruckDrivingToCrop:
        if (arrived())
            arriveAtCrop();
        break;
    case kTruckLoading:
        loadStep(ms);
        break;
    case kTruckDrivingHome:
        if (arrived())
            arriveHome();
        break;
    case kTruckUnloading:
        unload(ms);
        break;
    case kTruckLoadingBoar:
        loadBoar(ms);
        break;
    default:
        break;
    }
}

void Truck::choose()
{
    // Boars and boxes share the capacity. With a capacity of 10, 2 boars and 5 boxes, the room is
    // 3: an order for 4 is passed over and a later one for 3 is taken. Among those that fit, list
    // order decides.
    const int room = getCapacity() - boarsLoaded - boxesLoaded;
    for (size_t i = 0; i < orders.size(); ++i) {
        const Order& order = orders[i];
        if (order.state != kOrderReady || order.productsToCollect > room)
            continue;
        orderIndex = static_cast<int>(i);
        const int stop = cropOf(order.productType);
        // Already at the right pen, so loading starts without a drive. arriveAtCrop() is bypassed
        // here, and loadStep() marks the order as picked up when it finishes.
        if (currentStop == stop) {
            state = kTruckLoading;
            return;
        }
        destination = stop;
        takePathTo(direction, currentStop, stop);
        return;
    }
    // Nothing suitable and already at the storehouse, or at no stop: the truck stays in this state
    // and looks again at the next update.
    if (currentStop == kStorehouseWaypoint || currentStop == -1)
        return;
    destination = kStorehouseWaypoint;
    takePathTo(direction, currentStop, kStorehouseWaypoint);
    state = kTruckDrivingHome;
}

void Truck::arriveAtCrop()
{
    // Tested before the index because removeOrder() sets orderIndex to -1 together with this flag.
    // In the other order, a withdrawn order would take the branch that returns before stopActor().
    if (cancelled) {
        cancelled = false;
        state = kTruckChoosing;
    } else if (orderIndex == -1) {
        currentStop = destination;
        state = kTruckChoosing;
        return;
    } else {
        state = kTruckLoading;
        orders[static_cast<size_t>(orderIndex)].state = kOrderPickedUp;
    }
    currentStop = destination;
    stopActor();
}

void Truck::loadStep(int ms)
{
    Crop* crop = orderIndex >= 0 && orderIndex < static_cast<int>(orders.size())
                     ? cropAt(cropOf(orders[static_cast<size_t>(orderIndex)].productType))
                     : nullptr;
    if (crop == nullptr) {
        // The order was withdrawn: boxes counted for it must not count for the next one.
        loadTimer = 0;
        orderBoxesLoaded = 0;
        state = kTruckChoosing;
        return;
    }
    // Time is gathered until a full step of kLoadStepMs has passed. If the magazine lacks boxes,
    // the state stays the same and the next step tries again.
    addMs(loadTimer, ms);
    if (loadTimer < kLoadStepMs)
        return;
    loadTimer = 0;
    Order& order = orders[static_cast<size_t>(orderIndex)];
    // unload() recognises the orders to deliver by this equality. It is set from the first step
    // on, but the truck stays in the loading state until all boxes are aboard or the order is
    // withdrawn.
    order.productsCollected = order.productsToCollect;
    Magazine& magazine = crop->getMagazine();
    // The count is checked before each box, so going through several palettes in one step cannot
    // exceed the order's quantity.
    const auto take = [this, &order](CargoPalette& palette) {
        if (orderBoxesLoaded < order.productsToCollect && takeBox(palette)) {
            ++boxesLoaded;
            ++orderBoxesLoaded;
        }
    };
    // A processed product gives at most one box per step, others at most one from each palette, so
    // an order spread over several palettes loads faster.
    if (isProcessed(order.productType)) {
        take(magazine.processedPalette);
    } else {
        for (CargoPalette& palette : magazine.palettes)
            take(palette);
    }
    // A saved count may stand above the order's quantity.
    if (orderBoxesLoaded < order.productsToCollect)
        return;
    order.state = kOrderPickedUp;
    // Kept for loadBoar(), which finds the pen through it.
    currentCrop = cropOf(order.productType);
    orderBoxesLoaded = 0;
    const bool boarWaiting = crop->getBoar().waitingForTruck;
    // A boar is taken when more than one place is left beside the boxes: with a capacity of 10, 8
    // boxes allow it and 9 do not.
    state = boarWaiting && boxesLoaded < getCapacity() - 1 ? kTruckLoadingBoar : kTruckChoosing;
}

void Truck::arriveHome()
{
    currentStop = destination;
    direction = destination;
    state = kTruckUnloading;
    stopActor();
    // The path is about to shrink to two nodes, and an old position such as 5.5 would lie beyond
    // them.
    if (CTVActor* actor = currentActor())
        actor->SetPathPosition(0.0f);
    // Must be read before the nodes are cleared, as it becomes the start of the new short path. If
    // the storehouse waypoint cannot be had, both nodes are this same point.
    const TV_3DVECTOR last = path.GetNode(path.GetNodeCount() - 1);
    path.ClearNodes();
    path.AddNode(last);
    const Waypoint* storehouse = road != nullptr ? road->getWaypoint(kStorehouseWaypoint) : nullptr;
    path.AddNode(storehouse != nullptr ? storehouse->position : last);
}

// 2 ms per item on board.
void Truck::unload(int ms)
{
    addMs(unloadTimer, ms);
    // The sum is made in 64 bits so that large counts cannot overflow. With 3 boars and 7 boxes
    // the wait is 20 ms; an empty truck passes at once.
    if (static_cast<long long>(unloadTimer) < 2LL * (static_cast<long long>(boarsLoaded) + boxesLoaded))
        return;
    unloadTimer = 0;
    orderIndex = -1;
    for (Order& order : orders) {
        if (order.productsCollected != order.productsToCollect)
            continue;
        // Delivered orders stay in the list with this state; choose() skips them because they are
        // no longer ready.
        order.state = kOrderDelivered;
        direction = kStorehouseWaypoint;
    }
    state = kTruckChoosing;
    // boarsLoaded keeps its count here, and choose() goes on subtracting it from the room until it
    // is cleared.
    boxesLoaded = 0;
    boarPayoutPending = true;
}

void Truck::loadBoar(int ms)
{
    addMs(loadTimer, ms);
    if (loadTimer < kLoadStepMs)
        return;
    loadTimer = 0;
    // The count and the pen change together. With no valid pen neither changes, and the truck
    // still returns to choosing.
    if (Crop* crop = cropAt(currentCrop)) {
        ++boarsLoaded;
        crop->removeBoar();
    }
    state = kTruckChoosing;
}

// --- Orders and levels -------------------------------------------------------------------

void Truck::removeOrder(const Order& order)
{
    // Erasing shifts the later orders, so the order being served is remembered by uid and looked
    // up again afterwards. With uids 7, 8, 9 and index 2, removing 7 leaves 8, 9, and uid 9 is
    // found at index 1. If the uid to remove is not in the list, the index ends up unchanged.
    const bool hadOrder = orderIndex >= 0 && orderIndex < static_cast<int>(orders.size());
    bool remembered = hadOrder;
    const int rememberedUid = hadOrder ? orders[static_cast<size_t>(orderIndex)].uid : -1;
    const auto copy = std::find_if(orders.begin(), orders.end(), [&](const Order& o) { return o.uid == order.uid; });
    if (copy != orders.end()) {
        if (copy - orders.begin() == orderIndex) {
            remembered = false;
            // Raised during the drive to a pen, where arriveAtCrop() uses it up. While loading it
            // is not needed, since loadStep() gives up as soon as the index is -1.
            if (state == kTruckDrivingToCrop)
                cancelled = true;
        }
        orders.erase(copy);
    }
    orderIndex = -1;
    if (!remembered)
        return;
    const auto kept = std::find_if(orders.begin(), orders.end(), [&](const Order& o) { return o.uid == rememberedUid; });
    if (kept != orders.end())
        orderIndex = static_cast<int>(kept - orders.begin());
}

void Truck::upgrade()
{
    CTVActor* actor = currentActor();
    if (actor == nullptr)
        return;
    // The pose is read before the level changes, so the new model appears exactly where the old
    // one stood. At the top level it is simply written back to the same actor.
    const TV_3DVECTOR position = actor->GetPosition();
    const TV_3DVECTOR rotation = actor->GetRotation();
    const TV_3DVECTOR scale = actor->GetScale();
    if (level < levelCount() - 1) {
        actor->SetEnabled(false);
        ++level;
        actor = currentActor();
        actor->SetEnabled(true);
        actor->SetPath(&path, true);
    }
    actor->SetPosition(position);
    actor->SetRotation(rotation);
    actor->SetScale(scale);
}

void Truck::reset()
{
    orders.clear();
    orderIndex = -1;
    currentCrop = -1;
    boxesLoaded = 0;
    boarsLoaded = 0;
    boarPayoutPending = true;
    // state and path are left alone here: the flag makes a drive to a pen end in choosing on
    // arrival, and a loading step ends by itself because no order is indexed.
    cancelled = true;
}

}  // namespace game
