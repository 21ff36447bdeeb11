#pragma once

#include "framework/TEventsListener.h"
#include "framework/TSpriteFactory.h"

namespace game {

// Full-screen story pages from Data\Scripts\Story.dat: pages 0 and 1 on the first visit, the
// ending page 2 on every later one. Each page fades in, stays ten seconds or until a click,
// and the last one shown fades out before the state changes to "Menu state".
class StoryState : public kelc::tv3du::TEventsListener {
public:
    static constexpr int kPageTime = 10000;

    StoryState() = default;
    ~StoryState() override;

    void onLeave(kelc::tv3du::TEventsListener* next) override;
    void onEnter(kelc::tv3du::TEventsListener* previous) override;
    bool onEvent(const kelc::tv3du::TEvent* event) override;
    bool update(float dt, unsigned ms) override;
    bool render() override;

    // Loads Story.dat unless it is loaded.
    bool resume();

    bool loaded = false;
    kelc::tv3du::TSpriteFactory pages;
    int page = 0;
    bool fadingOut = false;
    int timer = 0;

private:
    void layout();
    void showNextPage();
    void leavePage();
    kelc::tv3du::TSprite* currentPage() const;
};

} // namespace game
