/*
 * Generates product orders at intervals, runs their time, pays for delivered ones and drops those
 * that expire. Each new order is also copied to the storehouse and shown as a card, with the uid
 * linking all three. In a frame, generation comes first, then the states reported by the
 * storehouse are taken over, and last the orders not yet picked up are aged. The product groups,
 * one for each available crop, decide what can be ordered and how many cards may be open, so
 * nothing is generated until they are built.
 */
#include "game/simulation/Town.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "framework/ScrambleKey.h"
#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"
#include "game/common/OrderCards.h"
#include "game/simulation/Crop.h"
#include "game/simulation/Money.h"
#include "game/simulation/OrderRecords.h"
#include "game/simulation/RangeDraw.h"
#include "game/simulation/Storehouse.h"
#include "game/simulation/Timers.h"

namespace game {

using kelc::file::SectionCursor;
using kelc::tv3du::TLog;

namespace {

constexpr const char* kTownScript = "Data\\Scripts\\Town.dat";

// Counts filled boxes whether or not they are available, unlike the storehouse's count of ready
// ones.
int filledBoxes(const CargoPalette& palette)
{
    return static_cast<int>(
        std::count_if(std::begin(palette.boxes), std::end(palette.boxes), [](const CargoBox& b) { return !b.empty; }));
}

// Room for an order: four boxes per available raw palette, or the processed palette's four.
int orderRoom(Magazine& magazine, ProductType type)
{
    if (isProcessed(type))
        return magazine.processedPalette.available ? 4 : 0;
    int room = 0;
    for (const CargoPalette& palette : magazine.palettes)
        room += palette.available ? 4 : 0;
    return room;
}

}  // namespace

float orderTimePercent(const Order& order)
{
    // Elapsed time is in milliseconds and availability in seconds, hence the factor of 1000 below:
    // 15000 elapsed of 60 gives 25 percent. A non-positive availability reports 100 and avoids
    // dividing by zero. The result is not capped at 100.
    if (order.availabilityTime <= 0)
        return 100.0f;
    return static_cast<float>(static_cast<double>(order.elapsedTime) /
                              (static_cast<double>(order.availabilityTime) * 1000.0) * 100.0);
}

// --- Loading and saving ------------------------------------------------------------------

bool Town::load(kelc::file::TCfgFile& saveFile, Storehouse* storehouseValue)
{
    storehouse = storehouseValue;
    // The script must come before the save, because the saved level is clamped against the goals
    // it supplies.
    if (!loadScript())
        return false;
    const kelc::file::Section* section = saveFile.findSection("Town");
    if (section == nullptr) {
        TLog::getInstance()->write("<Town: load()> Unable to get Town section");
        return false;
    }
    SectionCursor in(*section);
    readSave(in);
    return true;
}

bool Town::loadScript()
{
    kelc::file::TCfgFile script;
    const kelc::file::Section* section = nullptr;
    // A failed load and a script without a section both leave the pointer null, so one check below
    // covers them.
    if (kelc::file::TCfgFile::loadFile(kTownScript, script, false, kelc::file::scrambleKey()))
        section = script.getSection(0);
    if (section == nullptr) {
        TLog::getInstance()->write("<Town: load()> Loading \"%s\" data file FAILED", kTownScript);
        return false;
    }
    TLog::getInstance()->write("<Town: load()> Loading \"%s\" data file SUCCESSFUL", kTownScript);
    SectionCursor in(*section);
    const int levels = in.nextCount();
    for (int l = 0; l < levels && !in.exhausted(); ++l)
        goals.push_back(in.nextInt());
    // At least one goal is required: with none, the clamp in readSave would get an upper bound of
    // -1, below its lower bound, which is undefined for std::clamp.
    if (goals.empty()) {
        TLog::getInstance()->write("<Town: load()> No money goal in \"%s\"", kTownScript);
        return false;
    }
    orderInterval = in.nextInt();
    availabilityMin = in.nextInt();
    availabilityMax = in.nextInt();
    minimumQuantity = in.nextInt();
    spareValue = in.nextInt();
    for (int& price : unitPrices)
        price = in.nextInt();
    boarBounty = in.nextInt();
    return true;
}

// Values are read by position, in the order save writes them, so both must change together. With 5
// goals, a saved level of 9 becomes 4.
void Town::readSave(SectionCursor& in)
{
    // The level indexes the goals every frame.
    level = std::clamp(in.nextInt(), 0, static_cast<int>(goals.size()) - 1);
    generateTimer = in.nextInt();
    toPay = in.nextInt();
    ordersCompleted = in.nextInt();
    ordersFailed = in.nextInt();
    const int count = in.nextCount();
    for (int i = 0; i < count && !in.exhausted(); ++i) {
        const Order order = readOrderRecord(in, kTownOrderRecord);
        // Rejecting the type here keeps it from being used as an index into the unit prices.
        if (!hasValidProductType(order)) {
            TLog::getInstance()->write("<Town: load()> Order %d dropped: product type %d", order.uid, order.productType);
            continue;
        }
        orders.push_back(order);
        if (playerInterface != nullptr)
            playerInterface->addOrderCard(order);
    }
}

// Assigns the text where Storehouse::save appends to it, so it has to run before savers that
// append or their output is lost.
void Town::save(std::string& text) const
{
    text = "[Town]\nPlayer goal=" + std::to_string(level) + "\nOrder generate time elapsed=" +
           std::to_string(generateTimer) + "\nTo pay=" + std::to_string(toPay) + "\nOrders completed=" +
           std::to_string(ordersCompleted) + "\nOrders failed=" + std::to_string(ordersFailed) + "\n\nOrders num=" +
           std::to_string(orders.size()) + "\n";
    for (const Order& order : orders)
        writeOrderRecord(text, order, kTownOrderRecord);
}

// --- Groups and lookups ------------------------------------------------------------------

void Town::rebuildProductGroups()
{
    productGroups.clear();
    if (crops == nullptr)
        return;
    for (int c = 0; c < kCropCount; ++c) {
        const Crop* crop = crops[c];
        if (crop == nullptr || !crop->isAvailable())
            continue;
        // A group holds the raw product, plus the processed one if the crop has its machine.
        // Orders are limited per group, so the two products share one slot.
        std::vector<ProductType> group{rawProductOf(c)};
        if (crop->hasProcessingMachine())
            group.push_back(processedProductOf(c));
        productGroups.push_back(group);
    }
}

int Town::findOrder(int uid) const
{
    const auto it = std::find_if(orders.begin(), orders.end(), [uid](const Order& o) { return o.uid == uid; });
    return it == orders.end() ? -1 : static_cast<int>(it - orders.begin());
}

// Returns the lowest number not used by a town order: with 0, 1 and 3 taken it gives 2. Numbers
// are reused, so a finished order must also leave the storehouse, or a stale copy could match a
// new one.
int Town::nextUID() const
{
    for (int uid = 0;; ++uid)
        if (findOrder(uid) < 0)
            return uid;
}

// Clamps again so that a level past the end still yields the last goal; without goals the result
// is 0.
int Town::getGoal() const
{
    if (goals.empty())
        return 0;
    return goals[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(goals.size()) - 1))];
}

