/*
 * Shows the pause menu as a sliding column and turns clicks on its items into resume, save or
 * quit. While visible it claims every event; mouse moves are stored, update() works out the
 * hovered item from them, and a left release acts on that item. Closing takes two stages: close()
 * starts the slide, and once the column has come to rest update() sets the farm and town going
 * again.
 */
#include "game/interface/PauseMenu.h"

#include <new>
#include <string>

#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"
#include "framework/TScreen2D.h"
#include "game/simulation/Farm.h"
#include "game/simulation/Town.h"
#include "platform/VirtualKeys.h"

namespace game {

using kelc::file::SectionCursor;
using kelc::file::TCfgFile;
using kelc::tv3du::TEvent;
using kelc::tv3du::TLog;
using kelc::tv3du::TScreen2D;
using kelc::tv3du::TSprite;

namespace {

// Lies outside the 0 to 100 range of the screen, so no item there is hovered.
constexpr float kOffScreen = -10.0f;
// Translucent yellow at the top fading to transparent at the bottom.
constexpr TV_COLOR kTopColour = 0x99F6DD0D;
constexpr TV_COLOR kBottomLeftColour = 0x00000000;
constexpr TV_COLOR kBottomRightColour = 0x00FFFFFF;

// The line is passed as an argument, so a percent sign in it is not read as a format.
void log(const char* line) { TLog::getInstance()->write("%s", line); }

} // namespace

PauseMenu::PauseMenu(PauseMenuOwner& owner) : playState(owner) {}

PauseMenu::~PauseMenu() = default;

bool PauseMenu::load()
{
    TCfgFile script;
    if (!TCfgFile::loadFile("Data\\Scripts\\Pause Menu.dat", script, false, "")) {
        log("<PauseMenu: load()> Loading config file FAILED");
        return false;
    }
    const kelc::file::Section* section = script.getSection(0);
    if (section == nullptr) {
        log("<PauseMenu: load()> Unable to get main section");
        return false;
    }
    // Each item takes five values by position: texture, x, y, width and height. One value missing
    // or added would shift all that follow.
    SectionCursor in(*section);
    for (auto& item : itemSprites) {
        // The nothrow form gives null instead of throwing, so the failure can be logged and
        // reported.
        item.reset(new (std::nothrow) TSprite());
        if (!item) {
            log("<PauseMenu: load()> Not enough memory to create sprites!");
            releaseSprites();
            return false;
        }
        const std::string texture = in.next();
        const int x = in.nextInt();
        const int y = in.nextInt();
        const int width = in.nextInt();
        const int height = in.nextInt();
        if (!item->setTexture(texture, static_cast<unsigned>(x), static_cast<unsigned>(y),
                              static_cast<unsigned>(width), static_cast<unsigned>(height))) {
            log("<PauseMenu: load()> Loading sprite FAILED");
            releaseSprites();
            return false;
        }
        // The column keeps a copy; the sprites in itemSprites serve the loading alone and are
        // released on success and failure alike.
        column.sprites.push_back(*item);
        column.setPosition(column.x, column.y);
    }
    // Centres the column by its first item: a width of 20 puts x at 40. This has to come before
    // releaseSprites(), which frees that item.
    column.setPosition(50.0f - itemSprites[0]->getWidth() / 2.0f, 0.0f);
    releaseSprites();
    return true;
}

void PauseMenu::releaseSprites()
{
    for (auto& item : itemSprites)
        item.reset();
}

void PauseMenu::open()
{
    // Starting the slide clears the column's idle flag; otherwise the next update() would take the
    // menu for closed and finish it.
    column.open();
    visible = true;
    // Forgets the old mouse position, so a click before the first move hits nothing.
    mouseX = kOffScreen;
    mouseY = kOffScreen;
    hoveredItem = -1;
}

// Visible stays set until the column has slid out. While the column is still sliding in, it
// ignores the call.
void PauseMenu::close() { column.close(); }

bool PauseMenu::onEvent(const TEvent& event)
{
    if (!visible)
        return false;
    switch (event.type) {
    case kelc::tv3du::EventKeyUp:
        if (event.a.i == platform::VK_ESCAPE)
            close();
        break;
    case kelc::tv3du::EventMouseUp:
        onMouseUp(event.a.i);
        break;
    case kelc::tv3du::EventMouseMove:
        mouseX = event.a.f;
        mouseY = event.b.f;
        break;
    default:
        break;
    }
    // Events the menu has no use for are claimed too, so that the caller can keep them from the
    // game behind it.
    return true;
}

void PauseMenu::onMouseUp(int button)
{
    if (button != kelc::tv3du::MouseLeft)
        return;
    // Acts on the item found by the last update(), not on a position in the event.
    switch (hoveredItem) {
    case kItemResume:
        close();
        break;
    case kItemSave:
        playState.save();
        close();
        break;
    case kItemQuit:
        playState.requestQuit();
        close();
        break;
    default:
        break;
    }
}

void PauseMenu::finishClosing()
{
    visible = false;
    // Either may be absent, so each is tested by itself.
    if (Farm* farm = playState.getFarm())
        farm->resume();
    if (Town* town = playState.getTown()) {
        town->setPaused(false);
        town->rebuildProductGroups();
    }
    playState.setMousePosition(kOffScreen, kOffScreen);
}

void PauseMenu::updateHover()
{
    hoveredItem = -1;
    for (int i = 0; i < static_cast<int>(column.sprites.size()) && i < kItemCount; ++i) {
        TSprite& item = column.sprites[static_cast<size_t>(i)];
        const float width = item.getWidth();
        const float height = item.getHeight();
        // Where items overlap, the first match wins, which is also the one the column draws on
        // top.
        if (isPointInRect(mouseX, mouseY, item.x, item.y, item.x + width, item.y + height)) {
            hoveredItem = i;
            return;
        }
    }
}

void PauseMenu::update(float dt)
{
    // Checked before the column moves, so closing finishes in the frame after the slide has ended.
    if (column.idle && column.state == MenuColumn::kStateClosed && visible)
        finishClosing();
    // Uses the positions from before this frame's movement, which are those last drawn.
    updateHover();
    column.update(dt);
}

void PauseMenu::render()
{
    // Idle is tested as well because the state still says closed while the column slides in.
    if (column.idle && column.state == MenuColumn::kStateClosed)
        return;
    const TScreen2D& screen = *TScreen2D::instance;
    screen.immediate2D->DrawFilledBox(0.0f, 0.0f, screen.actualWidth, screen.actualHeight, kTopColour, kTopColour,
                                      kBottomLeftColour, kBottomRightColour);
    column.render();
}

} // namespace game
