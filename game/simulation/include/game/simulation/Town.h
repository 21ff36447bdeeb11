#pragma once

#include <string>
#include <vector>

#include "game/common/Order.h"
#include "game/common/ProductType.h"

namespace kelc::file {
class TCfgFile;
class SectionCursor;
}

namespace game {

class Crop;
class OrderCards;
class Storehouse;

// The farm's customer: places timed orders for the owned pens' products, pays for delivered
// ones, and holds the money goals, the level reached and the boar bounty.
class Town {
public:
    explicit Town(OrderCards* playerInterface) : playerInterface(playerInterface) {}
    virtual ~Town() = default;
    Town(const Town&) = delete;
    Town& operator=(const Town&) = delete;

    // Data\Scripts\Town.dat (scrambled), then the save section "Town".
    bool load(kelc::file::TCfgFile& saveFile, Storehouse* storehouse);
    void rebuildProductGroups();
    void update(int ms);
    bool generateOrder();
    int nextUID() const;
    // Replaces text with the "[Town]" section.
    void save(std::string& text) const;
    void clearOrders();
    // Index in orders of the first order with that uid, -1 for none.
    int findOrder(int uid) const;

    void setCrops(Crop* const* value) { crops = value; }
    const std::vector<int>& getGoals() const { return goals; }
    int getLevel() const { return level; }
    void setLevel(int value) { level = value; }
    // The money goal of the current level.
    int getGoal() const;
    int getToPay() const { return toPay; }
    void setToPay(int value) { toPay = value; }
    int getBoarBounty() const { return boarBounty; }
    bool isPaused() const { return paused; }
    void setPaused(bool value) { paused = value; }
    int getOrdersCompleted() const { return ordersCompleted; }
    void setOrdersCompleted(int value) { ordersCompleted = value; }
    int getOrdersFailed() const { return ordersFailed; }
    void setOrdersFailed(int value) { ordersFailed = value; }
    const std::vector<Order>& getOrders() const { return orders; }
    const std::vector<std::vector<ProductType>>& getProductGroups() const { return productGroups; }

    OrderCards* playerInterface;
    Storehouse* storehouse = nullptr;
    Crop* const* crops = nullptr;
    std::vector<int> goals;
    int level = 0;
    std::vector<std::vector<ProductType>> productGroups = std::vector<std::vector<ProductType>>(9);
    std::vector<Order> orders;
    int orderInterval = 5;
    int generateTimer = 0;
    int availabilityMin = 5;
    int availabilityMax = 10;
    int minimumQuantity = 1;
    int spareValue = 4;
    int unitPrices[kProductTypeCount] = {};
    int boarBounty = 0;
    int toPay = 0;
    bool paused = false;
    int ordersCompleted = 0;
    int ordersFailed = 0;

private:
    bool loadScript();
    void readSave(kelc::file::SectionCursor& in);
    void progressPickedUp(int ms);
    void advanceWaiting(int ms);
    void writeCardTime(const Order& order, int ms);
    bool groupHasOrder(const std::vector<ProductType>& group) const;
    bool placeOrderFor(const std::vector<ProductType>& group);
    void removeTownOrder(int uid);
};

// Percent of an order's availability used, for its time bar; an availability of 0 or less
// counts as used up.
float orderTimePercent(const Order& order);

}  // namespace game
