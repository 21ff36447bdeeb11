/*
 * Stores a pen's products in boxes on palettes and keeps the models on screen in step with them. A
 * product passes from the palette to its first empty box, which keeps a hidden copy and plays its
 * filling animation. The box's empty flag alone tells whether it is filled, as the stored product
 * is marked free in either case. Meshes and actors may be missing, so they are tested before use.
 * Saving and loading walk the palettes in one fixed order, with the processed palette last.
 */
#include "game/simulation/Magazine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/CTVActor.h"
#include "engine/CTVMesh.h"
#include "framework/SectionCursor.h"
#include "game/simulation/SaveFormat.h"

namespace game {

namespace {

// Removes what the product carried over from the field: age, fading, bobbing, dragging and its
// cell. With alpha at 0 its sprite stays unseen although render is still called for filled boxes.
void hideStored(Product& product)
{
    product.lifetimeElapsed = 0;
    product.sprite.fadeDirection = 0;
    product.sprite.bobbing = false;
    product.sprite.alpha = 0.0f;
    product.sprite.colour = 0x00FFFFFF;
    product.fadingOut = false;
    product.dragged = false;
    product.cellNumber = -1;
}

}  // namespace

CargoBox::CargoBox() : product(-1, 1, nullptr, -1, true) {}

void CargoBox::putProduct(const Product& source)
{
    // A filled box ignores the call and keeps its product.
    if (!empty)
        return;
    empty = false;
    product = source;
    hideStored(product);
    product.free = true;
    if (actor != nullptr)
        actor->PlayAnimation(animationSpeed);
}

void CargoBox::clear()
{
    empty = true;
    hideStored(product);
    if (actor == nullptr)
        return;
    // Runs the actor for a single update and leaves it standing. Without the last stop the filling
    // animation would play on an emptied box.
    actor->StopAnimation();
    actor->PlayAnimation(animationSpeed);
    actor->Update();
    actor->StopAnimation();
}

void CargoPalette::setAvailable(bool value)
{
    available = value;
    if (mesh != nullptr)
        mesh->SetEnabled(value);
    for (CargoBox& box : boxes) {
        // A box without an actor keeps its earlier available flag.
        if (box.actor == nullptr)
            continue;
        box.available = value;
        box.actor->SetEnabled(value);
    }
}

// False means that the palette is unavailable or full and the product was not taken.
bool CargoPalette::putProduct(const Product& source)
{
    if (!available)
        return false;
    for (CargoBox& box : boxes) {
        if (!box.empty)
            continue;
        box.putProduct(source);
        return true;
    }
    return false;
}

void CargoPalette::arrangeBoxes(const TV_3DVECTOR& p)
{
    if (mesh != nullptr)
        mesh->SetPosition(p);
    TV_3DVECTOR boxMin;
    TV_3DVECTOR boxMax;
    if (boxes[0].actor != nullptr)
        boxes[0].actor->GetBoundingBox(&boxMin, &boxMax);
    TV_3DVECTOR paletteMin;
    TV_3DVECTOR paletteMax;
    if (mesh != nullptr)
        mesh->GetBoundingBox(&paletteMin, &paletteMax);
    // The first box gives the size for all four. A box 1.0 wide gives dx = 0.6, so neighbours
    // stand 1.2 apart with a gap of 0.2 before they are turned.
    const float dx = 0.6f * (boxMax.x - boxMin.x);
    const float dz = 0.6f * (boxMax.z - boxMin.z);
    const float h = paletteMax.y - paletteMin.y;
    const float offsets[4][2] = {{-dx, dz}, {dx, dz}, {-dx, -dz}, {dx, -dz}};
    for (int i = 0; i < 4; ++i) {
        // Between 0.00 and 6.27. It is drawn before the actor check, so each call uses four random
        // numbers however many actors exist.
        const float yaw = static_cast<float>(std::rand() % 628) * 0.01f;
        CTVActor* actor = boxes[i].actor;
        if (actor == nullptr)
            continue;
        // The palette's height is added so that the boxes stand on it, not in it.
        actor->SetPosition(p.x + offsets[i][0], p.y + h, p.z + offsets[i][1]);
        actor->SetRotation(0.0f, yaw, 0.0f);
    }
}

void CargoPalette::setRotation(float x, float y, float z)
{
    if (mesh != nullptr)
        mesh->SetRotation(x, y, z);
}

void CargoPalette::setScale(float x, float y, float z)
{
    if (mesh != nullptr)
        mesh->SetScale(x, y, z);
}

void CargoPalette::setBoxScale(float x, float y, float z)
{
    for (CargoBox& box : boxes) {
        if (box.actor != nullptr)
            box.actor->SetScale(x, y, z);
    }
}

// Shows or hides an available palette without changing the available flag; an unavailable one is
// left alone.
void CargoPalette::setVisible(bool visible)
{
    if (!available)
        return;
    if (mesh != nullptr)
        mesh->SetEnabled(visible);
    for (CargoBox& box : boxes) {
        CTVActor* actor = box.actor;
        if (actor == nullptr)
            continue;
        // A filled box goes to the last frame when hidden, so it reappears fully filled even if
        // its animation was cut short. An empty one is set back to the first frame when shown.
        if (!visible && !box.empty)
            actor->SetAnimationFrame(actor->GetAnimationLength(0));
        if (visible && box.empty) {
            actor->SetAnimationFrame(0.0f);
            actor->StopAnimation();
        }
        actor->SetEnabled(visible);
    }
}

// The rectangle is a snapshot: it has to be computed again after the palette or the camera moves.
void CargoPalette::updateScreenRect()
{
    if (mesh == nullptr)
        return;
    TV_3DVECTOR low;
    TV_3DVECTOR high;
    mesh->GetBoundingBox(&low, &high);
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
    projectToPercent(TV_3DVECTOR(low.x, high.y, low.z), x1, y1);
    projectToPercent(TV_3DVECTOR(high.x, low.y, high.z), x2, y2);
    // Seen from above, the top front corner lies below the bottom back one on screen: keep the
    // rectangle's first corner the smaller one, as the overlap test needs.
    screenRect[0] = std::min(x1, x2);
    screenRect[1] = std::min(y1, y2);
    screenRect[2] = std::max(x1, x2);
    screenRect[3] = std::max(y1, y2);
}

void CargoPalette::render()
{
    for (CargoBox& box : boxes) {
        if (!box.empty)
            box.product.render();
    }
}

void Magazine::setPaletteModel(CTVMesh* model)
{
    paletteModel = model;
    for (CargoPalette& palette : palettes) {
        palette.mesh = model != nullptr ? model->Clone("", true) : nullptr;
        // Applies the stored flag again, because the new clone has not been enabled or disabled by
        // it yet.
        palette.setAvailable(palette.available);
    }
}

void Magazine::setProcessedPaletteModel(CTVMesh* model)
{
    processedPaletteModel = model;
    processedPalette.mesh = model != nullptr ? model->Clone("", true) : nullptr;
    processedPalette.setAvailable(processedPalette.available);
}

void Magazine::setBoxModel(CTVActor* model)
{
    if (model == nullptr)
        return;
    for (CargoPalette& palette : palettes) {
        // Only the ordinary palettes get box actors here; the processed palette's boxes are not
        // given any.
        for (CargoBox& box : palette.boxes) {
            box.actor = model->Clone("");
            box.actor->SetAnimationLoop(false);
        }
    }
}

void Magazine::update(float dt, int ms)
{
    for (CargoPalette& palette : palettes) {
        for (CargoBox& box : palette.boxes) {
            if (!box.empty)
                box.product.update(dt, ms);
        }
    }
    for (CargoBox& box : processedPalette.boxes) {
        if (!box.empty)
            box.product.update(dt, ms);
    }
}

void Magazine::render()
{
    for (CargoPalette& palette : palettes)
        palette.render();
    processedPalette.render();
}

void Magazine::setVisible(bool visible)
{
    for (CargoPalette& palette : palettes)
        palette.setVisible(visible);
    processedPalette.setVisible(visible);
}

// Leaves the processed palette out of the count.
int Magazine::countFilledBoxes() const
{
    int filled = 0;
    for (const CargoPalette& palette : palettes) {
        for (const CargoBox& box : palette.boxes)
            filled += box.empty ? 0 : 1;
    }
    return filled;
}

namespace {

void savePalette(const CargoPalette& palette, std::string& out)
{
    out += "Available=";
    out += yesNoLine(palette.available);
    // An unavailable palette is saved as this one flag, and loadPalette likewise stops reading
    // after a no.
    if (!palette.available)
        return;
    for (const CargoBox& box : palette.boxes) {
        out += "Is box empty=";
        if (box.empty) {
            out += "yes\n";
        } else {
            out += "no\nProduct type=";
            out += std::to_string(box.product.type);
            out += "\n";
        }
        out += "Is box available=";
        out += yesNoLine(box.available);
    }
}

void loadPalette(CargoPalette& palette, kelc::file::SectionCursor& in)
{
    if (!in.nextYes())
        return;
    for (CargoBox& box : palette.boxes) {
        // The type is present only for a filled box. It is read even if putProduct then ignores
        // the product, so the cursor stays in step with the text.
        if (!in.nextYes())
            box.putProduct(Product(in.nextInt(), 1, nullptr, -1, true));
        box.available = in.nextYes();
        if (box.actor != nullptr)
            box.actor->SetEnabled(box.available);
    }
}

}  // namespace

void Magazine::save(std::string& out) const
{
    for (const CargoPalette& palette : palettes)
        savePalette(palette, out);
    savePalette(processedPalette, out);
}

void Magazine::loadSaveData(kelc::file::SectionCursor& in)
{
    // Must follow the order used in save, as the palettes are not labelled.
    for (CargoPalette& palette : palettes)
        loadPalette(palette, in);
    loadPalette(processedPalette, in);
}

}  // namespace game
