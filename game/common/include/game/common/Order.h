#pragma once

#include "game/common/ProductType.h"

#include <cstdint>

namespace game {

using OrderState = std::int32_t;
inline constexpr OrderState kOrderWaiting = 0;    // every new order: waiting for goods
inline constexpr OrderState kOrderReady = 1;      // the storehouse found enough filled boxes
inline constexpr OrderState kOrderPickedUp = 2;   // the truck is collecting or carrying it
inline constexpr OrderState kOrderDelivered = 5;  // unloaded at the storehouse
inline constexpr OrderState kOrderCardFree = 6;   // marks a free interface card, never an order

// One town order. The town, the storehouse, the truck and the interface keep copies by value
// and match them by uid; save sections store the seven fields in this order.
struct Order {
    std::int32_t uid = 0;
    OrderState state = kOrderWaiting;
    std::int32_t availabilityTime = 0;  // seconds the order waits for goods
    std::int32_t elapsedTime = 0;       // milliseconds since it was placed
    std::int32_t productType = 0;       // a ProductType
    std::int32_t productsToCollect = 0;
    std::int32_t productsCollected = 0;
};

}  // namespace game
