#pragma once

#include <array>
#include <memory>

#include "framework/TEvent.h"
#include "framework/TSprite.h"
#include "game/interface/MenuColumn.h"

namespace game {

class Farm;
class Town;

// What the pause menu needs of the play state that owns it; the play state lives in a layer
// above the interface, so it implements this.
class PauseMenuOwner {
public:
    virtual ~PauseMenuOwner() = default;
    // Writes the current game to the profile's save; the menu ignores the result.
    virtual bool save() = 0;
    // Starts the fade-out that saves, unloads the game and returns to the main menu.
    virtual void requestQuit() = 0;
    // The farm and the town of the running game; null while no game is loaded.
    virtual Farm* getFarm() = 0;
    virtual Town* getTown() = 0;
    // The play state's last known mouse position, in percent.
    virtual void setMousePosition(float x, float y) = 0;
};

// The Resume / Save / Quit column that drops down over a running game. While visible it takes
// every input event; once it has rolled back up, the next update resumes the farm and the town.
class PauseMenu {
public:
    static constexpr int kItemCount = 3;
    static constexpr int kItemResume = 0;
    static constexpr int kItemSave = 1;
    static constexpr int kItemQuit = 2;

    explicit PauseMenu(PauseMenuOwner& playState);
    ~PauseMenu();
    PauseMenu(const PauseMenu&) = delete;
    PauseMenu& operator=(const PauseMenu&) = delete;

    // Reads "Data\Scripts\Pause Menu.dat": texture file and source rectangle of each item.
    bool load();
    void open();
    void close();
    // True while visible: nothing behind the menu sees the event.
    bool onEvent(const kelc::tv3du::TEvent& event);
    void update(float dt);
    void render();
    void releaseSprites();

    PauseMenuOwner& playState;
    MenuColumn column;
    // The items as loaded; the column keeps copies, so these live only during load.
    std::array<std::unique_ptr<kelc::tv3du::TSprite>, kItemCount> itemSprites;
    bool visible = false;
    // Off screen from each open until the first mouse move seen while visible, so a click
    // without a move hits no item.
    float mouseX = -10.0f;
    float mouseY = -10.0f;
    int hoveredItem = -1;

private:
    void onMouseUp(int button);
    void finishClosing();
    void updateHover();
};

} // namespace game
