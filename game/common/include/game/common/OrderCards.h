#pragma once

#include "game/common/CropType.h"
#include "game/common/Order.h"

namespace game {

// What the town and the farm need of the in-game interface: the order cards with their time
// bars and collected counts, and the pens' thirst indicators and boar marks. The simulation
// calls only this, so it does not depend on the interface layer that implements it.
class OrderCards {
public:
    virtual ~OrderCards() = default;

    // Shows the order as a new card rising from the bottom edge.
    virtual void addOrderCard(const Order& order) = 0;
    // Index of the first card in display order with that uid that is not leaving, -1 for none.
    virtual int findOrderCard(int uid) const = 0;
    // The live card of that uid leaves; money 0 marks the order failed. No live card: nothing.
    virtual void completeOrderCard(int uid, int money) = 0;
    // Cards on screen, leaving ones included.
    virtual int visibleCardCount() const = 0;

    // Writers of one card, by an index that findOrderCard returned in the same frame.
    virtual void setCardTimePercent(int card, float percent) = 0;
    virtual void addCardElapsedTime(int card, int milliseconds) = 0;
    virtual void setCardProductsCollected(int card, int count) = 0;

    // Thirst value of a pen in percent (100 is thirsty).
    virtual void setCropIndicator(CropType crop, float value) = 0;
    // Boar mark of a pen, shown while its boar attacks or eats.
    virtual void setBoarFlag(CropType crop, bool shown) = 0;
};

}  // namespace game
