#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/CTVGraphicEffect.h"
#include "framework/TEventsListener.h"
#include "framework/TSpriteFactory.h"
#include "framework/TText.h"
#include "framework/TVideoMode.h"
#include "game/interface/HiScore.h"
#include "game/interface/MenuColumn.h"
#include "game/interface/SoundPlayer.h"

namespace game {

class PlayState;

// A display mode the options offer.
struct ResolutionEntry {
    int width = 0;
    int height = 0;
    int colorDepth = 32;
    std::u16string text; // "1024x768x32"
};

// A picture-quality choice of the options.
struct TextureFilterChoice {
    int textureFilter = 0;
    int antialiasing = 0;
};

// The main menu, "Menu state": the main column (Play, Options, Profiles, Info, Quit) over a
// background, the sub-columns that open beside it one at a time, the high-score drawer at the
// bottom edge. Owns the program's sound player and the high-score table.
class MenuState : public kelc::tv3du::TEventsListener {
public:
    static constexpr int kColumnCount = 10;
    static constexpr int kSlotCount = 5;
    static constexpr std::size_t kMaxNameLength = 8;
    // Sprites 0 to 27 and the drawer.
    static constexpr unsigned kSpriteCount = 29;
    // Screen fades, milliseconds.
    static constexpr float kFadeInTime = 600.0f;
    static constexpr float kFadeOutTime = 300.0f;

    explicit MenuState(PlayState* playState);
    ~MenuState() override;
    MenuState(const MenuState&) = delete;
    MenuState& operator=(const MenuState&) = delete;

    void onEnter(kelc::tv3du::TEventsListener* previous) override;
    bool onEvent(const kelc::tv3du::TEvent* event) override;
    bool update(float dt, unsigned ms) override;
    bool render() override;

    // Everything the menu shows, and the sound player; false ends the program.
    bool load();
    // Safe to call twice.
    void unload();

    bool startGame();
    void closeColumns();
    bool areColumnsIdle() const;
    void layoutBackground();
    void layoutColumns();
    void checkGameFinished();
    void renderHiScores();
    void onPlay();
    void refreshProfileNames();
    void updateVolumeTexts();
    void onNameEntered();

    std::string configPath;
    std::vector<ResolutionEntry> resolutions;
    int selectedResolution = -1;
    std::vector<TextureFilterChoice> qualityChoices;
    int selectedQuality = -1;
    PlayState* playState = nullptr;
    std::unique_ptr<SoundPlayer> soundPlayer;
    kelc::tv3du::TSpriteFactory sprites;
    std::unique_ptr<kelc::tv3du::TText> font;
    std::array<MenuColumn, kColumnCount> columns;
    std::array<std::u16string, kSlotCount> profileNames;
    std::u16string musicVolumeText;
    std::u16string effectVolumeText;
    // x of the minus and plus buttons of both volume rows, set by render.
    float volumeMinusX = 0.0f;
    float volumePlusX = 0.0f;
    int selectedSlot = -1;
    float mouseX = -1.0f;
    float mouseY = -1.0f;
    int pendingColumn = -1;
    bool gameFinished = false;
    bool inputEnabled = true;
    bool fadeOutRequested = false;
    bool startPending = false;
    bool quitPending = false;
    bool nameEntryActive = false;
    bool startAfterName = false;
    bool relayoutPending = false;
    std::string typedName;
    std::unique_ptr<CTVGraphicEffect> fade;
    HiScore hiScores;
    kelc::tv3du::TSprite* hiScoreDrawer = nullptr;
    bool infoShown = false;

    // Loads the current profile's game; PlayState::loadGame unless a test replaces it.
    std::function<bool(const std::string& savePath)> loadGame;

private:
    bool loadSprites();
    void fillColumns();
    void listResolutions();
    void listQualityChoices();
    void selectModesInForce();
    void clickItem(int column, int item);
    void onMainItem(int item);
    void onOptionsItem(int item);
    void onProfileSlot(int slot);
    void onUse();
    void onDelete();
    void onVolumeClick();
    void onDisplayMode(int index);
    void onQuality(int index);
    void applyVideoMode(const ResolutionEntry& entry, const TextureFilterChoice& quality);
    void onFinishedAnswer(int item);
    void onMouseUp(int button);
    void onMouseMove(float x, float y);
    void onChar(int code);
    void onKeyUp(int key);
    void playEffect(int entry);
    void printCentred(MenuColumn& column, int item, const std::u16string& text);
    void renderColumnTexts(int column);
    void renderVolumes();
    bool isOnVolumeButton(int row, float buttonX);
    void changeVolume(int row, int step);
    TextureFilterChoice qualityInForce() const;
    void settleColumn(MenuColumn& column);

    // Where the name entry opens: beside the profile slots, or in their place for Play.
    float nameEntryX = 0.0f;
};

} // namespace game
