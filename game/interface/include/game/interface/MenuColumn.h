#pragma once

#include <vector>

#include "framework/TSprite.h"

namespace game {

// Hit tests in screen percent; points on the edge are inside.
bool isPointInRect(float px, float py, float left, float top, float right, float bottom);
bool isPointInCircle(float px, float py, float cx, float cy, float r);

// A vertical list of menu items that unrolls downwards from its anchor and rolls back up into
// it. Open: item 0's top on the anchor, each item overlapping the one above by gapFactor of its
// own height. Closed: every item's bottom on the anchor line.
class MenuColumn {
public:
    static constexpr int kStateOpen = 0;
    static constexpr int kStateClosed = 1;

    // Stores the anchor and lays the items out at once: closed when closed, open otherwise.
    void setPosition(float anchorX, float anchorY);
    void open();
    void close();
    // Advances a running slide, then updates every item sprite; dt in seconds.
    void update(float dt);
    void render();

    int state = kStateClosed;
    std::vector<kelc::tv3du::TSprite> sprites;
    float speed = 170.0f;
    float x = 5.0f;
    float y = 0.0f;
    float gapFactor = 0.03f;
    bool opening = false;
    bool closing = false;
    bool idle = true;
    int index = 0;

private:
    float openTarget(int item);
    float closeTarget(int item);
    void slideDown(float dt);
    void slideUp(float dt);
    int count() const { return static_cast<int>(sprites.size()); }
};

} // namespace game