void Town::clearOrders()
{
    generateTimer = 0;
    orders.clear();
}

void Town::removeTownOrder(int uid)
{
    const int index = findOrder(uid);
    if (index >= 0)
        orders.erase(orders.begin() + index);
}

// --- Frame -------------------------------------------------------------------------------

void Town::update(int ms)
{
    // The timer restarts even when no order could be placed, so the next attempt waits a full
    // interval.
    if (!reached(generateTimer, orderInterval)) {
        addMs(generateTimer, ms);
    } else {
        generateOrder();
        generateTimer = 0;
    }
    progressPickedUp(ms);
    advanceWaiting(ms);
}

// The percentage comes from the order, while the card's own elapsed time grows by ms. Picked-up
// orders no longer age, so their percentage stands still.
void Town::writeCardTime(const Order& order, int ms)
{
    if (playerInterface == nullptr)
        return;
    const int card = playerInterface->findOrderCard(order.uid);
    if (card == -1)
        return;
    playerInterface->setCardTimePercent(card, orderTimePercent(order));
    playerInterface->addCardElapsedTime(card, ms);
}

// Picked-up and delivered orders, as the storehouse's copies report them; delivered ones are paid.
void Town::progressPickedUp(int ms)
{
    if (storehouse == nullptr)
        return;
    size_t i = 0;
    while (i < storehouse->orders.size()) {
        // Taken by value, because removeOrder below erases the element and the uid is still needed
        // afterwards.
        const Order source = storehouse->orders[i];
        // The comparison relies on the states being numbered in order of progress. Orders before
        // pickup, or unknown to the town, are passed over.
        const int index = source.state >= kOrderPickedUp ? findOrder(source.uid) : -1;
        if (index < 0) {
            ++i;
            continue;
        }
        Order& order = orders[static_cast<size_t>(index)];
        order.state = source.state;
        order.productsCollected = source.productsCollected;
        writeCardTime(order, ms);
        if (source.state != kOrderDelivered) {
            ++i;
            continue;
        }
        // Payment follows the boxes collected, not those requested: 5 collected at a unit price of
        // 12 pay 60. The product is formed in long long before it is saturated.
        const long long price = hasValidProductType(order) ? unitPrices[order.productType] : 0;
        const int money = saturatedMoney(price * order.productsCollected);
        toPay = addMoney(toPay, money);
        storehouse->removeOrder(source.uid);
        if (playerInterface != nullptr)
            playerInterface->completeOrderCard(source.uid, money);
        // This erases the element that order refers to, so the reference must not be used after
        // it. The index i stays put, since the next storehouse order has moved into its place.
        removeTownOrder(source.uid);
        ++ordersCompleted;
        generateTimer = 0;
    }
}

