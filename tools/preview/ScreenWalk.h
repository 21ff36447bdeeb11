#pragma once

#include <initializer_list>
#include <string>

#include "game/states/IntroState.h"
#include "game/states/MenuState.h"
#include "game/states/PlayState.h"
#include "game/states/ShopState.h"
#include "game/states/StoryState.h"

class CTVGraphicEffect;

namespace preview {

// The states as start-up makes them, loaded and registered under their names by load(). The
// run folder is the working directory and the 2D layer exists.
struct GameStates {
    game::StoryState story;
    game::PlayState play{&story};
    game::MenuState menu{&play};
    game::ShopState shop;
    game::IntroState intro;

    GameStates() = default;
    ~GameStates();
    GameStates(const GameStates&) = delete;
    GameStates& operator=(const GameStates&) = delete;

    bool load();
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
// tutorial's first hints, each pen with seedlings, products, orders and the boar, the pause
// menu, the level board, the shop and the game-won board. It updates the current state as the
// main loop does, draws it through draw() and calls shot() once each screen is up and drawn.
class ScreenWalk {
public:
    explicit ScreenWalk(GameStates& states) : s_(states) {}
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

    GameStates& s_;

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
    void play();
    void shop();
    void wonBoard();

    int failures_ = 0;
};

}  // namespace preview
