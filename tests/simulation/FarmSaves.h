#pragma once

#include <string>

#include "FarmWorld.h"

namespace farm {

// The new-game save with one pen's section replaced.
inline std::string saveWithPen(int crop, const pens::PenSave& pen)
{
    std::string text = FarmWorld::defaultSave();
    const std::string header = std::string("[") + game::cropNames[crop] + "]\n";
    const size_t start = text.find(header);
    const size_t end = text.find("\n[", start + 1);
    return text.substr(0, start) + pen.text(game::cropNames[crop]) + "\n" + text.substr(end + 1);
}

// The Carrot pen with three raw palettes and its processing machine.
inline std::string fullCarrotSave()
{
    pens::PenSave pen;
    pen.palettes = 3;
    pen.processing = "yes";
    return saveWithPen(1, pen);
}

inline game::Order order(int uid, int state, int type, int toCollect, int availability = 100)
{
    game::Order o;
    o.uid = uid;
    o.state = state;
    o.availabilityTime = availability;
    o.productType = type;
    o.productsToCollect = toCollect;
    return o;
}

}  // namespace farm
