#pragma once

#include "PenWorld.h"
#include "game/simulation/Crop.h"

namespace pens {

struct Point {
    float x;
    float y;
};

inline Point centreOf(game::Product& product)
{
    return {product.sprite.x + product.sprite.getWidth() * 0.5f, product.sprite.y + product.sprite.getHeight() * 0.5f};
}

inline Point centreOf(game::CargoPalette& palette)
{
    palette.updateScreenRect();
    const float* r = palette.screenRect;
    return {(r[0] + r[2]) * 0.5f, (r[1] + r[3]) * 0.5f};
}

inline Point machinePoint(game::ProcessingMachine& machine)
{
    machine.updateScreenPosition();
    return {machine.screenX, machine.screenY};
}

// Presses on the product's centre, moves it so that its centre lands on the target, releases.
inline void drag(game::Crop& pen, game::Product& product, Point target)
{
    const Point from = centreOf(product);
    pen.onMouse(from.x, from.y, 0.0f, 0.0f, true, false);
    pen.onMouse(target.x, target.y, target.x - from.x, target.y - from.y, false, false);
    pen.onMouse(target.x, target.y, 0.0f, 0.0f, false, true);
}

// The first product lying on the field that can be taken (not free, not fading); -1 for none.
inline int takeableProduct(game::Crop& pen)
{
    auto& products = pen.getField().products;
    for (size_t i = 0; i < products.size(); ++i) {
        if (!products[i].free && !products[i].isFading())
            return static_cast<int>(i);
    }
    return -1;
}

// Runs frames until the condition holds or the time runs out; true when it held.
template <typename Condition>
bool runUntil(PenWorld& world, game::Crop& pen, int limitMs, Condition condition, int frameMs = 50)
{
    for (int t = 0; t < limitMs; t += frameMs) {
        if (condition())
            return true;
        world.step(pen, frameMs);
    }
    return condition();
}

}  // namespace pens
