#pragma once

namespace game {

// Positions of the effect groups in Sound.dat; groups 0-8 are the pens, by CropType.
enum SoundGroupId : int {
    SoundGroupMenu = 9,
    SoundGroupInterface = 10,
    SoundGroupShop = 11,
    SoundGroupBoar = 12,
    SoundGroupTutorial = 13,
};

// What the farm needs of the sound player: the simulation plays effects through this, so it
// does not depend on the interface layer that owns the player.
class EffectPlayer {
public:
    virtual ~EffectPlayer() = default;
    // Does nothing when the group or the entry does not exist.
    virtual void playEffect(int group, int entry) = 0;
};

}  // namespace game
