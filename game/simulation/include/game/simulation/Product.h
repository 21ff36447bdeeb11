#pragma once

#include "engine/TVTypes.h"
#include "framework/TSprite.h"

namespace game {

// One raw or processed product: a sprite that follows a point of the world. Lists of products
// are stored by value; a free product's slot may be reused.
class Product {
public:
    Product(int type = -1, int lifetime = 1, const kelc::tv3du::TSprite* sprite = nullptr,
            int cellNumber = -1, bool fadeIn = true);
    virtual ~Product() = default;
    Product(const Product&) = default;
    Product& operator=(const Product&) = default;

    // A processed type within the product range (negative types are never processed).
    static bool isProcessedType(int type);

    // Ageing while no fade runs, then the sprite follows the projected world point.
    void update(float dt, int ms);
    // Drawn while not free, or while the sprite still fades.
    bool isDrawn() const { return !free || sprite.fadeDirection != 0; }
    void render();
    bool isFading() const { return sprite.fadeDirection != 0; }

    // Screen rectangle in percent (x1, y1, x2, y2).
    void getRect(float& x1, float& y1, float& x2, float& y2);

    kelc::tv3du::TSprite sprite;
    int type = -1;
    bool processed = false;
    TV_3DVECTOR position;
    int lifetime = 1;
    int lifetimeElapsed = 0;
    bool fadingOut = false;
    bool dragged = false;
    int cellNumber = -1;
    bool free = false;
};

// Projects a world point to percent of the 2D layer's actual size.
void projectToPercent(const TV_3DVECTOR& point, float& x, float& y);

}  // namespace game
