#pragma once

#include <string>

#include "game/common/Order.h"
#include "game/common/ProductType.h"

namespace kelc::file {
class SectionCursor;
}

namespace game {

// The seven lines of an order in the "[Storehouse]" and "[Truck]" sections, uid first.
Order readOrderRecord(kelc::file::SectionCursor& in);
void writeOrderRecord(std::string& text, const Order& order);

// Product types index the pens, the prices and the order pictures; a save may hold any number.
inline bool hasValidProductType(const Order& order)
{
    return order.productType >= 0 && order.productType < productTypeCount;
}

}  // namespace game
