#pragma once

#include <memory>

#include "framework/TEventsListener.h"
#include "framework/TSprite.h"

namespace game {

// One coordinate (percent) gliding towards a target: each step covers the share rate x dt of
// what is left, so it slows as it nears the target and never passes it.
struct IntroMotion {
    float value = 0.0f;
    float target = 0.0f;
    float rate = 0.0f;

    float step(float dt);
};

// The first state of a run: three logos cut from Data\Images\Intro.png slide and fade in turn,
// whatever the input, then the state changes to "Story state". Leaving it releases the logos.
class IntroState : public kelc::tv3du::TEventsListener {
public:
    IntroState() = default;
    ~IntroState() override = default;

    void onLeave(kelc::tv3du::TEventsListener* next) override;
    bool onEvent(const kelc::tv3du::TEvent* event) override;
    bool update(float dt, unsigned ms) override;
    bool render() override;

    bool load();
    // Safe to call again once the logos are released.
    void unload();

    std::unique_ptr<kelc::tv3du::TSprite> logoFirst;
    std::unique_ptr<kelc::tv3du::TSprite> logoSecond;
    std::unique_ptr<kelc::tv3du::TSprite> logoThird;
    float slideRate = 8.0f;
    int phaseTime = 3000;
    float fadeInSpeed = 200.0f;
    float fadeOutSpeed = 1000.0f;
    int timer = 0;
    IntroMotion motionFirst;
    IntroMotion motionSecond;
    IntroMotion motionThird;
    int phase = 0;

private:
    void layout();
    void updateFirstPhase(float dt, unsigned ms);
    void updateSecondPhase(float dt, unsigned ms);
    void updateThirdPhase(float dt, unsigned ms);
    void updateLastPhase(float dt, unsigned ms);
    // Adds ms to the phase timer; true once it reaches length, the timer then restarting.
    bool phaseOver(unsigned ms, int length);
};

} // namespace game
