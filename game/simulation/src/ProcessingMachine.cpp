/*
 * Turns queued raw products into processed ones, one at a time, and stacks the results for picking
 * up. The products sit in one vector of slots, while queue and processedList hold slot numbers, so
 * a product changes stage without being copied, and freeSlots hands out the slots of products that
 * are gone. update drives it all: it waits for the intro, counts time for the front of the queue,
 * then ages the finished stack. Both update and render do nothing while owned is not set, which
 * startAnimation does.
 */
#include "game/simulation/ProcessingMachine.h"

#include <cmath>

#include "engine/CTVActor.h"
#include "engine/CTVNode.h"
#include "engine/CTVScene.h"
#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"
#include "game/common/ProductType.h"
#include "game/common/ScriptVectors.h"
#include "game/simulation/SaveFormat.h"
#include "game/simulation/Timers.h"

namespace game {

using kelc::file::SectionCursor;
using kelc::file::TCfgFile;
using kelc::tv3du::TLog;

namespace {

// More processed products than a machine can ever hold at once: an edited save asking for
// more is cut there.
constexpr int kProcessedRestoreLimit = 64;

// A plain cast would wrap a negative script value, -1 becoming the largest unsigned number, so
// negatives become 0.
unsigned nonNegative(int value)
{
    return value < 0 ? 0u : static_cast<unsigned>(value);
}

}  // namespace

ProcessingMachine::ProcessingMachine()
{
    products.reserve(8);
    processedList.reserve(8);
}

// The cursor hands out entries one after another, so the reads below must keep the order of the
// script; adding or moving one shifts the meaning of those after it.
bool ProcessingMachine::load(const std::string& path, CTVScene* scene, CTVNode* node)
{
    TCfgFile script;
    if (!TCfgFile::loadFile(path, script, false, "")) {
        TLog::getInstance()->write("<ProcessingMachine: load()> Loading config file \"%s\" FAILED", path.c_str());
        return false;
    }
    const kelc::file::Section* section = script.getSection(0);
    if (section == nullptr) {
        TLog::getInstance()->write("<ProcessingMachine: load()> Unable to get section 0");
        return false;
    }
    SectionCursor in(*section);
    penNode = node;
    const std::string model = in.next();
    actor = scene->CreateActor("");
    if (!actor->LoadTVA(model, true, true)) {
        TLog::getInstance()->write("<ProcessingMachine: load()> Loading model \"%s\" FAILED", model.c_str());
        return false;
    }
    actor->AttachTo(TV_PARENT_NODE, node->GetIndex(), -1, false, false);
    actor->SetColor(0xFFFFFFFF, false);
    actor->SetBlendingMode(1);
    actor->SetEnabled(false);
    const std::string picture = in.next();
    const unsigned x = nonNegative(in.nextInt());
    const unsigned y = nonNegative(in.nextInt());
    const unsigned width = nonNegative(in.nextInt());
    const unsigned height = nonNegative(in.nextInt());
    // This sprite is a template: addProduct copies it into each product it accepts, so the
    // products fade and bob on their own.
    productSprite.setTexture(picture, x, y, width, height);
    applyTransform(*actor, nextTransform(in));
    nextVector(in);  // a fourth vector the script lists but nothing uses
    dropRadius = in.nextFloat();
    processingTime = in.nextInt();
    const float introStart = in.nextFloat();
    const float introEnd = in.nextFloat();
    const float workStart = in.nextFloat();
    const float workEnd = in.nextFloat();
    introSpeed = in.nextFloat();
    workSpeed = in.nextFloat();
    // A start or end of 0 means the model has no intro. startAnimation takes a negative
    // introAnimation as that case and goes straight to the work animation.
    if (introStart != 0.0f && introEnd != 0.0f)
        introAnimation = actor->AddAnimationRange(0, introStart, introEnd, "");
    workAnimation = actor->AddAnimationRange(0, workStart, workEnd, "");
    shownWhenNotOwned = in.nextYes();
    actor->SetEnabled(shownWhenNotOwned);
    return true;
}

// Only the two positions are added; rotation and scale of the node play no part.
TV_3DVECTOR ProcessingMachine::worldPosition() const
{
    const TV_3DVECTOR local = actor != nullptr ? actor->GetPosition() : TV_3DVECTOR();
    const TV_3DVECTOR node = penNode != nullptr ? penNode->GetPosition() : TV_3DVECTOR();
    return {local.x + node.x, local.y + node.y, local.z + node.z};
}

// Selects the work animation without starting it; addProduct and loadSaveData play it at
// workSpeed.
void ProcessingMachine::selectWork()
{
    introPlaying = false;
    if (actor == nullptr)
        return;
    actor->SetAnimationID(workAnimation);
    actor->SetAnimationLoop(true);
}

void ProcessingMachine::startAnimation()
{
    owned = true;
    if (actor == nullptr)
        return;
    actor->SetEnabled(true);
    if (introAnimation < 0) {
        selectWork();
        return;
    }
    actor->SetAnimationID(introAnimation);
    actor->SetAnimationLoop(false);
    // When paused the intro is selected but not started. introPlaying is still set, so update
    // holds back all work until the intro has finished.
    if (!paused)
        actor->PlayAnimation(introSpeed);
    introPlaying = true;
}

// Growing the vector may move the products, so a reference into products must be taken after this
// call. Slot numbers stay valid.
int ProcessingMachine::takeSlot(const Product& source)
{
    if (freeSlots.count > 0) {
        const int slot = freeSlots.pop();
        products[static_cast<size_t>(slot)] = source;
        return slot;
    }
    products.push_back(source);
    return static_cast<int>(products.size()) - 1;
}

// Returns false on a full queue and changes nothing then.
bool ProcessingMachine::addProduct(const Product& source)
{
    if (queue.size() >= kQueueLimit)
        return false;
    const int slot = takeSlot(source);
    Product& product = products[static_cast<size_t>(slot)];
    // The source may bring its own sprite, drag flag or cell, so these are overwritten. type and
    // processed are kept because finishProduct decides by them.
    product.sprite = productSprite;
    product.lifetimeElapsed = 0;
    product.sprite.alpha = product.sprite.maxAlpha;
    product.sprite.colour = 0xFFFFFFFF;
    product.sprite.fadeDirection = 0;
    product.sprite.bobbing = false;
    product.fadingOut = false;
    product.dragged = false;
    product.free = false;
    product.cellNumber = -1;
    // Product::update counts lifetime in seconds: a processingTime of 10 gives 20, so the finished
    // product stays 20000 ms before it fades.
    product.lifetime = 2 * processingTime;
    queue.push_back(slot);
    working = true;
    if (!introPlaying && actor != nullptr) {
        actor->SetAnimationLoop(true);
        actor->PlayAnimation(workSpeed);
    }
    return true;
}

// Needs a queue that is not empty, since front() is undefined otherwise; update checks this before
// calling.
void ProcessingMachine::finishProduct()
{
    processingElapsed = 0;
    const int slot = queue.front();
    queue.pop_front();
    processedList.push_back(slot);
    Product& product = products[static_cast<size_t>(slot)];
    product.lifetimeElapsed = 0;
    // Seedling::harvest makes type 2 * cropType, so a product of crop 3 comes in as 6 and leaves
    // as 7. The flag keeps one that was already processed from being raised again.
    if (!product.processed) {
        product.type += 1;
        product.processed = true;
    }
    product.sprite.fadeIn();
    product.sprite.bobbing = true;
    if (!queue.empty())
        return;
    if (actor != nullptr) {
        // With nothing left to work on, looping is switched off so that the work animation runs
        // out instead of repeating.
        actor->PauseAnimation();
        actor->SetAnimationLoop(false);
        actor->PlayAnimation(workSpeed);
    }
    working = false;
}

void ProcessingMachine::update(float dt, int ms)
{
    if (!owned)
        return;
    if (introPlaying) {
        if (actor == nullptr || actor->IsAnimationFinished())
            selectWork();
        return;
    }
    // The limit is tested before time is added, so a product is finished one update after its time
    // is up. Time stands still while the queue is empty.
    if (reached(processingElapsed, processingTime) && !queue.empty())
        finishProduct();
    else if (!queue.empty())
        addMs(processingElapsed, ms);
    const TV_3DVECTOR base = worldPosition();
    for (size_t i = 0; i < processedList.size();) {
        const int slot = processedList[i];
        Product& product = products[static_cast<size_t>(slot)];
        // The gaps widen towards the top: indices 0, 1, 2 and 3 are raised by 0, 1, 3 and 6. The
        // position is set before product.update, which projects it to the screen.
        const float rise = static_cast<float>(i * (i + 1) / 2);
        product.position = TV_3DVECTOR(base.x, base.y, base.z + rise);
        product.update(dt, ms);
        // After the erase the next product sits at index i, so i is not advanced; that product is
        // placed at the lower height in this same pass.
        if (product.free) {
            freeSlots.push(slot);
            processedList.erase(processedList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void ProcessingMachine::render()
{
    if (!owned)
        return;
    for (const int slot : processedList)
        products[static_cast<size_t>(slot)].render();
}

// Searches from the last product down, the reverse of the order render draws in, so the one drawn
// on top wins. Returns an index into processedList, not a slot.
int ProcessingMachine::pickProduct(float x, float y)
{
    for (int i = static_cast<int>(processedList.size()) - 1; i >= 0; --i) {
        Product& product = products[static_cast<size_t>(processedList[static_cast<size_t>(i)])];
        float x1 = 0.0f;
        float y1 = 0.0f;
        float x2 = 0.0f;
        float y2 = 0.0f;
        product.getRect(x1, y1, x2, y2);
        if (x < x1 || x > x2 || y < y1 || y > y2)
            continue;
        // A fading or freed product still blocks the ones beneath it: the answer is -1, not the
        // next hit.
        return product.isFading() || product.free ? -1 : i;
    }
    return -1;
}

// Later products move down by one index, so an index kept from before this call may name another
// product. Use slotOf and indexOfSlot to follow one product across removals.
void ProcessingMachine::removeProcessed(int index)
{
    if (index < 0 || index >= static_cast<int>(processedList.size()))
        return;
    const int slot = processedList[static_cast<size_t>(index)];
    products[static_cast<size_t>(slot)].dragged = false;
    freeSlots.push(slot);
    processedList.erase(processedList.begin() + index);
}

int ProcessingMachine::slotOf(int index) const
{
    if (index < 0 || index >= static_cast<int>(processedList.size()))
        return -1;
    return processedList[static_cast<size_t>(index)];
}

int ProcessingMachine::indexOfSlot(int slot) const
{
    for (size_t i = 0; i < processedList.size(); ++i) {
        if (processedList[i] == slot)
            return static_cast<int>(i);
    }
    return -1;
}

void ProcessingMachine::updateScreenPosition()
{
    projectToPercent(worldPosition(), screenX, screenY);
}

// loadSaveData reads these values by position, so both methods must change together. Of the
// products only counts are written, not their ages.
void ProcessingMachine::save(std::string& out) const
{
    out += "Processing time elapsed=" + std::to_string(processingElapsed) + "\n";
    out += "Anim frame=" + formatFloat(actor != nullptr ? actor->GetAnimationFrame() : 0.0f) + "\n";
    out += "Product type=" + std::to_string(products.empty() ? -1 : products.front().type) + "\n";
    out += "Products in queue=" + std::to_string(queue.size()) + "\n";
    out += "Products processed=" + std::to_string(processedList.size()) + "\n";
}

void ProcessingMachine::loadSaveData(SectionCursor& in)
{
    const int elapsed = in.nextInt();
    const float frame = in.nextFloat();
    in.skip(1);  // the type of slot 0 stands for no product in particular; the pen's types do
    const int queued = in.nextCount();
    const int processed = in.nextCount();
    processingElapsed = elapsed;
    // A restored machine that was at work has finished its intro long ago.
    if (introPlaying && (elapsed > 0 || queued > 0))
        selectWork();
    if (elapsed > 0 && actor != nullptr) {
        working = true;
        actor->SetAnimationLoop(true);
        actor->SetAnimationID(workAnimation);
        // A frame that is NaN or infinite is skipped, and the animation plays from where it
        // stands.
        if (std::isfinite(frame))
            actor->SetAnimationFrame(frame);
        actor->PlayAnimation(workSpeed);
    }
    for (int i = 0; i < queued; ++i) {
        // The lifetime 1 and the null sprite are placeholders that addProduct replaces. It refuses
        // once the queue is full, so a larger saved count ends the loop early.
        if (!addProduct(Product(rawProductOf(cropType), 1, nullptr, -1, false)))
            break;
    }
    const int restored = processed < kProcessedRestoreLimit ? processed : kProcessedRestoreLimit;
    for (int i = 0; i < restored; ++i) {
        Product product(processedProductOf(cropType), 2 * processingTime, &productSprite, -1, false);
        // Restored products appear at full alpha with no fade running, so their lifetime counts
        // from the first update.
        product.sprite.alpha = product.sprite.maxAlpha;
        product.sprite.fadeDirection = 0;
        product.sprite.bobbing = true;
        products.push_back(product);
        processedList.push_back(static_cast<int>(products.size()) - 1);
    }
}

}  // namespace game
