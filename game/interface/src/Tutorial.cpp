/*
 * Leads the player through numbered steps, in which the step number is also the index of its hint
 * sprite. Mouse releases move the steps on, depending on what the player interface reports as
 * clicked. update() animates and places the hints, and render() draws the current one together
 * with the previous one while it fades. The thirst and machine steps can come in either order, and
 * returnStep records which of them is still open or already done. load() must succeed first,
 * because the steps rely on a complete set of hints.
 */
#include "game/interface/Tutorial.h"

#include <algorithm>

#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"
#include "game/common/EffectPlayer.h"
#include "game/interface/PlayerInterface.h"
#include "game/simulation/Crop.h"
#include "game/simulation/Farm.h"
#include "game/simulation/Town.h"

namespace game {

using kelc::file::Section;
using kelc::file::SectionCursor;
using kelc::file::TCfgFile;
using kelc::tv3du::TEvent;
using kelc::tv3du::TLog;
using kelc::tv3du::TSprite;
using kelc::tv3du::TSpriteFactory;

namespace {

constexpr int kCarrotCrop = 1;
constexpr float kThirstShown = 80.0f;
// This step and the next constant are sprite indexes as well, so changing them means reordering
// the hint script.
constexpr int kStepMachine = 10;
constexpr int kStepThirst = 9;

void log(const char* line) { TLog::getInstance()->write("%s", line); }

// Null when the interface's script holds no such sprite: the hint beside it keeps its place.
TSprite* spriteAt(const TSpriteFactory& sprites, unsigned index) { return sprites.getSprite(index); }

// Null when the list is empty, where back() would be undefined.
TSprite* lastSprite(const TSpriteFactory& sprites)
{
    return sprites.sprites.empty() ? nullptr : sprites.sprites.back().get();
}

const Section* findSection(const TCfgFile& file, const std::string& name)
{
    const auto it = std::find_if(file.sections.begin(), file.sections.end(),
                                 [&name](const Section& s) { return s.name == name; });
    return it == file.sections.end() ? nullptr : &*it;
}

} // namespace

// Only references are kept, so the four objects must outlive the tutorial.
Tutorial::Tutorial(PlayerInterface& playerInterface_, Farm& farm_, Town& town_, EffectPlayer& soundPlayer_)
    : playerInterface(playerInterface_), farm(farm_), town(town_), soundPlayer(soundPlayer_)
{
}

// --- Helpers -----------------------------------------------------------------------------

TSprite* Tutorial::hint(int index) const
{
    // The check comes before the cast, which would turn a negative index into a huge one.
    return index >= 0 ? hints.getSprite(static_cast<unsigned>(index)) : nullptr;
}

Crop* Tutorial::selectedCrop() const { return farm.getCrop(farm.selectedCrop); }

Crop* Tutorial::carrotCrop() const { return farm.getCrop(kCarrotCrop); }

void Tutorial::setCarrotAlert(bool value)
{
    if (Crop* carrot = carrotCrop())
        carrot->alert = value;
}

// Like the other hint helpers, does nothing when the sprite is missing, so the steps needn't test
// for it.
void Tutorial::fadeIn(int index) const
{
    if (TSprite* sprite = hint(index))
        sprite->fadeIn();
}

void Tutorial::fadeOut(int index) const
{
    if (TSprite* sprite = hint(index))
        sprite->fadeOut();
}

void Tutorial::updateHint(int index, float dt) const
{
    if (TSprite* sprite = hint(index))
        sprite->update(dt);
}

void Tutorial::drawHint(int index) const
{
    if (TSprite* sprite = hint(index))
        sprite->draw();
}

// A missing sprite counts as faded, otherwise a step that waits for its hint to disappear would
// never end. The result is also true before a fade has begun, so callers combine it with a
// dismissed flag.
bool Tutorial::hintFaded(int index) const
{
    const TSprite* sprite = hint(index);
    return sprite == nullptr || sprite->fadeDirection == 0;
}

void Tutorial::placeCentred(int index, float y) const
{
    if (TSprite* sprite = hint(index)) {
        // The screen is 100 units wide: a hint 30 wide is placed at 50 - 15 = 35.
        sprite->x = 50.0f - sprite->getWidth() / 2.0f;
        sprite->y = y;
    }
}

// Fades out the hint just below next, so it suits only moves of a single step. Clearing
// hintSoundPlayed lets the new hint sound once.
void Tutorial::advanceTo(int next)
{
    step = next;
    fadeOut(next - 1);
    if (next < kStepFinished) {
        hintSoundPlayed = false;
        fadeIn(next);
    }
}

void Tutorial::playHintSound() { soundPlayer.playEffect(SoundGroupTutorial, 0); }

void Tutorial::playHintSoundOnce()
{
    if (hintSoundPlayed)
        return;
    playHintSound();
    hintSoundPlayed = true;
}

bool Tutorial::anyCropThirsty() const
{
    for (int c = 0; c < kCropCount; ++c) {
        const Crop* crop = farm.getCrop(c);
        // Strictly above the limit: a value of exactly 80 doesn't count. Missing crops are passed
        // over.
        if (crop != nullptr && crop->getThirstyValue() > kThirstShown)
            return true;
    }
    return false;
}

bool Tutorial::townHasOrder() const
{
    const std::vector<Order>& orders = town.getOrders();
    // The order list also holds free card slots, so its being non-empty isn't enough.
    return std::any_of(orders.begin(), orders.end(), [](const Order& o) { return o.state != kOrderCardFree; });
}

// --- Loading and saving ------------------------------------------------------------------

bool Tutorial::load(const TCfgFile& saveFile)
{
    // Every step addresses its hint by index, so a short script is as bad as a missing one.
    if (!hints.loadFromScript("Data\\Scripts\\Tutorial sprites.dat") || hints.sprites.size() < kHintCount) {
        // Leaves no partial set behind, so a later layout() sees too few hints and returns at
        // once.
        hints.clear();
        log("<Tutorial: load()> Loading sprites FAILED");
        return false;
    }
    const Section* section = findSection(saveFile, "Tutorial");
    if (section == nullptr) {
        log("<Tutorial: load()> Can't get tutorial section");
        return false;
    }
    SectionCursor in(*section);
    step = in.nextInt();
    // Hints start fully transparent and become visible only through fadeIn().
    for (const auto& sprite : hints.sprites) {
        sprite->colour = 0x00FFFFFF;
        sprite->alpha = 0.0f;
        sprite->fadeSpeed = 800.0f;
    }
    // The previous step's hint starts transparent, so it has nothing left to fade.
    if (step >= 0 && step < kStepFinished && step != 6)
        fadeIn(step);
    // Steps 7 and 3 are normally prepared by the click that enters them. A loaded game skips that
    // click, so the position and the carrot alert are set here. Step 6 isn't faded in above
    // because updateProductHint() shows its hint once there is a product.
    if (step == 7)
        placeCentred(7, 5.0f);
    if (step == 3)
        setCarrotAlert(true);
    layout();
    return true;
}

void Tutorial::save(std::string& out) const
{
    // Only the step is stored. Section name and entry position must match what load() reads.
    out += "[Tutorial]\nCurrent step=" + std::to_string(step) + "\n\n";
}

void Tutorial::layout()
{
    // The unchecked hint(4), hint(5) and hint(9) below depend on this test.
    if (hints.sprites.size() < kHintCount)
        return;
    // Centres the hint vertically as well: a height of 20 gives y = 50 - 10 = 40.
    placeCentred(0, 50.0f - (hint(0) != nullptr ? hint(0)->getHeight() / 2.0f : 0.0f));
    placeCentred(8, 25.0f - (hint(8) != nullptr ? hint(8)->getHeight() / 2.0f : 0.0f));
    const PlayerInterface& ui = playerInterface;
    if (TSprite* menuButton = spriteAt(ui.barSprites, 2); menuButton != nullptr && hint(1) != nullptr) {
        hint(1)->x = menuButton->x - hint(1)->getWidth();
        hint(1)->y = menuButton->y;
    }
    if (TSprite* icon = spriteAt(ui.cropSprites, 0)) {
        for (const int index : {2, 3}) {
            if (TSprite* sprite = hint(index)) {
                sprite->x = 2.0f;
                sprite->y = icon->getHeight() + 1.0f;
            }
        }
    }
    TSprite* buy = spriteAt(ui.buySprites, 0);
    TSprite* bar = spriteAt(ui.barSprites, 0);
    if (buy != nullptr && bar != nullptr) {
        TSprite& buyHint = *hint(4);
        TSprite& thirstHint = *hint(9);
        // Places the hint left of the buy sprite with a gap of 5% of its own width: a buy sprite
        // 10 wide and a hint 20 wide give 100 - 10 - 21 = 69.
        buyHint.x = 100.0f - buy->getWidth() - 1.05f * buyHint.getWidth();
        buyHint.y = bar->y - 1.1f * buyHint.getHeight();
        thirstHint.x = 100.0f - buy->getWidth() - 1.05f * thirstHint.getWidth();
        // Stacked directly on the buy hint, so buyHint.y has to be computed first.
        thirstHint.y = buyHint.y - thirstHint.getHeight();
    }
    if (TSprite* card = lastSprite(ui.cardSprites)) {
        TSprite& orderHint = *hint(5);
        orderHint.x = 2.0f;
        // Sits above the order cards with a gap of a tenth of its height: card 15 and hint 10 high
        // give 100 - 15 - 11 = 74.
        orderHint.y = 100.0f - card->getHeight() - 1.1f * orderHint.getHeight();
    }
}

// --- Input -------------------------------------------------------------------------------

void Tutorial::onEvent(const TEvent& event)
{
    if (event.type == kelc::tv3du::EventMouseUp)
        onMouseUp();
}

// The conditions read the interface's click fields as they stand now, so the interface has to
// update them before this is called.
void Tutorial::onMouseUp()
{
    const PlayerInterface& ui = playerInterface;
    switch (step) {
    case 0:
        advanceTo(1);
        break;
    case 1:
        // A crop clicked here already does what step 2 waits for, so the tutorial jumps to 3 and
        // hint 2 is never faded in. advanceTo() isn't used because this is a move of two steps.
        if (ui.clickedCrop >= 0) {
            step = 3;
            setCarrotAlert(true);
            fadeIn(3);
        } else {
            advanceTo(2);
        }
        break;
    case 2:
        if (ui.clickedCrop >= 0) {
            setCarrotAlert(true);
            advanceTo(3);
        }
        break;
    case 3:
        setCarrotAlert(false);
        advanceTo(4);
        break;
    case 4:
        if (ui.buyClicked)
            advanceTo(5);
        break;
    case 5:
        // Set without advanceTo(), which would fade in the product hint before a product exists.
        // The flag makes updateProductHint() do that later.
        step = 6;
        productHintHidden = true;
        fadeOut(5);
        break;
    case 6:
        // Clicks count only while the product hint is showing, so the player can't skip it unseen.
        if (!productHintHidden) {
            placeCentred(7, 5.0f);
            advanceTo(7);
        }
        break;
    case 7:
        advanceTo(8);
        sendBoar();
        break;
    case 8:
        // Clicks are ignored until the selected crop's boar is waiting for the truck.
        if (Crop* crop = selectedCrop(); crop != nullptr && crop->getBoar().waitingForTruck)
            advanceTo(9);
        break;
    case kStepThirst:
        onThirstClick();
        break;
    case kStepMachine:
        // The click only starts the fade. updateMachineHint() leaves the step once the fade has
        // ended.
        fadeOut(kStepMachine);
        machineHintDismissed = true;
        break;
    default:
        break;
    }
}

void Tutorial::onThirstClick()
{
    if (thirstHintDismissed || !playerInterface.feedClicked)
        return;
    // A hint that has been drawn is faded out first, and updateThirstHint() completes the step.
    if (thirstHintShown) {
        fadeOut(kStepThirst);
        thirstHintShown = false;
        thirstHintDismissed = true;
        return;
    }
    // The player fed before the hint ever appeared, so the step ends without it. returnStep stays
    // at the thirst step if the machine hint hasn't been shown, which lets startMachineHint()
    // still show it later.
    thirstHintShown = false;
    thirstHintDismissed = false;
    step = kStepFinished;
    returnStep = machineHintShown ? kStepFinished : kStepThirst;
}

// --- Frame -------------------------------------------------------------------------------

bool Tutorial::showsPreviousHint() const { return step >= 1 && step != kStepMachine && returnStep != kStepMachine; }

void Tutorial::update(float dt)
{
    if (step < 0)
        return;
    // The previous hint still needs updates, or its fade-out would stop when the step changes.
    if (showsPreviousHint())
        updateHint(step - 1, dt);
    // Runs before the switch so that a machine step begun here is handled in the same frame.
    startMachineHint();
    switch (step) {
    case 8:
        updateBoarHint(dt);
        break;
    case kStepThirst:
        updateThirstHint(dt);
        break;
    case 5:
        // advanceTo() has already told this hint to fade in, but its updates and sound wait until
        // the town has an order.
        if (townHasOrder()) {
            updateHint(5, dt);
            playHintSoundOnce();
        }
        break;
    case kStepMachine:
        updateMachineHint(dt);
        break;
    case 6:
        updateProductHint(dt);
        break;
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
        updateHint(step, dt);
        playHintSoundOnce();
        break;
    default:
        break;
    }
}

// Starts only during the thirst step or after it has ended with returnStep still pointing to it.
// Once the machine hint is done returnStep no longer does, so it isn't started twice.
void Tutorial::startMachineHint()
{
    const Crop* crop = selectedCrop();
    if (crop == nullptr || !crop->hasProcessingMachine())
        return;
    if ((step != kStepThirst && returnStep != kStepThirst) || step == kStepMachine || returnStep == kStepMachine)
        return;
    // Remembers where to go back to: the thirst step if it was interrupted, the finished step if
    // it was already over.
    returnStep = step;
    step = kStepMachine;
    machineHintShown = true;
    fadeIn(kStepMachine);
}

void Tutorial::sendBoar()
{
    if (Crop* crop = selectedCrop()) {
        Boar& boar = crop->getBoar();
        // The interval is in seconds and the elapsed time in milliseconds, so an interval of 30
        // becomes 30000 and the attack is due at once.
        boar.attackTimeElapsed = boar.attackInterval * 1000;
    }
}

void Tutorial::updateBoarHint(float dt)
{
    Crop* crop = selectedCrop();
    if (crop == nullptr)
        return;
    const Boar& boar = crop->getBoar();
    // The hint is animated and its sound played only while the boar is there to be seen.
    if (boar.attacking || boar.eating) {
        playHintSoundOnce();
        updateHint(8, dt);
        return;
    }
    // The selected pen's boar never attacks by itself: one that got away uncaught, or a step
    // loaded from a save, would leave this step waiting for ever.
    if (!boar.waitingForTruck)
        sendBoar();
}

void Tutorial::updateThirstHint(float dt)
{
    // After dismissal the updates continue even if no crop is thirsty any more, otherwise the
    // fade-out would never finish.
    if (anyCropThirsty() || thirstHintDismissed)
        updateHint(kStepThirst, dt);
    if (!thirstHintDismissed || !hintFaded(kStepThirst))
        return;
    thirstHintDismissed = false;
    // If the machine hint is already done, both steps are over. Otherwise returnStep keeps the
    // thirst step, which leaves the machine hint able to start.
    returnStep = returnStep == kStepMachine ? kStepFinished : kStepThirst;
    step = kStepFinished;
}

void Tutorial::updateMachineHint(float dt)
{
    if (Crop* crop = selectedCrop(); crop != nullptr && hint(kStepMachine) != nullptr) {
        ProcessingMachine& machine = crop->getProcessingMachine();
        // The screen position is refreshed before it is read, so the hint follows the machine. It
        // is centred on it and raised by 20: a machine at (50, 60) and a hint of 30 by 10 give
        // (35, 35).
        machine.updateScreenPosition();
        TSprite& sprite = *hint(kStepMachine);
        sprite.x = machine.screenX - sprite.getWidth() / 2.0f;
        sprite.y = machine.screenY - sprite.getHeight() / 2.0f - 20.0f;
    }
    updateHint(kStepMachine, dt);
    if (!machineHintDismissed || !hintFaded(kStepMachine))
        return;
    // Goes back to the thirst step if that was interrupted. Setting returnStep to the machine step
    // marks this hint as done for updateThirstHint() and startMachineHint().
    step = returnStep == kStepThirst ? kStepThirst : kStepFinishedAfterMachine;
    returnStep = kStepMachine;
    machineHintDismissed = false;
}

void Tutorial::updateProductHint(float dt)
{
    TSprite* sprite = hint(6);
    if (sprite == nullptr)
        return;
    Crop* crop = selectedCrop();
    const Product* product = crop != nullptr ? crop->getFirstProduct() : nullptr;
    if (product != nullptr) {
        // Only the change from hidden to shown starts the fade and the sound. Both happen again
        // when a product appears after the last one has gone.
        if (productHintHidden) {
            sprite->fadeIn();
            productHintHidden = false;
            playHintSound();
        }
        sprite->x = product->sprite.x - sprite->getWidth() / 2.0f;
        sprite->y = product->sprite.y - sprite->getHeight();
    } else if (!productHintHidden) {
        sprite->fadeOut();
        productHintHidden = true;
    }
    // Updated without a product too, so the fade-out can finish.
    sprite->update(dt);
}

// --- Drawing -----------------------------------------------------------------------------

void Tutorial::render()
{
    if (step < 0 || step > kStepFinished)
        return;
    if (showsPreviousHint())
        drawHint(step - 1);
    if (step == kStepThirst) {
        if (anyCropThirsty() || thirstHintDismissed) {
            // Records that the hint has really been drawn, by which onThirstClick() tells a hint
            // to dismiss from one the player never saw.
            thirstHintShown = true;
            drawHint(kStepThirst);
        }
        return;
    }
    // Steps after the machine step have no hint of their own to draw.
    if (step <= kStepMachine)
        drawHint(step);
}

} // namespace game
