/*
 * Takes a pen's boar through four conditions: hidden and counting towards an attack, running along
 * its path, stopped for a meal, and caged for the truck. update drives the first three with two
 * timers and the end of the eating animation, and a finished meal kills one seedling if an
 * occupied cell is found. A click leads from onClick to capture, and takeAway hides the caged boar
 * so that counting can begin again. The actor must be set and setPath called before an attack can
 * start.
 */
#include "game/simulation/Boar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/CTVActor.h"
#include "engine/CTVMesh.h"
#include "framework/SectionCursor.h"
#include "game/common/EffectPlayer.h"
#include "game/simulation/Field.h"
#include "game/simulation/RangeDraw.h"
#include "game/simulation/SaveFormat.h"
#include "game/simulation/Timers.h"

namespace game {

Boar::Boar() = default;

// Appends to the boar's own path without clearing it, so a second call would lengthen the loop.
// The nodes are copied because the actor is given a pointer to this member, while the caller's
// path may be a local.
void Boar::setPath(const CTVPath& source)
{
    for (int i = 0; i < source.GetNodeCount(); ++i)
        path.AddNode(source.GetNode(i));
    if (actor != nullptr)
        actor->SetPath(&path, true);
}

void Boar::setAnimationSpeedRange(float min, float max)
{
    eatAnimationSpeedMin = min;
    eatAnimationSpeedMax = max;
    eatAnimationSpeed = drawTenths(min, max);
}

void Boar::playEffect(int entry)
{
    if (soundPlayer != nullptr)
        soundPlayer->playEffect(kSoundGroup, entry);
}

bool Boar::hasSeedlingsLeft() const
{
    return field != nullptr && field->hasSeedlings();
}

void Boar::update(int ms)
{
    if (waitingForTruck)
        return;
    // The timer is tested before the frame is added, so an attack starts on the update after the
    // interval is reached: with an interval of 30, a timer brought to 30010 acts on the next call.
    if (!attacking) {
        if (reached(attackTimeElapsed, attackInterval)) {
            attackTimeElapsed = 0;
            attackInterval = drawRange(attackIntervalMin, attackIntervalMax);
            startAttack();
        } else if (hasSeedlingsLeft() && mayAttack) {
            addMs(attackTimeElapsed, ms);
        }
        return;
    }
    if (!eating) {
        if (reached(eatTimeElapsed, eatInterval)) {
            eatInterval = drawRange(eatIntervalMin, eatIntervalMax);
            eatTimeElapsed = 0;
            startEating();
        } else {
            addMs(eatTimeElapsed, ms);
        }
        return;
    }
    if (actor->IsAnimationFinished())
        finishEating();
}

void Boar::startAttack()
{
    // Without path points there is nowhere to break in.
    const int nodes = path.GetNodeCount();
    if (nodes < 1)
        return;
    // Entry is at a random whole node, 0 to nodes - 1. An early return above leaves attacking
    // false, so update tries again after another interval.
    attacking = true;
    actor->SetEnabled(true);
    actor->SetPathPosition(static_cast<float>(std::rand() % nodes));
    actor->FollowPath(pathSpeed, true);
    actor->SetAnimationLoop(true);
    actor->SetAnimationID(runAnimation);
    actor->PlayAnimation(runAnimationSpeed);
    playEffect(0);
}

void Boar::startEating()
{
    actor->StopAnimation();
    if (eatAnimation > 0) {
        actor->SetAnimationID(eatAnimation);
        actor->SetAnimationLoop(false);
        actor->PlayAnimation(eatAnimationSpeed);
        // Drawn after use, so this speed applies to the next meal and not to the one just started.
        eatAnimationSpeed = drawTenths(eatAnimationSpeedMin, eatAnimationSpeedMax);
    } else {
        actor->PlayAnimation(eatAnimationSpeed);
    }
    // Looping must be off in both branches because update ends the meal only when the actor
    // reports its animation finished.
    actor->SetAnimationLoop(false);
    actor->FollowPath(0.0f, false);
    eating = true;
    playEffect(0);
}

void Boar::finishEating()
{
    actor->StopAnimation();
    if (runAnimation > 0) {
        actor->SetAnimationID(runAnimation);
        actor->SetAnimationLoop(true);
        actor->PlayAnimation(runAnimationSpeed);
    }
    actor->FollowPath(pathSpeed, true);
    eating = false;
    // The seedling dies at the end of the meal, so a boar caught while eating leaves it alive.
    // With plants left the boar runs on and eats again; otherwise the attack ends and the actor is
    // hidden.
    CellRef meal;
    if (field != nullptr && field->findRandomOccupiedCell(meal)) {
        if (Seedling* seedling = field->seedlingAt(meal))
            seedling->kill(1);
    }
    if (hasSeedlingsLeft())
        return;
    attacking = false;
    attackTimeElapsed = 0;
    actor->SetEnabled(false);
}

void Boar::getScreenPosition(float& x, float& y) const
{
    projectToPercent(actor != nullptr ? actor->GetPosition() : TV_3DVECTOR(), x, y);
}

bool Boar::onClick(float x, float y)
{
    // A hidden or already caged boar does not take the click.
    if (waitingForTruck || (!attacking && !eating))
        return false;
    float bx = 0.0f;
    float by = 0.0f;
    getScreenPosition(bx, by);
    // The distance is in the percent units of projectToPercent. A click at (50, 40) on a boar at
    // (53, 44) is exactly 5 away and still hits.
    if (std::sqrt((x - bx) * (x - bx) + (y - by) * (y - by)) > 5.0f)
        return false;
    capture();
    return true;
}

void Boar::capture()
{
    catched = true;
    attacking = false;
    eating = false;
    // A capture restored from a save can find the actor still hidden, since no attack need have
    // started it.
    if (!actor->IsEnabled())
        actor->SetEnabled(true);
    // Detached from the path so that the actor can stand at the cage position; takeAway attaches
    // it again.
    actor->SetPath(nullptr, true);
    actor->StopAnimation();
    actor->SetAnimationLoop(false);
    if (cage != nullptr) {
        cage->SetEnabled(true);
        cage->SetRotation(actor->GetRotation());
    }
    // catched is true only inside this method; the lasting condition is waitingForTruck, which
    // stops update.
    catched = false;
    waitingForTruck = true;
    actor->SetPosition(cagePosition);
    if (cage != nullptr)
        cage->SetPosition(cagePosition);
    playEffect(1);
}

void Boar::pause()
{
    if (!attacking && !eating)
        return;
    actor->PauseAnimation();
    if (!catched)
        actor->FollowPath(0.0f, false);
}

void Boar::resume()
{
    if (!attacking && !eating)
        return;
    actor->PlayAnimation(runAnimationSpeed);
    if (!catched)
        actor->FollowPath(pathSpeed, true);
}

void Boar::takeAway()
{
    if (!waitingForTruck)
        return;
    actor->SetPath(&path, true);
    catched = false;
    attacking = false;
    eating = false;
    waitingForTruck = false;
    actor->StopAnimation();
    actor->SetEnabled(false);
    if (cage != nullptr)
        cage->SetEnabled(false);
    attackTimeElapsed = 0;
    eatTimeElapsed = 0;
}

void Boar::save(std::string& out) const
{
    out += "Attack time elapsed=" + std::to_string(attackTimeElapsed) + "\n";
    // The meal itself is not saved. It is written as a full eating timer, 8000 for an interval of
    // 8, instead of the 0 the timer holds while eating.
    const long long eaten = eating ? static_cast<long long>(eatInterval) * 1000 : eatTimeElapsed;
    out += "Eat time elapsed=" + std::to_string(eaten) + "\n";
    out += std::string("Is attacking=") + yesNoLine(attacking);
    out += std::string("Is catched=") + yesNoLine(catched);
    out += std::string("Is waiting for truck=") + yesNoLine(waitingForTruck);
    out += "Current node=" + formatFloat(actor != nullptr ? actor->GetPathPosition() : 0.0f) + "\n";
}

void Boar::loadSaveData(kelc::file::SectionCursor& in)
{
    // Reads in the order save writes. The path must already be set, because startAttack needs its
    // nodes.
    attackTimeElapsed = in.nextInt();
    eatTimeElapsed = in.nextInt();
    attacking = false;
    if (in.nextYes())
        startAttack();
    catched = in.nextYes();
    waitingForTruck = in.nextYes();
    if (catched || waitingForTruck)
        capture();
    const float node = in.nextFloat();
    const int nodes = path.GetNodeCount();
    if (!std::isfinite(node) || nodes < 1)
        return;
    // The path is closed, so the place repeats every `nodes`; a small parameter keeps the
    // path following precise.
    float wrapped = std::fmod(node, static_cast<float>(nodes));
    // fmod keeps the sign of its input: with 8 nodes, -1.5 becomes 6.5.
    if (wrapped < 0.0f)
        wrapped += static_cast<float>(nodes);
    // Adding the node count to a tiny negative remainder can round to the count itself, so the
    // result is held just below it.
    actor->SetPathPosition(std::min(wrapped, std::nextafter(static_cast<float>(nodes), 0.0f)));
}

}  // namespace game
