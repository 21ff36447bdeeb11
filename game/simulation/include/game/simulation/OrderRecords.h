#pragma once

#include <array>
#include <string>

#include "game/common/Order.h"
#include "game/common/ProductType.h"

namespace kelc::file {
class SectionCursor;
}

namespace game {

// One line of an order record: its key and the field it holds.
struct OrderField {
    const char* key;
    std::int32_t Order::*field;
};
using OrderRecordLayout = std::array<OrderField, 7>;

// The "[Storehouse]" and "[Truck]" sections: uid first.
inline constexpr OrderRecordLayout kStoreOrderRecord{{
    {"Order UID", &Order::uid},
    {"Order state", &Order::state},
    {"Order avail time", &Order::availabilityTime},
    {"Order elapsed time", &Order::elapsedTime},
    {"Order product type", &Order::productType},
    {"Order products to collect", &Order::productsToCollect},
    {"Order products collected", &Order::productsCollected},
}};

// The "[Town]" section: uid last.
inline constexpr OrderRecordLayout kTownOrderRecord{{
    {"State", &Order::state},
    {"Availability time", &Order::availabilityTime},
    {"Elapsed time", &Order::elapsedTime},
    {"Product type", &Order::productType},
    {"Products to collect", &Order::productsToCollect},
    {"Products collected", &Order::productsCollected},
    {"UID", &Order::uid},
}};

// The seven lines of an order, read by position and written with the layout's keys.
Order readOrderRecord(kelc::file::SectionCursor& in, const OrderRecordLayout& layout = kStoreOrderRecord);
void writeOrderRecord(std::string& text, const Order& order, const OrderRecordLayout& layout = kStoreOrderRecord);

// Product types index the pens, the prices and the order pictures; a save may hold any number.
inline bool hasValidProductType(const Order& order)
{
    return order.productType >= 0 && order.productType < kProductTypeCount;
}

}  // namespace game
