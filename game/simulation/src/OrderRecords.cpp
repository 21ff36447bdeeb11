#include "game/simulation/OrderRecords.h"

#include "framework/SectionCursor.h"

namespace game {

Order readOrderRecord(kelc::file::SectionCursor& in)
{
    Order order;
    order.uid = in.nextInt();
    order.state = in.nextInt();
    order.availabilityTime = in.nextInt();
    order.elapsedTime = in.nextInt();
    order.productType = in.nextInt();
    order.productsToCollect = in.nextInt();
    order.productsCollected = in.nextInt();
    return order;
}

void writeOrderRecord(std::string& text, const Order& order)
{
    text += "Order UID=" + std::to_string(order.uid) + "\n";
    text += "Order state=" + std::to_string(order.state) + "\n";
    text += "Order avail time=" + std::to_string(order.availabilityTime) + "\n";
    text += "Order elapsed time=" + std::to_string(order.elapsedTime) + "\n";
    text += "Order product type=" + std::to_string(order.productType) + "\n";
    text += "Order products to collect=" + std::to_string(order.productsToCollect) + "\n";
    text += "Order products collected=" + std::to_string(order.productsCollected) + "\n";
}

}  // namespace game
