#pragma once

#include <string>

#include "engine/CTVPath.h"
#include "engine/TVTypes.h"
#include "game/common/EffectPlayer.h"

class CTVActor;
class CTVMesh;

namespace kelc::file {
class SectionCursor;
}

namespace game {

class Field;

// The wild boar of a pen: breaks in after a random pause while the pen has seedlings and is
// not selected, runs its path, eats a seedling at each meal, and is caught with a click.
class Boar {
public:
    static constexpr int kSoundGroup = SoundGroupBoar;

    Boar();
    virtual ~Boar() = default;

    void setPath(const CTVPath& source);
    void setAnimationSpeedRange(float min, float max);
    void update(int ms);
    // True when the click caught the boar.
    bool onClick(float x, float y);
    void pause();
    void resume();
    // The truck takes a caged boar away.
    void takeAway();
    void save(std::string& out) const;
    void loadSaveData(kelc::file::SectionCursor& in);
    bool hasSeedlingsLeft() const;
    void getScreenPosition(float& x, float& y) const;

    EffectPlayer* soundPlayer = nullptr;
    CTVActor* actor = nullptr;
    CTVMesh* cage = nullptr;
    CTVPath path;
    Field* field = nullptr;
    int attackIntervalMin = 0;
    int attackIntervalMax = 0;
    int attackInterval = 0;
    int attackTimeElapsed = 0;
    bool attacking = false;
    int eatIntervalMin = 0;
    int eatIntervalMax = 0;
    int eatInterval = 0;
    int eatTimeElapsed = 0;
    bool eating = false;
    float pathSpeed = 1.0f;
    float runAnimationSpeed = 1.5f;
    int runAnimation = 0;
    float eatAnimationSpeedMin = 0.0f;
    float eatAnimationSpeedMax = 0.0f;
    float eatAnimationSpeed = 1.0f;
    int eatAnimation = 0;
    bool catched = false;
    TV_3DVECTOR cagePosition;
    bool waitingForTruck = false;
    bool mayAttack = true;

private:
    void startAttack();
    void startEating();
    void finishEating();
    void capture();
    void playEffect(int entry);
};

}  // namespace game
