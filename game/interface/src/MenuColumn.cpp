/*
 * Slides a column of menu sprites down from above its anchor and back up, one item settling after
 * another. open() and close() just start a slide; update() moves it each frame, with index naming
 * the item that settles next. The state changes when the slide has ended, so until then it still
 * names the end the column came from.
 */
#include "game/interface/MenuColumn.h"

#include <cmath>

namespace game {

using kelc::tv3du::TSprite;

// Points on the edges count as inside.
bool isPointInRect(float px, float py, float left, float top, float right, float bottom)
{
    return left <= px && px <= right && top <= py && py <= bottom;
}

bool isPointInCircle(float px, float py, float cx, float cy, float r)
{
    const float dx = px - cx;
    const float dy = py - cy;
    return r >= std::sqrt(dx * dx + dy * dy);
}

// Builds on the current place of the item above, which must have settled. With that item at 0 and
// 10 high, gapFactor 0.2 and an own height of 10, the target is 0 + 10 - 2 = 8.
float MenuColumn::openTarget(int item)
{
    if (item == 0)
        return y;
    TSprite& above = sprites[static_cast<size_t>(item - 1)];
    return above.y + above.getHeight() - gapFactor * sprites[static_cast<size_t>(item)].getHeight();
}

// The first item goes just above the anchor; the others go level with the item above them.
float MenuColumn::closeTarget(int item)
{
    if (item == 0)
        return y - sprites[0].getHeight();
    return sprites[static_cast<size_t>(item - 1)].y;
}

void MenuColumn::setPosition(float anchorX, float anchorY)
{
    x = anchorX;
    y = anchorY;
    for (int i = 0; i < count(); ++i) {
        TSprite& item = sprites[static_cast<size_t>(i)];
        item.x = x;
        // Open targets depend on the items above, which are already placed.
        item.y = state == kStateClosed ? y - item.getHeight() : openTarget(i);
    }
}

void MenuColumn::open()
{
    // A request during a slide is dropped, not queued.
    if (sprites.empty() || state == kStateOpen || !idle)
        return;
    idle = false;
    index = 0;
    opening = true;
}

void MenuColumn::close()
{
    if (sprites.empty() || state == kStateClosed || !idle)
        return;
    closing = true;
    idle = false;
    index = count() - 1;
}

void MenuColumn::slideDown(float dt)
{
    if (index >= count()) {
        opening = false;
        idle = true;
        state = kStateOpen;
        return;
    }
    // Items below the landing one travel along, so they are already on their way when their turn
    // comes.
    for (int i = index; i < count(); ++i)
        sprites[static_cast<size_t>(i)].y += speed * dt;
    TSprite& landing = sprites[static_cast<size_t>(index)];
    const float target = openTarget(index);
    if (landing.y < target)
        return;
    landing.y = target;
    landing.x = x;
    ++index;
}

void MenuColumn::slideUp(float dt)
{
    if (index < 0) {
        closing = false;
        idle = true;
        state = kStateClosed;
        return;
    }
    // The landing item carries the items below it, already tucked in, on upwards.
    for (int i = count() - 1; i >= index; --i)
        sprites[static_cast<size_t>(i)].y -= speed * dt;
    TSprite& landing = sprites[static_cast<size_t>(index)];
    const float target = closeTarget(index);
    // The item must pass its target by 0.1 before it is set back onto it.
    if (landing.y > target - 0.1f)
        return;
    landing.y = target;
    landing.x = x;
    --index;
}

void MenuColumn::update(float dt)
{
    if (opening)
        slideDown(dt);
    else if (closing)
        slideUp(dt);
    for (TSprite& item : sprites)
        item.update(dt);
}

void MenuColumn::render()
{
    // Drawn from last to first, so upper items cover those tucked behind them.
    for (auto item = sprites.rbegin(); item != sprites.rend(); ++item)
        item->draw();
}

} // namespace game
