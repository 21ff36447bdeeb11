#pragma once

namespace game {

// What the farm needs of the sound player: the simulation plays effects through this, so it
// does not depend on the interface layer that owns the player.
class EffectPlayer {
public:
    virtual ~EffectPlayer() = default;
    // Does nothing when the group or the entry does not exist.
    virtual void playEffect(int group, int entry) = 0;
};

}  // namespace game
