/*
 * Runs the main menu: columns of clickable sprites that slide in and out, profile slots with name
 * entry, volumes, display modes and a high score drawer. Clicks go from onMouseUp through
 * clickItem to a handler for the column. Opening a column, starting the game, quitting and the new
 * layout after a mode change are only noted in pendingColumn, startPending, quitPending and
 * relayoutPending; update carries them out once the side columns have stopped sliding. load must
 * succeed before onEnter, because the layout, fade and sound calls there use what it creates.
 */
#include "game/states/MenuState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/ScrambleKey.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"
#include "framework/TScreen2D.h"
#include "framework/TWindow.h"
#include "game/common/Widen.h"
#include "game/interface/ProfilesList.h"
#include "game/states/PlayState.h"
#include "game/states/StateNames.h"
#include "platform/MessageBox.h"
#include "platform/VirtualKeys.h"

namespace game {
namespace {

using kelc::file::TCfgFile;
using kelc::tv3du::TEvent;
using kelc::tv3du::TEventsListener;
using kelc::tv3du::TLog;
using kelc::tv3du::TScreen2D;
using kelc::tv3du::TSprite;
using kelc::tv3du::TVideoMode;
using kelc::tv3du::TWindow;

constexpr const char* kSpritesPath = "Data\\Scripts\\Menu\\Sprites.dat";
constexpr const char* kFontPath = "Data\\Fonts\\Menu font.fnt";
constexpr const char* kDefaultSave = "Data\\Scripts\\Default.dat";
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kPanelShade = 0xEE000000;
constexpr int kEffectClick = 0;
constexpr int kEffectKey = 1;
// Copied once for each listed display mode; it is also the last sprite of the slots column.
constexpr unsigned kResolutionSprite = 13;
constexpr int kSlotsColumn = 2;
constexpr int kNameColumn = 4;
constexpr int kInfoColumn = 5;
constexpr int kVolumeColumn = 6;
constexpr int kModesColumn = 7;

// The script sprites of each column, first and last, except column 7.
struct ColumnSprites {
    int column;
    unsigned first;
    unsigned last;
};

// Both ends are included, and an item's index is its sprite number less first: in {4, 16, 18}
// sprite 18 is item 2, the one clickItem takes as confirming the name.
constexpr ColumnSprites kColumnSprites[] = {
    {8, 19, 21}, {2, 9, 13}, {3, 14, 15}, {4, 16, 18}, {5, 22, 22}, {6, 23, 24}, {9, 25, 27},
};

// Rounds because steps of 0.1 drift in a float: 0.6999999 counts as 7, where truncation would give
// 6.
int tenths(float volume) { return static_cast<int>(std::lround(volume * 10.0f)); }

// Control codes fall outside these ranges, so Backspace and Enter cannot get into a name as
// characters; onKeyUp handles them as keys.
bool isNameCharacter(int code)
{
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9');
}

bool isOnItem(TSprite& item, float x, float y)
{
    const float width = item.getWidth();
    const float height = item.getHeight();
    // A closed column hangs above the screen and takes no clicks.
    if (item.y + height <= 0.0f)
        return false;
    return isPointInRect(x, y, item.x, item.y, item.x + width, item.y + height);
}

ProfilesList& profilesList() { return ProfilesList::instance(); }

} // namespace

MenuState::MenuState(PlayState* playState_) : playState(playState_)
{
    // startGame goes through this callable. It captures this, so it must not be called after the
    // menu is gone; with no play state it returns false, which update reports as a failed load.
    loadGame = [this](const std::string& savePath) {
        return playState != nullptr && playState->loadGame(savePath, this);
    };
}

MenuState::~MenuState() { unload(); }

// The order matters: fillColumns copies sprites that loadSprites has read, and layoutColumns
// measures the filled columns and moves the drawer, so hiScoreDrawer must be set before it. A
// sound player left from an earlier load is kept.
bool MenuState::load()
{
    TLog& log = *TLog::getInstance();
    log.write("<MenuState: load()> Start...");
    if (!loadSprites()) {
        log.write("<MenuState: load()> Loading scripts FAILED");
        return false;
    }
    if (!hiScores.load())
        return false;
    configPath = profilesList().folder + "Config.dat";
    fillColumns();
    // The drawer is the script's last sprite, used in place rather than copied, so the pointer
    // holds only until sprites is cleared; unload resets it for that reason.
    hiScoreDrawer = sprites.getSprite(static_cast<unsigned>(sprites.sprites.size() - 1));
    layoutColumns();

    font = std::make_unique<kelc::tv3du::TText>();
    if (!font->load(kFontPath)) {
        log.write("<MenuState: load()> Unable to load font");
        return false;
    }
    if (!soundPlayer) {
        soundPlayer = std::make_unique<SoundPlayer>();
        if (!soundPlayer->load()) {
            log.write("<MenuState: load()> Loading sound player data FAILED");
            return false;
        }
        log.write("<MenuState: load()> Loading sound player data SUCCESSFUL");
    }
    if (playState != nullptr)
        playState->soundPlayer = soundPlayer.get();
    fade = std::make_unique<CTVGraphicEffect>();
    selectModesInForce();

    ProfilesList& list = profilesList();
    // lastUsed is checked at both ends because it may be negative or point past a shorter list;
    // then no profile is selected here.
    if (list.lastUsed >= 0 && static_cast<std::size_t>(list.lastUsed) < list.profiles.sections.size())
        list.selectProfile(list.profiles.sections[static_cast<std::size_t>(list.lastUsed)]);
    log.write("<MenuState: load()> ...End");
    return true;
}

// A script shorter than the sprites the menu addresses fails like one that does not load.
bool MenuState::loadSprites()
{
    sprites.clear();
    if (!sprites.loadFromScript(kSpritesPath))
        return false;
    if (sprites.sprites.size() >= kSpriteCount)
        return true;
    sprites.clear();
    return false;
}

void MenuState::unload()
{
    font.reset();
    fade.reset();
    // Must come before the reset below, or the play state would keep a pointer to a deleted
    // player. The comparison leaves alone a player that somebody else has set.
    if (playState != nullptr && playState->soundPlayer == soundPlayer.get())
        playState->soundPlayer = nullptr;
    soundPlayer.reset();
    hiScoreDrawer = nullptr;
    sprites.clear();
}

// Columns get their own copies, so sliding them leaves the factory's sprites where they are.
// Emptying the columns first keeps a second load from doubling the items, including the rows that
// listResolutions appends.
void MenuState::fillColumns()
{
    for (MenuColumn& column : columns)
        column.sprites.clear();
    const auto append = [this](int column, unsigned first, unsigned last) {
        for (unsigned i = first; i <= last; ++i)
            columns[static_cast<std::size_t>(column)].sprites.push_back(*sprites.getSprite(i));
    };
    append(0, 1, 5);
    append(1, 6, 8);
    listResolutions();
    listQualityChoices();
    for (const ColumnSprites& entry : kColumnSprites)
        append(entry.column, entry.first, entry.last);
}

// Only the sizes the 2D layer knows, in 32 bits, each size once: the adapter lists a size
// once per refresh rate, which would run the column off the screen.
void MenuState::listResolutions()
{
    resolutions.clear();
    for (const TVideoMode& mode : TWindow::instance.videoModes) {
        if (mode.colorDepth != 32)
            continue;
        for (const TScreen2D::FitRow& row : TScreen2D::fitTable) {
            if (mode.width != row.width || mode.height != row.height)
                continue;
            bool listed = false;
            for (const ResolutionEntry& entry : resolutions)
                listed = listed || (entry.width == mode.width && entry.height == mode.height);
            if (listed)
                continue;
            const std::string text =
                std::to_string(mode.width) + "x" + std::to_string(mode.height) + "x" + std::to_string(mode.colorDepth);
            // Entry and sprite are appended together, so row n of the column is resolutions[n];
            // onDisplayMode and the row texts rely on this.
            resolutions.push_back({mode.width, mode.height, mode.colorDepth, widen(text)});
            columns[kModesColumn].sprites.push_back(*sprites.getSprite(kResolutionSprite));
        }
    }
}

// Gives three choices on every path, in the order of the three sprites of column 8, as pairs of
// texture filter and antialiasing. With 8 samples they are {1, 0}, {2, 4}, {2, 8}; with 2 samples
// {1, 0}, {2, 0}, {2, 2}; with none {1, 0}, {2, 0}, {3, 0}.
void MenuState::listQualityChoices()
{
    const int samples = TWindow::instance.maxAntialiasing;
    qualityChoices.clear();
    qualityChoices.push_back({1, 0});
    if (samples >= 4) {
        qualityChoices.push_back({2, samples / 2});
        qualityChoices.push_back({2, samples});
    } else if (samples >= 2) {
        qualityChoices.push_back({2, 0});
        qualityChoices.push_back({2, 2});
    } else {
        qualityChoices.push_back({2, 0});
        qualityChoices.push_back({3, 0});
    }
}

void MenuState::selectModesInForce()
{
    const TVideoMode& mode = TWindow::instance.currentMode;
    // Stays -1 when the running size is not in the list; onQuality then notes the choice without
    // switching the mode.
    selectedResolution = -1;
    for (std::size_t i = 0; i < resolutions.size() && selectedResolution < 0; ++i) {
        if (resolutions[i].width == mode.width && resolutions[i].height == mode.height)
            selectedResolution = static_cast<int>(i);
    }
    selectedQuality = -1;
    for (std::size_t i = 0; i < qualityChoices.size(); ++i) {
        if (qualityChoices[i].textureFilter == mode.textureFilter)
            selectedQuality = static_cast<int>(i);
    }
}

void MenuState::layoutBackground()
{
    // Puts the mouse off the screen, whose coordinates run from 0 to 100, until the next move
    // event gives its place.
    mouseX = -1.0f;
    mouseY = -1.0f;
    TSprite& background = *sprites.getSprite(0);
    background.scaleX = 1.0f;
    background.scaleY = 1.0f;
    background.x = (100.0f - background.getWidth()) / 2.0f;
    background.y = (100.0f - background.getHeight()) / 2.0f;
}

// Sets three places side by side, a tenth of an item apart. With items 20 wide and Play at 2, they
// start at 2, 2 + 22 = 24 and 24 + 22 = 46. Columns sharing a place take turns there: the click
// handlers close the others before one opens.
void MenuState::layoutColumns()
{
    TSprite& play = columns[0].sprites[0];
    const float w0 = play.getWidth();
    columns[0].setPosition(0.1f * w0, 0.0f);
    const float x1 = play.x + 1.1f * w0;
    const float x2 = x1 + 1.1f * columns[1].sprites[0].getWidth();
    for (const int i : {1, 2, 9})
        columns[static_cast<std::size_t>(i)].setPosition(x1, 0.0f);
    for (const int i : {3, 4, 6, 7, 8})
        columns[static_cast<std::size_t>(i)].setPosition(x2, 0.0f);
    columns[kInfoColumn].setPosition(50.0f - sprites.getSprite(22)->getWidth() / 2.0f, 0.0f);
    nameEntryX = x2;
    hiScoreDrawer->x = 50.0f - hiScoreDrawer->getWidth() / 2.0f;
    // Leaves the top tenth in view at the bottom edge: a drawer 60 high stands at 94.
    hiScoreDrawer->y = 100.0f - 0.1f * hiScoreDrawer->getHeight();
}

// A slide cut short when the menu was left ends where it was going.
void MenuState::settleColumn(MenuColumn& column)
{
    if (column.idle)
        return;
    column.state = column.opening ? MenuColumn::kStateOpen : MenuColumn::kStateClosed;
    column.opening = false;
    column.closing = false;
    column.idle = true;
}

// Starting a game leaves input disabled, startPending set and the main column closed, so a return
// to the menu has to undo all three here. The save is read again because the game just played may
// have changed it.
void MenuState::onEnter(TEventsListener*)
{
    layoutBackground();
    for (MenuColumn& column : columns)
        settleColumn(column);
    layoutColumns();
    inputEnabled = true;
    fadeOutRequested = false;
    startPending = false;
    quitPending = false;
    nameEntryActive = false;
    fade->FadeIn(kFadeInTime);
    columns[0].open();
    refreshProfileNames();
    soundPlayer->randomEffectsOn = false;
    updateVolumeTexts();
    checkGameFinished();
}

// The answer is the third entry of the save's last section. With no profile, an unreadable save or
// fewer than three entries it stays false, and Play starts without asking about a reset.
void MenuState::checkGameFinished()
{
    gameFinished = false;
    if (profilesList().currentProfile() == nullptr)
        return;
    TCfgFile save;
    if (!TCfgFile::loadFile(profilesList().currentSavePath(), save, false, kelc::file::scrambleKey()))
        return;
    if (save.sections.empty() || save.sections.back().entries.size() < 3)
        return;
    gameFinished = save.sections.back().entries[2].value == "yes";
}

// Column 0 is left out, so the main column may still be sliding when this returns true.
bool MenuState::areColumnsIdle() const
{
    for (int i = 1; i < kColumnCount; ++i) {
        if (!columns[static_cast<std::size_t>(i)].idle)
            return false;
    }
    return true;
}

// Leaves the main column open; starting and quitting close it themselves.
void MenuState::closeColumns()
{
    for (int i = 1; i < kColumnCount; ++i)
        columns[static_cast<std::size_t>(i)].close();
    infoShown = false;
}

// Starting and quitting take several frames: the click sets fadeOutRequested, the first frame with
// idle side columns begins the fade-out and clears it, and a later frame with the fade finished
// starts the game or returns false to quit. A failed start also returns false, after a message
// box. A new layout waits for idle columns too, so none is moved in mid-slide.
bool MenuState::update(float dt, unsigned ms)
{
    soundPlayer->update(dt, static_cast<int>(ms));
    if (areColumnsIdle()) {
        // Without the fadeOutRequested test, a fade-in that ended long ago would count as finished
        // and the game would start before the screen went dark.
        if (startPending && !fadeOutRequested && fade->IsFadeFinished()) {
            if (startGame()) {
                changeState(kPlayStateName);
                return true;
            }
            platform::messageBox("<MenuState: update()> Loading game FAILED", platform::MessageBoxIcon::Error);
            return false;
        }
        if ((startPending || quitPending) && fadeOutRequested) {
            fade->FadeOut(kFadeOutTime);
            fadeOutRequested = false;
        } else if (quitPending && fade->IsFadeFinished()) {
            return false;
        } else if (!quitPending && relayoutPending) {
            relayoutPending = false;
            layoutBackground();
            layoutColumns();
            pendingColumn = 0;
        }
        if (pendingColumn >= 0) {
            MenuColumn& column = columns[static_cast<std::size_t>(pendingColumn)];
            // The name column opens in different places, set by onPlay or onProfileSlot. It is
            // moved only while closed, so that it does not jump in view.
            if (pendingColumn == kNameColumn && column.state == MenuColumn::kStateClosed)
                column.setPosition(nameEntryX, column.y);
            column.open();
            pendingColumn = -1;
        }
    }
    for (MenuColumn& column : columns)
        column.update(dt);
    return true;
}

bool MenuState::startGame() { return loadGame(profilesList().currentSavePath()); }

bool MenuState::onEvent(const TEvent* event)
{
    if (event == nullptr)
        return true;
    // The payload depends on the type: a character, key or button is an integer in a, while a
    // mouse position is two floats in a and b.
    switch (event->type) {
    case kelc::tv3du::EventChar:
        onChar(event->a.i);
        break;
    case kelc::tv3du::EventKeyUp:
        if (event->a.i == platform::VK_ESCAPE)
            return false;
        onKeyUp(event->a.i);
        break;
    case kelc::tv3du::EventMouseUp:
        onMouseUp(event->a.i);
        break;
    case kelc::tv3du::EventMouseMove:
        onMouseMove(event->a.f, event->b.f);
        break;
    default:
        break;
    }
    return true;
}

void MenuState::onMouseUp(int button)
{
    if (!inputEnabled)
        return;
    playEffect(kEffectClick);
    // With the info panel up, a click of whichever button and wherever it lands only closes the
    // panel, so this comes before the test for the left button.
    if (infoShown) {
        columns[kInfoColumn].close();
        infoShown = false;
        return;
    }
    if (button != kelc::tv3du::MouseLeft)
        return;
    for (int c = 0; c < kColumnCount; ++c) {
        MenuColumn& column = columns[static_cast<std::size_t>(c)];
        for (std::size_t i = 0; i < column.sprites.size(); ++i) {
            if (isOnItem(column.sprites[i], mouseX, mouseY))
                clickItem(c, static_cast<int>(i));
        }
    }
}

// The hover test uses the drawer's present place. Lowered, only the visible tenth reacts; raised,
// the whole drawer keeps itself up. At a height of 60 it moves between 94 and 40. Raising it
// closes the side columns.
void MenuState::onMouseMove(float x, float y)
{
    mouseX = x;
    mouseY = y;
    TSprite& drawer = *hiScoreDrawer;
    const float width = drawer.getWidth();
    const float height = drawer.getHeight();
    if (isPointInRect(x, y, drawer.x, drawer.y, drawer.x + width, drawer.y + height)) {
        closeColumns();
        drawer.y = 100.0f - height;
    } else {
        drawer.y = 100.0f - 0.1f * height;
    }
    drawer.x = 50.0f - width / 2.0f;
}

void MenuState::clickItem(int column, int item)
{
    switch (column) {
    case 0: onMainItem(item); break;
    case 1: onOptionsItem(item); break;
    case kSlotsColumn: onProfileSlot(item); break;
    case 3:
        if (item == 0)
            onUse();
        else
            onDelete();
        break;
    case kNameColumn:
        if (item == 2)
            onNameEntered();
        break;
    case kVolumeColumn: onVolumeClick(); break;
    case kModesColumn: onDisplayMode(item); break;
    case 8: onQuality(item); break;
    case 9: onFinishedAnswer(item); break;
    default: break;
    }
}

// Quit comes before the idle test, so it works while columns slide; other items are ignored until
// they stop. closeColumns clears infoShown, so Info must set it afterwards.
void MenuState::onMainItem(int item)
{
    enum { Play, Options, Profiles, Info, Quit };
    if (item == Quit) {
        soundPlayer->saveVolumes();
        closeColumns();
        columns[0].close();
        quitPending = true;
        inputEnabled = false;
        fadeOutRequested = true;
        return;
    }
    if (!areColumnsIdle())
        return;
    closeColumns();
    switch (item) {
    case Play:
        if (gameFinished)
            pendingColumn = 9;
        else
            onPlay();
        break;
    case Options: pendingColumn = 1; break;
    case Profiles:
        refreshProfileNames();
        pendingColumn = kSlotsColumn;
        break;
    case Info:
        pendingColumn = kInfoColumn;
        infoShown = true;
        break;
    default: break;
    }
}

// With a profile this only notes the start, and update does the rest. Without one it opens name
// entry where the slots column would stand, and startAfterName makes onNameEntered go on to start
// the game.
void MenuState::onPlay()
{
    if (profilesList().currentProfile() != nullptr) {
        columns[0].close();
        inputEnabled = false;
        fadeOutRequested = true;
        startPending = true;
        return;
    }
    nameEntryX = columns[kSlotsColumn].x;
    selectedSlot = 0;
    pendingColumn = kNameColumn;
    nameEntryActive = true;
    startAfterName = true;
    typedName.clear();
}

// Item 1 puts the default save in place before onPlay, so the game that follows loads the reset
// one. Item 2 just closes the question, and item 0 does nothing.
void MenuState::onFinishedAnswer(int item)
{
    if (item == 1) {
        profilesList().resetSave(kDefaultSave);
        closeColumns();
        onPlay();
    } else if (item == 2 && areColumnsIdle()) {
        closeColumns();
    }
}

void MenuState::onOptionsItem(int item)
{
    if (!areColumnsIdle())
        return;
    for (const int i : {6, 7, 8})
        columns[static_cast<std::size_t>(i)].close();
    // The three option items map to neighbouring columns: 0 to 6, 1 to 7 and 2 to 8.
    pendingColumn = kVolumeColumn + item;
}

void MenuState::onProfileSlot(int slot)
{
    columns[3].close();
    columns[kNameColumn].close();
    selectedSlot = slot;
    // A taken slot leads to use or delete, an empty one to name entry in the same place.
    if (!profileNames[static_cast<std::size_t>(slot)].empty()) {
        pendingColumn = 3;
        return;
    }
    nameEntryX = columns[3].x;
    pendingColumn = kNameColumn;
    nameEntryActive = true;
    typedName.clear();
}

void MenuState::onUse()
{
    closeColumns();
    profilesList().selectProfileAt(selectedSlot);
    profilesList().save();
    selectedSlot = -1;
    // The flag belongs to the profile's save, so a change of profile must read it again.
    checkGameFinished();
}

void MenuState::onDelete()
{
    profilesList().deleteProfile(selectedSlot);
    refreshProfileNames();
    columns[3].close();
    selectedSlot = -1;
}

void MenuState::onChar(int code)
{
    if (!nameEntryActive || typedName.size() >= kMaxNameLength || !isNameCharacter(code))
        return;
    typedName.push_back(static_cast<char>(code));
    playEffect(kEffectKey);
}

void MenuState::onKeyUp(int key)
{
    if (key == platform::VK_RETURN) {
        onNameEntered();
        return;
    }
    if (key != platform::VK_BACK || !nameEntryActive || typedName.empty())
        return;
    typedName.pop_back();
    playEffect(kEffectKey);
}

// Reached by Enter and by the confirm item, and does nothing unless a name is being typed. The new
// section is looked up again rather than assumed: if it is not found, the selection stays as it
// was.
void MenuState::onNameEntered()
{
    if (!nameEntryActive || typedName.empty())
        return;
    ProfilesList& list = profilesList();
    list.addProfile(typedName, kDefaultSave);
    if (const kelc::file::Section* section = list.profiles.findSection(typedName))
        list.selectProfile(*section);
    list.save();
    selectedSlot = -1;
    gameFinished = false;
    refreshProfileNames();
    playEffect(kEffectClick);
    // Play needs a profile: without one the entry stays open for another name.
    if (startAfterName && list.currentProfile() == nullptr) {
        typedName.clear();
        return;
    }
    nameEntryActive = false;
    columns[kNameColumn].close();
    if (!startAfterName)
        return;
    // Cleared so that a name typed later for an empty slot does not start the game.
    startAfterName = false;
    closeColumns();
    columns[0].close();
    inputEnabled = false;
    fadeOutRequested = true;
    startPending = true;
}

// Slots past the last profile get an empty text, which onProfileSlot reads as free: with two
// profiles, slot 2 and those after it are empty.
void MenuState::refreshProfileNames()
{
    const auto& sections = profilesList().profiles.sections;
    for (std::size_t k = 0; k < profileNames.size(); ++k)
        profileNames[k] = k < sections.size() ? widen(sections[k].name) : std::u16string();
}

void MenuState::updateVolumeTexts()
{
    musicVolumeText = widen(std::to_string(tenths(soundPlayer->musicVolume)));
    effectVolumeText = widen(std::to_string(tenths(soundPlayer->effectVolume)));
}

// Distances are taken in percent as they stand, so on a screen that is not square the
// button covers an ellipse of pixels.
bool MenuState::isOnVolumeButton(int row, float buttonX)
{
    const TScreen2D& screen = *TScreen2D::instance;
    TSprite& item = columns[kVolumeColumn].sprites[static_cast<std::size_t>(row)];
    const float buttonY = item.y + 0.45f * item.getHeight();
    // Twenty pixels times the layer scale, as a percentage of the width: a scale of 1 on a screen
    // 1000 wide gives 2.
    const float radius = 2000.0f * screen.scaleX / screen.actualWidth;
    return isPointInCircle(mouseX, mouseY, buttonX, buttonY, radius);
}

void MenuState::changeVolume(int row, int step)
{
    if (row == 0)
        soundPlayer->setMusicVolume(soundPlayer->musicVolume + 0.1f * static_cast<float>(step));
    else
        soundPlayer->setEffectVolume(soundPlayer->effectVolume + 0.1f * static_cast<float>(step));
    updateVolumeTexts();
}

// The limits are tested on the rounded tenths the player sees, so float drift cannot allow an
// extra step: 0.9999999 shows as 10 and goes no higher. The button places come from renderVolumes,
// so the test follows what was last drawn.
void MenuState::onVolumeClick()
{
    for (int row = 0; row < 2; ++row) {
        const int shown = tenths(row == 0 ? soundPlayer->musicVolume : soundPlayer->effectVolume);
        if (isOnVolumeButton(row, volumeMinusX)) {
            if (shown > 0)
                changeVolume(row, -1);
            return;
        }
        if (isOnVolumeButton(row, volumePlusX)) {
            if (shown < 10)
                changeVolume(row, 1);
            return;
        }
    }
}

// Without a choice in force the mode keeps the filter and antialiasing it runs with.
TextureFilterChoice MenuState::qualityInForce() const
{
    if (selectedQuality >= 0 && static_cast<std::size_t>(selectedQuality) < qualityChoices.size())
        return qualityChoices[static_cast<std::size_t>(selectedQuality)];
    const TVideoMode& mode = TWindow::instance.currentMode;
    return {mode.textureFilter, mode.antialiasing};
}

// Switches at once but leaves the layout to update, because the columns must first slide shut.
// What gets saved is the window's current mode, not the one asked for here.
void MenuState::applyVideoMode(const ResolutionEntry& entry, const TextureFilterChoice& quality)
{
    TVideoMode mode;
    mode.width = entry.width;
    mode.height = entry.height;
    mode.colorDepth = entry.colorDepth;
    mode.fullscreen = true;
    mode.vsync = true;
    mode.antialiasing = quality.antialiasing;
    mode.textureFilter = quality.textureFilter;
    mode.gamma = 1.0f;
    TWindow::instance.setVideoMode(mode);
    closeColumns();
    relayoutPending = true;
    TVideoMode::saveToConfigFile(configPath, TWindow::instance.currentMode);
}

void MenuState::onDisplayMode(int index)
{
    const TextureFilterChoice quality = qualityInForce();
    selectedResolution = index;
    applyVideoMode(resolutions[static_cast<std::size_t>(index)], quality);
}

void MenuState::onQuality(int index)
{
    // Kept even when no listed size is in force; a display mode picked later takes it up through
    // qualityInForce.
    selectedQuality = index;
    if (selectedResolution < 0)
        return;
    applyVideoMode(resolutions[static_cast<std::size_t>(selectedResolution)],
                   qualityChoices[static_cast<std::size_t>(index)]);
}

void MenuState::playEffect(int entry) { soundPlayer->playEffect(SoundGroupMenu, entry); }

bool MenuState::render()
{
    TScreen2D& screen = *TScreen2D::instance;
    screen.beginFrame();
    TSprite& background = *sprites.getSprite(0);
    background.draw();
    if (const kelc::file::Section* profile = profilesList().currentProfile()) {
        const std::u16string name = widen(profile->name);
        font->print(background.x + 0.515f * background.getWidth() - font->textWidth(name, 1.0f) / 2.0f,
                    background.y + 0.41f * background.getHeight(), name, kWhite, 1.0f);
    }
    renderHiScores();
    for (int i = 0; i < kColumnCount; ++i) {
        // The shade is drawn just before the info column, so it darkens the background, the drawer
        // and columns 0 to 4 but not the panel itself.
        if (i == kInfoColumn && infoShown)
            screen.immediate2D->DrawFilledBox(0.0f, 0.0f, screen.actualWidth, screen.actualHeight, kPanelShade,
                                              kPanelShade, kPanelShade, kPanelShade);
        columns[static_cast<std::size_t>(i)].render();
        renderColumnTexts(i);
    }
    screen.immediate2D->End2D();
    return true;
}

// Called right after the column is drawn, so the texts lie on top of it; they are placed from its
// sprites and slide along with it.
void MenuState::renderColumnTexts(int column)
{
    switch (column) {
    case kSlotsColumn:
        for (int k = 0; k < kSlotCount; ++k)
            printCentred(columns[kSlotsColumn], k, profileNames[static_cast<std::size_t>(k)]);
        break;
    case kNameColumn:
        if (nameEntryActive && !typedName.empty())
            printCentred(columns[kNameColumn], 1, widen(typedName));
        break;
    case kVolumeColumn: renderVolumes(); break;
    case kModesColumn:
        for (std::size_t d = 0; d < resolutions.size(); ++d)
            printCentred(columns[kModesColumn], static_cast<int>(d), resolutions[d].text);
        break;
    default: break;
    }
}

void MenuState::printCentred(MenuColumn& column, int item, const std::u16string& text)
{
    if (text.empty())
        return;
    TSprite& sprite = column.sprites[static_cast<std::size_t>(item)];
    const float width = sprite.getWidth();
    const float height = sprite.getHeight();
    font->print(sprite.x + 0.5f * width - font->textWidth(text, 1.0f) / 2.0f, sprite.y + 0.45f * height, text,
                kWhite, 1.0f);
}

// Both rows' buttons sit either side of the first row's number, spaced by the width of the
// effects volume.
void MenuState::renderVolumes()
{
    const std::u16string* texts[2] = {&musicVolumeText, &effectVolumeText};
    for (std::size_t row = 0; row < 2; ++row) {
        TSprite& item = columns[kVolumeColumn].sprites[row];
        const float textWidth = font->textWidth(*texts[row], 1.0f);
        font->print(item.x + 0.7f * item.getWidth() - textWidth / 2.0f, item.y + 0.4f * item.getHeight(), *texts[row],
                    kWhite, 1.0f);
    }
    TSprite& music = columns[kVolumeColumn].sprites[0];
    const float centre = music.x + 0.7f * music.getWidth();
    const float effectsWidth = font->textWidth(effectVolumeText, 1.0f);
    // With the centre at 60 and a text 2 wide, the buttons are at 55 and 65. They are worked out
    // at each draw, so the click areas move with the sliding column.
    volumeMinusX = centre - 2.5f * effectsWidth;
    volumePlusX = centre + 2.5f * effectsWidth;
}

// Rows are 4.25 apart whatever the drawer's height. Names start at a tenth of the width, while
// times are shifted left by their own width so that they all end at 85.5 percent of it. The
// smaller of the entry count and kMaxEntries sets the number of rows.
void MenuState::renderHiScores()
{
    TSprite& drawer = *hiScoreDrawer;
    drawer.draw();
    const float width = drawer.getWidth();
    const float height = drawer.getHeight();
    const std::size_t rows = std::min(hiScores.entries.size(), HiScore::kMaxEntries);
    for (std::size_t i = 0; i < rows; ++i) {
        const HiScoreEntry& entry = hiScores.entries[i];
        const float y = drawer.y + 0.12f * height + 4.25f * static_cast<float>(i);
        font->print(drawer.x + 0.1f * width, y, entry.name, kWhite, 1.0f);
        const float right = drawer.x + 0.855f * width;
        font->print(right - font->textWidth(entry.timeText, 1.0f), y, entry.timeText, kWhite, 1.0f);
    }
}

} // namespace game
