/*
 * Holds one product lying in the scene: it ages, fades out and is finally marked free, which tells
 * the owner that its slot can be reused. Each update also projects the world position to screen
 * percent, where the sprite is drawn and getRect measures it.
 */
#include "game/simulation/Product.h"

#include "engine/CTVMathLibrary.h"
#include "framework/TScreen2D.h"
#include "game/common/ProductType.h"

namespace game {

using kelc::tv3du::TScreen2D;

void projectToPercent(const TV_3DVECTOR& point, float& x, float& y)
{
    static const CTVMathLibrary math;
    float px = 0.0f;
    float py = 0.0f;
    math.Project3DTo2D(point, &px, &py);
    const TScreen2D* screen = TScreen2D::instance;
    // A missing or zero screen size becomes 1 to avoid dividing by zero. At width 800, pixel 400
    // gives 50.
    const float width = screen != nullptr && screen->actualWidth > 0.0f ? screen->actualWidth : 1.0f;
    const float height = screen != nullptr && screen->actualHeight > 0.0f ? screen->actualHeight : 1.0f;
    x = px * 100.0f / width;
    y = py * 100.0f / height;
}

Product::Product(int type_, int lifetime_, const kelc::tv3du::TSprite* source, int cellNumber_, bool fadeIn)
    : type(type_), processed(isProcessedType(type_)), lifetime(lifetime_), cellNumber(cellNumber_)
{
    if (source != nullptr)
        sprite = *source;
    sprite.bobbing = true;
    if (fadeIn)
        sprite.fadeIn();
}

bool Product::isProcessedType(int type)
{
    return isProcessed(type) && type < kProductTypeCount;
}

void Product::update(float dt, int ms)
{
    // Dragging stops ageing and leaves the sprite where the drag puts it.
    if (dragged)
        return;
    // Age counts only between fades. Once the fade-out started below has ended, fadingOut is still
    // set, and that marks the product free.
    if (sprite.fadeDirection == 0) {
        if (fadingOut) {
            free = true;
            fadingOut = false;
        } else if (!free) {
            // The product is widened first because a lifetime of 3000000 seconds times 1000 would
            // overflow an int.
            if (static_cast<long long>(lifetimeElapsed) >= static_cast<long long>(lifetime) * 1000) {
                sprite.fadeOut();
                fadingOut = true;
                lifetimeElapsed = 0;
            } else {
                lifetimeElapsed += ms;
            }
        }
    }
    float x = 0.0f;
    float y = 0.0f;
    projectToPercent(position, x, y);
    sprite.x = x - sprite.getWidth() * 0.5f;
    sprite.y = y;
    sprite.update(dt);
}

void Product::render()
{
    if (isDrawn())
        sprite.draw();
}

void Product::getRect(float& x1, float& y1, float& x2, float& y2)
{
    x1 = sprite.x;
    y1 = sprite.y;
    x2 = x1 + sprite.getWidth();
    y2 = y1 + sprite.getHeight();
}

}  // namespace game
