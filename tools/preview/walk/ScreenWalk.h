#pragma once

#include <initializer_list>
#include <string>

#include "game/states/GameStates.h"
#include "game/states/IntroState.h"
#include "game/states/MenuState.h"
#include "game/states/PlayState.h"
#include "game/states/ShopState.h"
#include "game/states/StoryState.h"

class CTVGraphicEffect;

namespace preview {

// The game's states as start-up makes them, loaded and registered under their names by load(),
// unregistered and released with the object. The run folder is the working directory and the
// 2D layer exists.
class RegisteredStates {
public:
    RegisteredStates() = default;
    ~RegisteredStates();
    RegisteredStates(const RegisteredStates&) = delete;
    RegisteredStates& operator=(const RegisteredStates&) = delete;

    bool load();
    game::StoryState& story() const { return *states_.story; }
    game::PlayState& play() const { return *states_.play; }
    game::MenuState& menu() const { return *states_.menu; }
    game::ShopState& shop() const { return *states_.shop; }
    game::IntroState& intro() const { return *states_.intro; }

private:
    game::GameStates states_;
};

// Makes the window report every size the options know, at 32 bits, so that the menu offers all
// of them whatever the display has.
void offerEveryKnownSize();
// Adds the profile and makes it the current one.
bool addCurrentProfile(const std::string& name);
// Writes a new game over the current profile's save, with every pen, palette and machine, so
// that every pen can be shown.
bool resetSave();

// Walks the game through every screen a player meets, at the current screen size: the intro,
// the story pages, the menu with each column open, the name entry, the goal banner, the
// tutorial's first hints, each pen with seedlings, products, orders, the boar and the truck at
// the pen's stop, the pause menu, the level board, the shop and the game-won board. It updates
// the current state as the main loop does, draws it through draw() and calls shot() once each
// screen is up and drawn.
class ScreenWalk {
public:
    explicit ScreenWalk(RegisteredStates& states) : s_(states) {}
    virtual ~ScreenWalk() = default;
    ScreenWalk(const ScreenWalk&) = delete;
    ScreenWalk& operator=(const ScreenWalk&) = delete;

    void run();
    int failures() const { return failures_; }

protected:
    // Called before each update; a walk with its own clock moves it on by one frame.
    virtual void tick() {}
    // Renders the current state once.
    virtual void draw() = 0;
    virtual void shot(const std::string& name) = 0;
    void fail(const char* what);

    RegisteredStates& s_;

private:
    kelc::tv3du::TEventsListener& current() const;
    void frame(bool drawn = true);
    void wait(float seconds, bool drawn = true);
    void waitForFade(CTVGraphicEffect& fade);
    void snap(const std::string& name);

    void intro();
    void story();
    void openColumns(std::initializer_list<int> chain);
    void menu();
    void dismissBanner();
    void flyTo(int crop);
    void waitForCamera();
    void stockFarm();
    void sendBoar(int crop);
    void parkTruck(int crop);
    void play();
    void shop();
    void wonBoard();

    int failures_ = 0;
};

}  // namespace preview
