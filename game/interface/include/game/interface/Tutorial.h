#pragma once

#include <string>

#include "framework/TEvent.h"
#include "framework/TSpriteFactory.h"

namespace kelc::file {
class TCfgFile;
}

namespace game {

class Crop;
class EffectPlayer;
class Farm;
class PlayerInterface;
class Town;

// Hint pictures that walk a new player through the first moves: each step shows one hint and
// waits for a click or for something on the farm. Only the step is saved; 11 and 13 mean
// finished. Hint 10 (the processing machine) interrupts or follows step 9 once per game.
class Tutorial {
public:
    static constexpr int kHintCount = 11;
    static constexpr int kStepFinished = 11;
    static constexpr int kStepFinishedAfterMachine = 13;

    Tutorial(PlayerInterface& playerInterface, Farm& farm, Town& town, EffectPlayer& soundPlayer);
    ~Tutorial() = default;
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    // The hint script, then the step from the save's "[Tutorial]" section.
    bool load(const kelc::file::TCfgFile& save);
    // Appends the "[Tutorial]" section.
    void save(std::string& out) const;
    void onEvent(const kelc::tv3du::TEvent& event);
    void update(float dt);
    void render();
    // Places the hints that stand next to the interface's sprites.
    void layout();

    PlayerInterface& playerInterface;
    Farm& farm;
    Town& town;
    EffectPlayer& soundPlayer;
    kelc::tv3du::TSpriteFactory hints;
    int step = 0;
    int returnStep = -1;
    bool hintSoundPlayed = false;
    bool thirstHintShown = false;
    bool thirstHintDismissed = false;
    bool machineHintDismissed = false;
    bool machineHintShown = false;
    bool productHintHidden = true;

private:
    // Null past the end of the hint list.
    kelc::tv3du::TSprite* hint(int index) const;
    Crop* selectedCrop() const;
    Crop* carrotCrop() const;
    void setCarrotAlert(bool value);
    void fadeIn(int index) const;
    void fadeOut(int index) const;
    void updateHint(int index, float dt) const;
    void drawHint(int index) const;
    bool hintFaded(int index) const;
    void placeCentred(int index, float y) const;
    void advanceTo(int next);
    void playHintSound();
    void playHintSoundOnce();
    bool anyCropThirsty() const;
    bool townHasOrder() const;
    bool showsPreviousHint() const;
    void onMouseUp();
    void onThirstClick();
    void startMachineHint();
    // The selected pen's boar attacks at its next update.
    void sendBoar();
    void updateBoarHint(float dt);
    void updateThirstHint(float dt);
    void updateMachineHint(float dt);
    void updateProductHint(float dt);
};

} // namespace game
