/*
 * Grows crops and animals on cells and turns their finished work into products. A prototype is
 * loaded from a script, copies take their data from it through copyFrom, and plant puts a copy on
 * a cell. The state then moves between empty, growing, alive and dying as update is called. While
 * alive, update raises readyProducts, and harvest later turns that number into products. Plants
 * time their production by an animation, while animals and fish use a millisecond timer.
 */
#include "game/simulation/Seedling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/CTVActor.h"
#include "engine/CTVMesh.h"
#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"
#include "CropIds.h"
#include "game/common/ScriptVectors.h"
#include "game/common/VectorMath.h"

namespace game {

using kelc::file::SectionCursor;
using kelc::file::TCfgFile;
using kelc::tv3du::TLog;
using kelc::tv3du::TSprite;

namespace {

unsigned nonNegative(int value)
{
    return value < 0 ? 0u : static_cast<unsigned>(value);
}

}  // namespace

Seedling::Seedling(int cropType_, int kind_) : cropType(cropType_), kind(kind_) {}

bool Seedling::load(const std::string& path, CTVScene*, CTVNode*)
{
    TCfgFile script;
    if (!TCfgFile::loadFile(path, script, false, "")) {
        TLog::getInstance()->write("<Seedling: load()> Loading config file\"%s\" FAILED", path.c_str());
        return false;
    }
    const kelc::file::Section* section = script.getSection(0);
    if (section == nullptr) {
        TLog::getInstance()->write("<Seedling: load()> Unable to get section 0");
        return false;
    }
    SectionCursor in(*section);
    ownedSprite = std::make_unique<TSprite>();
    // Only the loaded prototype owns the sprite. Copies get the bare pointer from copyFrom, so the
    // prototype must outlive them.
    productSprite = ownedSprite.get();
    const std::string texture = in.next();
    const unsigned x = nonNegative(in.nextInt());
    const unsigned y = nonNegative(in.nextInt());
    const unsigned width = nonNegative(in.nextInt());
    const unsigned height = nonNegative(in.nextInt());
    if (!productSprite->setTexture(texture, x, y, width, height)) {
        TLog::getInstance()->write("<Seedling: load> Loading sprite \"%s\" FAILED", texture.c_str());
        return false;
    }
    productLifetime = in.nextInt();
    productStackOffset = nextVector(in);
    return true;
}

// Copies pointers, not the actor or sprite behind them, and starts the copy empty with nothing
// ready.
bool Seedling::copyFrom(const Seedling& prototype)
{
    cropType = prototype.cropType;
    actor = prototype.actor;
    productSprite = prototype.productSprite;
    productStackOffset = prototype.productStackOffset;
    productLifetime = prototype.productLifetime;
    readyProducts = 0;
    state = SeedlingEmpty;
    return true;
}

void Seedling::pause()
{
    if (actor != nullptr)
        actor->PauseAnimation();
}

void Seedling::resume()
{
    if (actor != nullptr)
        actor->PlayAnimation(productTime);
}

// The meaning of time depends on the kind: plants pass it to PlayAnimation as a speed, while
// Animal and SeedlingFish multiply it by 1000 and compare it with a timer in milliseconds.
void Seedling::setProductTime(float time, int length)
{
    productTime = time;
    animationLength = length;
}

// Fills freed entries before it lengthens the list. readyProducts is cleared first, so a second
// call straight after adds nothing.
void Seedling::harvest(std::vector<Product>& products)
{
    const int ready = readyProducts;
    readyProducts = 0;
    bool lookForFree = true;
    for (int n = 0; n < ready; ++n) {
        int count = 0;
        size_t taken = products.size();
        for (size_t i = 0; i < products.size(); ++i) {
            const Product& other = products[i];
            if (!other.free) {
                // Counts the products of this cell passed on the way, which sets the height in the
                // stack: with 2 counted, the new one is placed at base plus twice
                // productStackOffset.
                count += other.cellNumber == cellNumber ? 1 : 0;
                continue;
            }
            if (lookForFree) {
                taken = i;
                break;
            }
        }
        const TV_3DVECTOR base = actor != nullptr ? actor->GetPosition() : TV_3DVECTOR();
        // Raw products have type 2 * cropType; the odd number after it is the processed form that
        // ProcessingMachine::finishProduct produces.
        Product product(2 * cropType, productLifetime, productSprite, cellNumber, true);
        product.position = base + productStackOffset * static_cast<float>(count);
        if (taken < products.size()) {
            products[taken] = product;
        } else {
            products.push_back(product);
            // An append means the whole list had no free entry, so the remaining rounds skip the
            // search and count through the full list.
            lookForFree = false;
        }
    }
}

// --- Plant -------------------------------------------------------------------------------

Plant::Plant(int cropType_) : Seedling(cropType_, 0) {}

// Such a crop starts at full width with height 0, and only y changes while it grows or shrinks.
bool Plant::growsInHeightOnly() const
{
    return cropType == kCropWheat;
}

// The actor must not be null; the plant methods check that. Planting is split in two so that
// SeedlingApple can select its animation between the placing and the playing.
void Plant::startPlanting(const TV_3DVECTOR& position, const TV_3DVECTOR& rotation)
{
    actor->SetEnabled(true);
    actor->SetPosition(position);
    actor->SetRotation(rotation);
    actor->SetAnimationLoop(false);
}

void Plant::finishPlanting(const TV_3DVECTOR& scale, float time, int length, int lifetime, int cell)
{
    actor->PlayAnimation(time);
    setProductTime(time, length);
    productLifetime = lifetime;
    cellNumber = cell;
    // Only an empty cell gets the growing phase. A plant started again from any other state, as
    // Plant::update does after each product, stands at full scale and is alive at once.
    if (state == SeedlingEmpty) {
        currentScale = growsInHeightOnly() ? TV_3DVECTOR(scale.x, 0.0f, scale.z) : TV_3DVECTOR();
        actor->SetScale(currentScale);
        targetScale = scale;
        state = SeedlingGrowing;
        return;
    }
    actor->SetScale(scale);
    currentScale = scale;
    targetScale = scale;
    state = SeedlingAlive;
}

void Plant::plant(const TV_3DVECTOR& position, const TV_3DVECTOR& rotation, const TV_3DVECTOR& scale, float,
                  float time, int length, int lifetime, int cell)
{
    if (actor == nullptr)
        return;
    startPlanting(position, rotation);
    finishPlanting(scale, time, length, lifetime, cell);
}

// Returns true while the scale is changing, which makes the callers skip production for that
// update. Height alone decides when the change is over.
bool Plant::growOrShrink(float dt)
{
    // With dt 0.0625 the step is 0.25, so a target height of 1.0 is reached in four updates.
    const float step = dt * 4.0f;
    const bool heightOnly = growsInHeightOnly();
    if (state == SeedlingGrowing) {
        currentScale.y += step;
        if (!heightOnly) {
            currentScale.x += step;
            currentScale.z += step;
        }
        if (targetScale.y <= currentScale.y) {
            // The last step can overshoot, so the exact target is taken over.
            currentScale = targetScale;
            state = SeedlingAlive;
        }
        actor->SetScale(currentScale);
        return true;
    }
    if (state == SeedlingDying) {
        currentScale.y -= step;
        if (!heightOnly) {
            currentScale.x -= step;
            currentScale.z -= step;
        }
        if (currentScale.y <= 0.0f) {
            actor->SetEnabled(false);
            state = SeedlingEmpty;
        }
        actor->SetScale(currentScale);
        return true;
    }
    return false;
}

void Plant::update(float dt, int)
{
    if (actor == nullptr || growOrShrink(dt) || state != SeedlingAlive)
        return;
    if (!actor->IsAnimationFinished())
        return;
    readyProducts += 1;
    // kill leaves the state dying, not empty, so the plant call below restarts the animation at
    // full scale without shrinking or growing. readyProducts survives both calls.
    kill(2);
    const TV_3DVECTOR position = actor->GetPosition();
    const TV_3DVECTOR rotation = actor->GetRotation();
    const TV_3DVECTOR scale = actor->GetScale();
    plant(position, rotation, scale, walkRadius, productTime, animationLength, productLifetime, cellNumber);
}

// Only starts the dying; growOrShrink does the shrinking over the next updates and disables the
// actor at the end. Other modes are ignored.
void Plant::kill(int mode)
{
    if (mode < 0 || mode > 2 || actor == nullptr)
        return;
    actor->StopAnimation();
    state = SeedlingDying;
}

void Plant::setProductTime(float time, int length)
{
    Seedling::setProductTime(time, length);
    // A finished animation is left alone so that update can still see it as finished and count the
    // product. A running one is paused and played again to take on the new speed.
    if (actor == nullptr || actor->IsAnimationFinished())
        return;
    actor->PauseAnimation();
    actor->PlayAnimation(time);
}

// For plants ripeness is the animation frame; Animal returns its production timer instead. A
// stored value only makes sense for the same kind.
float Plant::getRipeValue() const
{
    return actor != nullptr ? actor->GetAnimationFrame() : 0.0f;
}

void Plant::setRipeValue(float value)
{
    if (actor != nullptr && std::isfinite(value))
        actor->SetAnimationFrame(value);
}

// --- SeedlingApple -----------------------------------------------------------------------

SeedlingApple::SeedlingApple(int cropType_) : Plant(cropType_) {}

bool SeedlingApple::growsInHeightOnly() const
{
    return cropType == kCropCarrot;
}

void SeedlingApple::setActor(CTVActor* value)
{
    // The count is kept here because plant, nextRipenessAnimation and setAnimationId all choose by
    // it, so the actor has to be set before planting.
    Seedling::setActor(value);
    animationCount = value != nullptr ? value->GetAnimationCount() : 0;
    ripenessAnimation = 0;
}

void SeedlingApple::plant(const TV_3DVECTOR& position, const TV_3DVECTOR& rotation, const TV_3DVECTOR& scale,
                          float, float time, int length, int lifetime, int cell)
{
    if (actor == nullptr)
        return;
    startPlanting(position, rotation);
    if (animationCount > 0) {
        actor->SetAnimationID(1);
        ripenessAnimation = 1;
    } else {
        ripenessAnimation = 0;
    }
    finishPlanting(scale, time, length, lifetime, cell);
}

void SeedlingApple::update(float dt, int)
{
    if (actor == nullptr || growOrShrink(dt) || state != SeedlingAlive)
        return;
    if (!actor->IsAnimationFinished())
        return;
    // Unlike Plant::update, this neither kills nor replants: the plant stays alive and goes on to
    // its next animation, with one product for each that ends.
    readyProducts += 1;
    nextRipenessAnimation();
}

void SeedlingApple::nextRipenessAnimation()
{
    ripenessAnimation += 1;
    // With 4 animations the order is 1, 2, 3 and then 1 again; 0 is left out of the cycle. An
    // actor without animations stays at 0.
    if (ripenessAnimation >= animationCount)
        ripenessAnimation = animationCount > 0 ? 1 : 0;
    actor->SetAnimationID(ripenessAnimation);
    actor->PlayAnimation(productTime);
}

void SeedlingApple::setAnimationId(int id)
{
    // A saved id the actor does not have keeps the stage planting selected.
    if (actor == nullptr || id < 0 || id >= std::max(animationCount, 1))
        return;
    actor->SetAnimationID(id);
    ripenessAnimation = id;
}

// --- Animal ------------------------------------------------------------------------------

Animal::Animal(int cropType_, float radius) : Seedling(cropType_, 1)
{
    walkRadius = radius;
}

bool Animal::load(const std::string& path, CTVScene* scene, CTVNode* node)
{
    // The base class reads section 0 of the script; the file is then opened again for section 1,
    // which describes the death model.
    if (!Seedling::load(path, scene, node))
        return false;
    TCfgFile script;
    if (!TCfgFile::loadFile(path, script, false, "")) {
        TLog::getInstance()->write("<Animal: load()> Loading config file \"%s\" FAILED", path.c_str());
        return false;
    }
    const kelc::file::Section* section = script.getSection(1);
    if (section == nullptr) {
        TLog::getInstance()->write("<Animal: load()> Unable to get section 1");
        return false;
    }
    deathModel.scene = scene;
    deathModel.parent = node;
    if (!deathModel.load(*section))
        return false;
    hideDeathModel();
    if (deathModel.actor != nullptr)
        deathModel.actor->SetColor(0x88FFFFFF, false);
    if (deathModel.mesh != nullptr)
        deathModel.mesh->SetColor(0x88FFFFFF, false);
    // The speed is taken from the last entry of the section, so it has to stay last in the script.
    deathAnimationSpeed = kelc::file::toFloat(section->entries.back().value);
    return true;
}

bool Animal::copyFrom(const Seedling& prototype)
{
    Seedling::copyFrom(prototype);
    // A prototype that is not an Animal supplies only the common fields.
    const auto* source = dynamic_cast<const Animal*>(&prototype);
    if (source == nullptr)
        return true;
    deathModel.scene = source->deathModel.scene;
    deathModel.parent = source->deathModel.parent;
    deathModel.isActor = source->deathModel.isActor;
    // The death model is cloned because it is moved, shown and hidden separately for each animal.
    deathModel.actor = source->deathModel.actor != nullptr ? source->deathModel.actor->Clone("") : nullptr;
    deathModel.mesh = source->deathModel.mesh != nullptr ? source->deathModel.mesh->Clone("", true) : nullptr;
    deathAnimationSpeed = source->deathAnimationSpeed;
    // buildWalkPath only moves nodes 0 to 4, so they must exist before the animal is planted.
    for (int i = 0; i < 5; ++i)
        walkPath.AddNode(0.0f, 0.0f, 0.0f);
    return true;
}

void Animal::hideDeathModel()
{
    if (deathModel.actor != nullptr)
        deathModel.actor->SetEnabled(false);
    if (deathModel.mesh != nullptr)
        deathModel.mesh->SetEnabled(false);
}

// Takes over the place and rotation of the living actor, which therefore must not be null. Either
// half of the death model may be missing.
void Animal::showDeathModel()
{
    const TV_3DVECTOR position = actor->GetPosition();
    const TV_3DVECTOR rotation = actor->GetRotation();
    if (CTVActor* death = deathModel.actor) {
        death->SetPosition(position.x, position.y + 0.1f, position.z);
        death->SetRotation(rotation);
        death->SetEnabled(true);
        death->SetAnimationLoop(false);
        death->PlayAnimation(deathAnimationSpeed);
    }
    if (CTVMesh* death = deathModel.mesh) {
        death->SetPosition(position.x, position.y + 0.1f, position.z);
        death->SetRotation(rotation);
        death->SetEnabled(true);
    }
}

// Places five nodes on a circle around the cell, at 0, 1.25, 2.5, 3.75 and 5 radians. One more
// step would be 6.25, just short of a full turn, so the closed path is nearly even. The sign of
// the step decides which way round the animal walks.
void Animal::buildWalkPath()
{
    const float step = std::rand() % 100 < 50 ? -1.25f : 1.25f;
    float angle = 0.0f;
    for (int i = 0; i < 5; ++i) {
        walkPath.MoveNode(i, std::cos(angle) * walkRadius + cellPosition.x, cellPosition.y,
                          std::sin(angle) * walkRadius + cellPosition.z);
        angle += step;
    }
}

void Animal::plant(const TV_3DVECTOR& position, const TV_3DVECTOR&, const TV_3DVECTOR& scale, float radius,
                   float time, int, int lifetime, int cell)
{
    if (actor == nullptr)
        return;
    cellPosition = position;
    actor->SetEnabled(true);
    actor->SetScale(0.0f, 0.0f, 0.0f);
    targetScale = scale;
    currentScale = TV_3DVECTOR();
    hideDeathModel();
    productTime = time;
    walkRadius = radius;
    productLifetime = lifetime;
    cellNumber = cell;
    state = SeedlingGrowing;
    // Needs cellPosition and walkRadius, both set above.
    buildWalkPath();
    actor->SetPath(&walkPath, true);
    walkPath.SetClosed(true);
    const int node = std::rand() % 5;
    actor->SetPathPosition(static_cast<float>(node));
    nextNode = node + 1;
    behaviour = 1;
    actor->StopAnimation();
    actor->SetAnimationID(1);
    actor->SetAnimationLoop(false);
    const float length = actor->GetAnimationLength(-1);
    // The length is cut to an int for the remainder, so a length below 1 would divide by zero, and
    // one below 2 could only give frame 0.
    if (length >= 2.0f)
        actor->SetAnimationFrame(static_cast<float>(std::rand() % static_cast<int>(length)));
    actor->PlayAnimation(1.0f);
    behaviourPeriod = 5 + std::rand() % 2;
    behaviourElapsed = 0;
}

bool Animal::animationFinished() const
{
    return actor->IsAnimationFinished();
}

void Animal::restartIdle()
{
    behaviour = 1;
    actor->StopAnimation();
    actor->SetAnimationID(1);
    actor->SetAnimationLoop(false);
    actor->PlayAnimation(1.0f);
}

// behaviour doubles as the animation id: 1 is idle, 2 walks along the path, 3 plays in place.
// Behaviours 1 and 3 last 5 or 6 seconds and then wait for their animation to end, so nothing is
// cut off halfway.
void Animal::updateBehaviour(int ms)
{
    const bool periodOver = static_cast<long long>(behaviourElapsed) >= behaviourPeriod * 1000LL;
    if (behaviour == 1 && periodOver && animationFinished()) {
        behaviourPeriod = 5 + std::rand() % 2;
        behaviourElapsed = 0;
        // Gives 1, 2 or 3, so another idle period may follow an idle one.
        behaviour = 1 + std::rand() % 3;
        actor->StopAnimation();
        actor->SetAnimationID(behaviour);
        if (behaviour == 2) {
            actor->SetAnimationLoop(true);
            actor->FollowPath(0.1f, true);
        } else {
            actor->SetAnimationLoop(false);
        }
        actor->PlayAnimation(1.0f);
        return;
    }
    if (behaviour == 2) {
        // Walking ends on reaching a node, not after a time: with nextNode 3 the animal stops once
        // the path position is 3 or a little more.
        if (static_cast<int>(std::floor(actor->GetPathPosition())) == nextNode) {
            restartIdle();
            nextNode += 1;
            actor->FollowPath(0.0f, false);
        }
        return;
    }
    if (behaviour == 3 && periodOver && animationFinished()) {
        behaviourPeriod = 5 + std::rand() % 2;
        behaviourElapsed = 0;
        restartIdle();
        return;
    }
    if (animationFinished()) {
        // The period is still running, so the short animation is played once more.
        actor->StopAnimation();
        actor->PlayAnimation(1.0f);
    }
    behaviourElapsed += ms;
}

void Animal::update(float dt, int ms)
{
    if (actor == nullptr || state == SeedlingEmpty)
        return;
    if (state == SeedlingDying) {
        // Without a death actor there is no animation to wait for, and a death mesh is hidden on
        // the first update after kill.
        if (CTVActor* death = deathModel.actor) {
            if (!death->IsAnimationFinished())
                return;
            death->StopAnimation();
        }
        hideDeathModel();
        state = SeedlingEmpty;
        return;
    }
    if (state == SeedlingGrowing) {
        const float step = dt * 4.0f;
        currentScale = TV_3DVECTOR(currentScale.x + step, currentScale.y + step, currentScale.z + step);
        if (targetScale.y <= currentScale.y) {
            currentScale = targetScale;
            state = SeedlingAlive;
        }
        actor->SetScale(currentScale);
        return;
    }
    // For a productTime of 3 the timer has to reach 3000. The product comes in the update after
    // that, and the timer starts again from 0 without carrying over the excess.
    if (productionTimer < static_cast<int>(productTime * 1000.0f)) {
        productionTimer += ms;
    } else {
        readyProducts += 1;
        productionTimer = 0;
    }
    updateBehaviour(ms);
}

// The death model takes the place of the living actor, and update clears it away later. Progress
// towards the next product is lost, but readyProducts stays and can still be harvested.
void Animal::kill(int mode)
{
    if ((mode != 0 && mode != 1) || actor == nullptr)
        return;
    productionTimer = 0;
    if (behaviour == 2)
        actor->FollowPath(0.0f, false);
    actor->StopAnimation();
    actor->SetEnabled(false);
    showDeathModel();
    state = SeedlingDying;
}

void Animal::pause()
{
    if (actor == nullptr)
        return;
    if (state == SeedlingDying && deathModel.actor != nullptr)
        deathModel.actor->PauseAnimation();
    // The frame is read before the animation is stopped so that resume can go on from it.
    pausedFrame = actor->GetAnimationFrame();
    actor->StopAnimation();
    if (behaviour == 2)
        actor->FollowPath(0.0f, false);
}

void Animal::resume()
{
    if (actor == nullptr)
        return;
    if (state == SeedlingDying && deathModel.actor != nullptr)
        deathModel.actor->PlayAnimation(deathAnimationSpeed);
    actor->SetAnimationID(behaviour);
    actor->SetAnimationFrame(pausedFrame);
    actor->PlayAnimation(1.0f);
    if (behaviour == 2)
        actor->FollowPath(0.1f, true);
}

float Animal::getRipeValue() const
{
    return static_cast<float>(productionTimer);
}

void Animal::setRipeValue(float value)
{
    // The saved timer is outside input: keep it a finite, non-negative int before converting.
    if (!std::isfinite(value))
        value = 0.0f;
    // The upper limit of 1.0e9 fits in an int and leaves room for the milliseconds update adds.
    productionTimer = static_cast<int>(std::clamp(value, 0.0f, 1.0e9f));
}

void Animal::setVisible(bool visible)
{
    // Without the state test, showing everything would bring back an actor that kill has disabled.
    if (actor != nullptr && state != SeedlingDying && state != SeedlingEmpty)
        actor->SetEnabled(visible);
}

// --- SeedlingFish ------------------------------------------------------------------------

SeedlingFish::SeedlingFish(int cropType_, float radius) : Animal(cropType_, radius) {}

// There is no growing phase, so the state is alive at once. Scale, rotation and walk radius are
// not used.
void SeedlingFish::plant(const TV_3DVECTOR& position, const TV_3DVECTOR&, const TV_3DVECTOR&, float, float time,
                         int length, int lifetime, int cell)
{
    if (actor == nullptr)
        return;
    producing = false;
    cellPosition = position;
    actor->SetEnabled(true);
    actor->SetAnimationFrame(0.0f);
    actor->SetPosition(position);
    hideDeathModel();
    setProductTime(time, length);
    productLifetime = lifetime;
    cellNumber = cell;
    state = SeedlingAlive;
}

// Production has two parts: the timer runs for productTime seconds, then an animation plays, and
// the product counts when that ends. The timer keeps its full value meanwhile, which is what leads
// back to the lower half on each call.
void SeedlingFish::update(float, int ms)
{
    if (actor == nullptr)
        return;
    if (productTime * 1000.0f > static_cast<float>(productionTimer)) {
        productionTimer += ms;
        return;
    }
    if (!producing) {
        actor->PlayAnimation(productionSpeed);
        actor->SetAnimationLoop(false);
        producing = true;
        // Returning here leaves the finished test to a later update, after the new animation has
        // been started.
        return;
    }
    if (!actor->IsAnimationFinished())
        return;
    actor->StopAnimation();
    readyProducts += 1;
    producing = false;
    productionTimer = 0;
}

void SeedlingFish::kill(int mode)
{
    if ((mode != 0 && mode != 1) || actor == nullptr)
        return;
    productionTimer = 0;
    if (producing)
        return;
    actor->StopAnimation();
    actor->SetEnabled(false);
    state = SeedlingEmpty;
}

// Outside production update starts no animation, so there is nothing to pause; the timer stands
// still whenever update is not called.
void SeedlingFish::pause()
{
    if (producing && actor != nullptr)
        actor->PauseAnimation();
}

void SeedlingFish::resume()
{
    if (producing && actor != nullptr)
        actor->PlayAnimation(productionSpeed);
}

}  // namespace game