// Orders still waiting for goods run their time, and expire unpaid when it is up.
void Town::advanceWaiting(int ms)
{
    size_t i = 0;
    while (i < orders.size()) {
        Order& order = orders[i];
        // Ready orders still run their time; only pickup stops it.
        if (order.state >= kOrderPickedUp) {
            ++i;
            continue;
        }
        if (!reached(order.elapsedTime, order.availabilityTime)) {
            addMs(order.elapsedTime, ms);
            writeCardTime(order, ms);
            ++i;
            continue;
        }
        const int uid = order.uid;
        // This also withdraws the truck's copy, so an expired order is not carried on.
        if (storehouse != nullptr)
            storehouse->removeOrder(uid);
        if (playerInterface != nullptr)
            playerInterface->completeOrderCard(uid, 0);
        orders.erase(orders.begin() + static_cast<long>(i));
        ++ordersFailed;
        generateTimer = 0;
    }
}

// --- Placing orders ----------------------------------------------------------------------

bool Town::generateOrder()
{
    // There can be at most as many open cards as product groups; without an interface the card
    // count is taken as 0.
    const int cards = playerInterface != nullptr ? playerInterface->visibleCardCount() : 0;
    if (cards >= static_cast<int>(productGroups.size()))
        return false;
    // Groups are tried in crop order, and one that cannot be served, such as a crop without
    // seedlings, gives way to the next.
    for (const std::vector<ProductType>& group : productGroups)
        if (!groupHasOrder(group) && placeOrderFor(group))
            return true;
    return false;
}

bool Town::groupHasOrder(const std::vector<ProductType>& group) const
{
    return std::any_of(orders.begin(), orders.end(), [&group](const Order& o) {
        return std::find(group.begin(), group.end(), o.productType) != group.end();
    });
}

bool Town::placeOrderFor(const std::vector<ProductType>& group)
{
    if (group.empty() || crops == nullptr)
        return false;
    const ProductType type = group[static_cast<size_t>(std::rand()) % group.size()];
    Crop* crop = crops[cropOf(type)];
    if (crop == nullptr || !crop->hasSeedlings())
        return false;
    const int availability = drawRange(availabilityMin, availabilityMax);
    Magazine& magazine = crop->getMagazine();
    const int room = orderRoom(magazine, type);
    if (room <= 0)
        return false;
    const long long m = minimumQuantity;
    // Working in tenths gives each whole quantity from the minimum to the room ten draws. With a
    // minimum of 2 and room for 12, the divisor is 110, draws run from 0 to 109 and quantities
    // from 2 to 12.
    const long long divisor = 10 * (room - m) + 10;
    // The divisor is zero when the minimum is one above the room, and the remainder by zero is
    // undefined; the quantity then stays at the minimum.
    const long long draw = divisor != 0 ? std::rand() % divisor : 0;
    long long quantity = (10 * m + draw) / 10;
    // At least half the room is asked for, so with room for 12 a draw of 3 becomes 6.
    quantity = std::max<long long>(quantity, room / 2);
    const int filled = isProcessed(type) ? filledBoxes(magazine.processedPalette) : magazine.countFilledBoxes();
    // Stock already filled raises the order further: with 9 filled boxes that 6 becomes 9.
    quantity = std::max<long long>(quantity, filled);

    Order order;
    order.uid = nextUID();
    order.state = kOrderWaiting;
    order.availabilityTime = availability;
    order.elapsedTime = 0;
    order.productType = type;
    order.productsToCollect = static_cast<int>(std::clamp<long long>(quantity, INT_MIN, INT_MAX));
    order.productsCollected = 0;
    orders.push_back(order);
    // The storehouse gets its own copy with the same uid, and its state is what later moves the
    // town's order on.
    if (storehouse != nullptr)
        storehouse->orders.push_back(order);
    if (playerInterface != nullptr)
        playerInterface->addOrderCard(order);
    return true;
}

}  // namespace game
