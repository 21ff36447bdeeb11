/*
 * Turns mouse input into picking up, moving and dropping a product. onMouse is the entry point:
 * with nothing held, a press goes to startDrag; while something is held, calls move its sprite
 * until the release sends it to the drop method for its origin. They share draggedProduct and
 * dragFromMachine, where the number is an index into field.products or a slot of the machine, so
 * both must be set together. -1 means nothing is held.
 */
#include <cmath>

#include "game/common/EffectPlayer.h"
#include "game/simulation/Crop.h"

namespace game {

namespace {

constexpr int kIntoMachineEffect = 1;
constexpr int kOntoPaletteEffect = 2;

bool overlapsPalette(Product& product, CargoPalette& palette)
{
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
    product.getRect(x1, y1, x2, y2);
    palette.updateScreenRect();
    const float* r = palette.screenRect;
    return rectanglesOverlap(x1, y1, x2, y2, r[0], r[1], r[2], r[3]);
}

}  // namespace

// Compares twice the distance between centres with the summed widths and heights, which avoids
// halving. The test is strict, so touching edges do not count: spans 0 to 10 and 10 to 20 compare
// 20 with 20 and fail. Both rectangles need their smaller coordinates first.
bool rectanglesOverlap(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    return std::fabs((x1 + x2) - (x3 + x4)) < (x2 - x1) + (x4 - x3) &&
           std::fabs((y1 + y2) - (y3 + y4)) < (y2 - y1) + (y4 - y3);
}

void Crop::playEffect(int entry)
{
    if (soundPlayer != nullptr)
        soundPlayer->playEffect(type, entry);
}

Product* Crop::draggedItem()
{
    if (dragFromMachine) {
        const int slot = draggedProduct;
        if (processingMachine.indexOfSlot(slot) < 0)
            return nullptr;
        return &processingMachine.products[static_cast<size_t>(slot)];
    }
    if (draggedProduct < 0 || draggedProduct >= static_cast<int>(field.products.size()))
        return nullptr;
    return &field.products[static_cast<size_t>(draggedProduct)];
}

void Crop::startDrag(float x, float y)
{
    if (boar.onClick(x, y))
        return;
    // Runs from the end because Field::render goes from the front, so of two overlapping products
    // the one rendered later is picked.
    for (int i = static_cast<int>(field.products.size()) - 1; i >= 0; --i) {
        Product& product = field.products[static_cast<size_t>(i)];
        if (product.free)
            continue;
        float x1 = 0.0f;
        float y1 = 0.0f;
        float x2 = 0.0f;
        float y2 = 0.0f;
        product.getRect(x1, y1, x2, y2);
        if (x < x1 || x > x2 || y < y1 || y > y2 || product.isFading())
            continue;
        product.dragged = true;
        draggedProduct = i;
        dragFromMachine = false;
        return;
    }
    const int index = processingMachine.pickProduct(x, y);
    if (index < 0)
        return;
    // The slot is kept rather than the index; draggedItem and dropFromMachine turn it back with
    // indexOfSlot.
    const int slot = processingMachine.slotOf(index);
    processingMachine.products[static_cast<size_t>(slot)].dragged = true;
    draggedProduct = slot;
    dragFromMachine = true;
}

void Crop::dropFromField()
{
    Product& product = field.products[static_cast<size_t>(draggedProduct)];
    product.dragged = false;
    for (CargoPalette& palette : magazine.palettes) {
        // A palette that overlaps but refuses the product does not end the search. An accepted
        // product is only marked free, so the indices of the others stay valid.
        if (overlapsPalette(product, palette) && palette.putProduct(product)) {
            playEffect(kOntoPaletteEffect);
            product.free = true;
            return;
        }
    }
    if (!processingMachine.owned)
        return;
    processingMachine.updateScreenPosition();
    const float cx = product.sprite.x + product.sprite.getWidth() * 0.5f;
    const float cy = product.sprite.y + product.sprite.getHeight() * 0.5f;
    const float dx = cx - processingMachine.screenX;
    const float dy = cy - processingMachine.screenY;
    if (std::sqrt(dx * dx + dy * dy) <= processingMachine.dropRadius && processingMachine.addProduct(product)) {
        playEffect(kIntoMachineEffect);
        product.free = true;
    }
}

void Crop::dropFromMachine()
{
    Product& product = processingMachine.products[static_cast<size_t>(draggedProduct)];
    if (overlapsPalette(product, magazine.processedPalette) && magazine.processedPalette.putProduct(product)) {
        playEffect(kOntoPaletteEffect);
        processingMachine.removeProcessed(processingMachine.indexOfSlot(draggedProduct));
    }
    product.dragged = false;
}

void Crop::endDrag()
{
    // Ends the hold without a drop, so the product stays where the drag left it.
    if (Product* product = draggedItem())
        product->dragged = false;
    draggedProduct = -1;
}

void Crop::onMouse(float x, float y, float dx, float dy, bool leftPressed, bool leftReleased)
{
    if (draggedProduct < 0) {
        if (leftPressed)
            startDrag(x, y);
        return;
    }
    Product* product = draggedItem();
    if (product == nullptr) {
        // The dragged product is gone from its list: nothing is held any more.
        draggedProduct = -1;
        return;
    }
    if (!leftReleased) {
        product->sprite.x += dx;
        product->sprite.y += dy;
        return;
    }
    if (dragFromMachine)
        dropFromMachine();
    else
        dropFromField();
    draggedProduct = -1;
}

}  // namespace game
