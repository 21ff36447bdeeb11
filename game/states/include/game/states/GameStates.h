#pragma once

namespace game {

class IntroState;
class MenuState;
class PlayState;
class ShopState;
class StoryState;

// The five game states of one run, null until created. Start-up makes and loads them in
// order, showing a message box for the first that fails, registers them under their names
// and releases them at the end, in an order that leaves nothing calling the menu's sound
// player once it is gone.
struct GameStates {
    StoryState* story = nullptr;
    PlayState* play = nullptr;
    MenuState* menu = nullptr;
    ShopState* shop = nullptr;
    IntroState* intro = nullptr;

    bool createAndLoad();
    void registerAll() const;
    // Releases what was created, loaded game included; safe to call again.
    void release();
};

} // namespace game
