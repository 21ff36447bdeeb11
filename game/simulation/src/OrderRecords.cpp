/*
 * Reads and writes an order as a run of integers, driven by a layout table of fields and keys.
 */
#include "game/simulation/OrderRecords.h"

#include "framework/SectionCursor.h"

namespace game {

Order readOrderRecord(kelc::file::SectionCursor& in, const OrderRecordLayout& layout)
{
    // Entries are matched by position, not by key, so layout order is file order.
    Order order;
    for (const OrderField& line : layout)
        order.*line.field = in.nextInt();
    return order;
}

void writeOrderRecord(std::string& text, const Order& order, const OrderRecordLayout& layout)
{
    for (const OrderField& line : layout) {
        text += line.key;
        text += '=';
        text += std::to_string(order.*line.field);
        text += '\n';
    }
}

}  // namespace game
