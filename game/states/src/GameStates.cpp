/*
 * Creates the five states, registers them under the names used to change between them, and frees
 * them. createAndLoad stops at the first load that fails, shows a message box and returns false,
 * leaving what it has made for release. The order is fixed by borrowed pointers: play is built on
 * story, menu on play, and the shop takes the sound player that the menu's load creates.
 */
#include "game/states/GameStates.h"

#include "framework/TWindow.h"
#include "game/states/IntroState.h"
#include "game/states/MenuState.h"
#include "game/states/PlayState.h"
#include "game/states/ShopState.h"
#include "game/states/StateNames.h"
#include "game/states/StoryState.h"
#include "platform/MessageBox.h"

namespace game {
namespace {

void fail(const char* text) { platform::messageBox(text, platform::MessageBoxIcon::Error); }

} // namespace

bool GameStates::createAndLoad()
{
    story = new StoryState();
    if (!story->resume()) {
        fail("<Game: WindMain()> Loading story data failed");
        return false;
    }
    play = new PlayState(story);
    menu = new MenuState(play);
    if (!menu->load()) {
        fail("<Game: WinMain()> Loading menu data FAILED");
        return false;
    }
    shop = new ShopState();
    if (!shop->load(menu->soundPlayer.get(), play)) {
        fail("<Game: WindMain()> Loading shop data failed");
        return false;
    }
    intro = new IntroState();
    if (!intro->load()) {
        fail("<Game: WindMain()> Loading intro data failed");
        return false;
    }
    return true;
}

void GameStates::registerAll() const
{
    kelc::tv3du::TStateManager& manager = kelc::tv3du::TWindow::instance.stateManager;
    manager.registerState(menu, kMenuStateName);
    manager.registerState(play, kPlayStateName);
    manager.registerState(shop, kShopStateName);
    manager.registerState(intro, kIntroStateName);
    manager.registerState(story, kStoryStateName);
}

void GameStates::release()
{
    // The game's pens, boar and interface hold the sound player, so the game goes first.
    if (play != nullptr)
        play->unloadGame();
    if (menu != nullptr)
        menu->unload();
    if (intro != nullptr)
        intro->unload();
    if (story != nullptr) {
        story->pages.clear();
        story->loaded = false;
    }
    // Deleting a null pointer does nothing, so states that a failed load kept from being created
    // need no test here as long as their pointers are null.
    delete menu;
    delete shop;
    delete play;
    delete intro;
    delete story;
    *this = GameStates();
}

} // namespace game
