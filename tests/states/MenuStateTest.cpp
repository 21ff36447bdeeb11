/*
 * Drives the game's menu state through whole interactions and checks what becomes visible outside
 * it: column states, texts, the profile and config files, the window's mode and the entry into the
 * play state. The fixture writes a small Data tree and a profiles folder, fakes the screen and the
 * scene clock, and replaces the game loader with a recorder. A test loads and enters the menu,
 * sends mouse and key events, and runs frames until the columns rest, since a click mostly just
 * requests a change that later updates carry out. The window, the screen pointer, the profiles
 * list and the clock are process-wide, so set-up and tear-down put them into a known state around
 * each test. The last two tests use the generated data set and are skipped when it is absent.
 */
#include "game/states/MenuState.h"

#include "RunFolder.h"
#include "TempFolder.h"
#include "WavTone.h"

#include "engine/CTVImmediate2D.h"
#include "engine/CTVTextureManager.h"
#include "engine/testing/SceneClock.h"
#include "framework/ScrambleKey.h"
#include "framework/TCfgFile.h"
#include "framework/TScreen2D.h"
#include "framework/TVideoMode.h"
#include "framework/TWindow.h"
#include "game/interface/ProfilesList.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using game::MenuColumn;
using game::MenuState;
using game::ProfilesList;
using kelc::file::TCfgFile;
using kelc::tv3du::TEvent;
using kelc::tv3du::TScreen2D;
using kelc::tv3du::TSprite;
using kelc::tv3du::TVideoMode;
using kelc::tv3du::TWindow;
namespace fs = std::filesystem;

namespace {

// The profiles folder and the working directory (debug log, Data/) in temporary folders of
// this process, before the profiles list exists. No display, so a message box goes to stderr.
class PrivateFolders : public ::testing::Environment {
public:
    // The environment variable and the working directory have to be set before
    // ProfilesList::instance() is first called, because the list is created there and the tests
    // expect its folder inside the temporary one.
    void SetUp() override
    {
        setenv("XDG_DATA_HOME", xdg.path().c_str(), 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        previous = fs::current_path();
        fs::current_path(run.path());
        ProfilesList::instance();
    }
    void TearDown() override { fs::current_path(previous); }

    TempFolder xdg;
    TempFolder run;

private:
    // Restored in TearDown, before the temporary folders are deleted along with this object.
    fs::path previous;
};

// Registered during static initialisation, so that it is in place before the tests run. GoogleTest
// takes ownership of the environment and deletes it; nothing here may do so.
[[maybe_unused]] const auto* const kFolders = ::testing::AddGlobalTestEnvironment(new PrivateFolders);

// Replaces any existing file. The stream is a temporary, so it is flushed and closed by the end of
// the statement, and code that opens the file next sees all of it.
void writeFile(const std::string& path, const std::string& bytes)
{
    // A bare file name has an empty parent path, which create_directories would report as an
    // error.
    if (fs::path(path).has_parent_path())
        fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Gives an empty string for a file that cannot be opened, so an unexpected absence shows up as a
// failed comparison in the test and not as an error here.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An uncompressed 32-bit TGA of white pixels.
std::string picture(int size)
{
    // The header is 18 bytes, and only the low bytes of width and height are set, so size has to
    // stay below 256. A size of 8 gives 18 + 8 * 8 * 4 = 274 bytes.
    std::string tga(18, '\0');
    tga[2] = 2;
    tga[12] = static_cast<char>(size);
    tga[14] = static_cast<char>(size);
    tga[16] = 32;
    tga[17] = 0x28;
    tga.append(static_cast<size_t>(size * size) * 4, static_cast<char>(0xFF));
    return tga;
}

// Picture sizes of the menu's sprites, in design pixels, in script order.
std::vector<std::pair<int, int>> spriteSizes()
{
    // The position in this list is the sprite's number in the script: 1 background, 8 and 13
    // buttons, then 1 + 2 + 3 + 1 larger pieces make 29 entries, numbered 0 to 28.
    std::vector<std::pair<int, int>> sizes{{1920, 1200}};
    for (int i = 1; i <= 8; ++i)
        sizes.emplace_back(380, 140);
    for (int i = 9; i <= 21; ++i)
        sizes.emplace_back(380, 110);
    sizes.emplace_back(1100, 820);                       // 22 information panel
    sizes.insert(sizes.end(), {{600, 120}, {600, 120}}); // 23, 24 volume rows
    sizes.insert(sizes.end(), {{600, 200}, {300, 110}, {300, 110}});
    sizes.emplace_back(900, 640); // the drawer
    return sizes;
}

// Writes the first count sprites; count must not exceed the 29 entries of spriteSizes(), as the
// index is not checked. All share one 8 x 8 picture, because the layout under test takes its sizes
// from the script and not from the picture.
void writeSprites(std::size_t count)
{
    writeFile("Data/Images/Menu.tga", picture(8));
    std::string text;
    const auto sizes = spriteSizes();
    for (std::size_t i = 0; i < count; ++i)
        text += "[Sprite " + std::to_string(i) + "]\nTexture filename=Data\\Images\\Menu.tga\nTexture x=0\n"
                "Texture y=0\nTexture width=" + std::to_string(sizes[i].first) + "\nTexture height=" +
                std::to_string(sizes[i].second) + "\n\n";
    writeFile("Data/Scripts/Menu/Sprites.dat", text);
}

// Every glyph 20 design pixels wide.
void writeFont()
{
    writeFile("Data/Fonts/font.tga", picture(8));
    // The lower-case x stands with the digits, for texts such as 800x600x32, and is left out of
    // the alphabet at the end, so that no character gets two entries: 12 + 26 + 25 = 63 glyphs.
    const std::string chars = "0123456789:xABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwyz";
    std::string text = "info face=\"Test\" size=32\ncommon lineHeight=32 base=26 scaleW=8 scaleH=8 pages=1\n"
                       "page id=0 file=\"font.tga\"\nchars count=" + std::to_string(chars.size()) + "\n";
    for (const char c : chars)
        text += "char id=" + std::to_string(static_cast<int>(c)) +
                " x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=20 page=0 chnl=15\n";
    writeFile("Data/Fonts/Menu font.fnt", text);
}

// No music; ten effect groups, the menu's (9) with its click and key.
void writeSounds()
{
    writeFile("Data/Sounds/click.wav", fixture::wavTone(1000.0 / 22050.0, 0.0, 0.0));  // silent
    std::string text = "[Sound]\nTracks=0\nMin=1\nMax=1\nStart=1\nInterval=1\nGroups=10\n";
    // Nine empty groups take the indices 0 to 8, which puts the menu's group at index 9. Adding or
    // removing one here would shift it.
    for (int g = 0; g < 9; ++g)
        text += "Group=Pen\nCount=0\n";
    text += "Group=Menu\nCount=2\nName=Click\nPath=Data\\Sounds\\click.wav\nName=Key\nPath=Data\\Sounds\\click.wav\n";
    writeFile("Data/Scripts/Sound.dat", text);
}

// XORs the text with the game's key. The same operation turns it back, so the game's own reader
// recovers the plain text from a file written this way.
std::string scrambled(const std::string& plain)
{
    std::string out(plain.size(), '\0');
    TCfgFile::xorWithKey(out.data(), static_cast<int>(plain.size()), kelc::file::scrambleKey(), plain.data());
    return out;
}

// A minimal saved game in the scrambled form. The menu tests vary nothing but the finished flag,
// which decides whether Play starts at once or asks first.
std::string saveText(bool finished)
{
    return scrambled(std::string("[Farm]\nCash=100\n\n[Camera]\nX=0\n\n[Game]\nPlayer goal=0\nGame time=0\n"
                                 "Game finished=") + (finished ? "yes" : "no"));
}

// Tests compare the config file with this text byte for byte to show that nothing has been written
// yet, so it has to stay exactly what SetUp puts on disk.
const char* const kConfig = "[Video mode]\nResolution width=800\nResolution height=600\nColors depth=32\n"
                            "Fullscreen=1\nVSync=1\nAntialiasing=0\nTexture filter=1\nGamma=1\n\n"
                            "[Audio]\nMusic volume=0.8\nEffects volume=0.8\n";

// Fields not set here, such as antialiasing and texture filter, keep the defaults of TVideoMode;
// tests that depend on them set them afterwards.
TVideoMode mode(int width, int height, int depth = 32)
{
    TVideoMode m;
    m.width = width;
    m.height = height;
    m.colorDepth = depth;
    m.fullscreen = true;
    m.vsync = true;
    return m;
}

// Counts its visits.
struct PlayStandIn : kelc::tv3du::TEventsListener {
    bool onEvent(const TEvent*) override { return true; }
    bool update(float, unsigned) override { return true; }
    bool render() override { return true; }
    void onEnter(kelc::tv3du::TEventsListener*) override { ++entered; }
    int entered = 0;
};

// The window and its state manager outlive each test, while the menu, the screen and the play
// state belong to the fixture. Hence every pointer or callback that SetUp hands to a global is
// withdrawn in TearDown before its target dies.
class MenuStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fade reads this clock and not real time, so a test decides when a fade ends. The
        // lambda refers to the fixture and is therefore removed again in TearDown.
        tvscene::testing::setClock([this] { return clock; });
        tvscene::testing::clearFade();
        useScreen(1024, 768);
        window.videoModes = {mode(800, 600), mode(1024, 768), mode(1280, 960)};
        window.maxAntialiasing = 0;
        window.currentMode = mode(800, 600);
        // Together with no antialiasing this matches the first quality choice, so a freshly loaded
        // menu has a selected quality.
        window.currentMode.textureFilter = 1;
        writeSprites(MenuState::kSpriteCount);
        writeFont();
        writeSounds();
        // The template that is copied whenever a profile is created or a finished game is started
        // anew.
        writeFile("Data/Scripts/Default.dat", saveText(false));
        writeFile(folder() + "Config.dat", kConfig);
        fs::remove(folder() + "HiScores.dat");
        profiles({});
        window.stateManager.registerState(&play, "Play state");
        // Stands in for the real loader: it records the path and returns loadResult, which a test
        // can set to false to play a failing load.
        menu.loadGame = [this](const std::string& path) {
            loadedPaths.push_back(path);
            return loadResult;
        };
    }

    void TearDown() override
    {
        // The state manager holds plain pointers to the two states, so they are unregistered and
        // the current state cleared before the menu is destroyed.
        window.stateManager.unregisterState("Play state");
        window.stateManager.unregisterState("Menu state");
        window.stateManager.current = nullptr;
        window.currentMode = savedMode;
        window.videoModes.clear();
        tvscene::testing::setClock(nullptr);
        // The menu goes first and the screen after it, so that whatever the menu still holds of
        // the screen's resources is released while the screen exists.
        menuHolder.reset();
        TScreen2D::instance = nullptr;
        screen.reset();
        // A relative path: it relies on the working directory being the temporary run folder
        // whenever a test ends.
        fs::remove_all("Data");
        for (const auto& file : fs::directory_iterator(folder()))
            fs::remove_all(file.path());
    }

    void useScreen(int width, int height)
    {
        // Assigning the new screen destroys the old one, so the global pointer is cleared first
        // and set again only when the new screen has its texture manager, drawing object and
        // resolution.
        TScreen2D::instance = nullptr;
        screen = std::make_unique<TScreen2D>();
        screen->textureManager = std::make_unique<CTVTextureManager>();
        screen->immediate2D = std::make_unique<CTVImmediate2D>();
        screen->setActualResolution(static_cast<unsigned>(width), static_cast<unsigned>(height));
        TScreen2D::instance = screen.get();
    }

    static std::string folder() { return ProfilesList::instance().folder; }

    // Profiles.dat with these names (the one marked last used, if any), read afresh.
    static void profiles(const std::vector<std::string>& names, int lastUsed = -1)
    {
        std::string text;
        for (std::size_t i = 0; i < names.size(); ++i) {
            text += "[" + names[i] + "]\nSave file=" + names[i] + "_save.dat\nLast used=" +
                    (static_cast<int>(i) == lastUsed ? "yes" : "no") + "\n\n";
            writeFile(folder() + names[i] + "_save.dat", saveText(false));
        }
        writeFile(folder() + "Profiles.dat", text);
        // The list is a singleton that still holds the previous test's profiles. Its sections and
        // both indices are cleared so that load() starts from the file alone.
        ProfilesList& list = ProfilesList::instance();
        list.profiles = TCfgFile();
        list.current = -1;
        list.lastUsed = -1;
        ASSERT_TRUE(list.load());
    }

    // An empty string means that no profile is current.
    static std::string currentName()
    {
        const auto* section = ProfilesList::instance().currentProfile();
        return section ? section->name : std::string();
    }

    // Registers the menu and enters it through the state manager, as the game does, and returns
    // with the main column at rest. Files and window settings the menu is to see at loading must
    // be prepared before this call.
    void loadAndEnter()
    {
        ASSERT_TRUE(menu.load());
        window.stateManager.registerState(&menu, "Menu state");
        window.stateManager.changeState("Menu state");
        settle();
    }

    // One frame of ms milliseconds on the menu and the fade clock; the menu's result.
    bool frame(unsigned ms = 50)
    {
        // Moves the fade clock and the columns by the same time. A test that adds to clock
        // directly advances only the fade and leaves the columns where they are.
        clock += ms;
        return menu.update(static_cast<float>(ms) / 1000.0f, ms);
    }
    // Frames until no column slides or waits to.
    bool settled() const
    {
        // An idle set of columns is not enough: a requested column or a pending layout starts
        // moving in a later frame, so both must be clear too.
        return menu.areColumnsIdle() && menu.columns[0].idle && menu.pendingColumn < 0 && !menu.relayoutPending;
    }
    void settle()
    {
        // At most 200 frames of 50 ms, ten seconds of menu time. Running out is not reported here;
        // the checks on the columns that follow a call reveal it. A frame returning false, which
        // means the program is to end, fails the test.
        for (int i = 0; i < 200 && !settled(); ++i)
            ASSERT_TRUE(frame());
    }

    void send(const TEvent& event, bool expected = true) { EXPECT_EQ(menu.onEvent(&event), expected); }
    void moveTo(float x, float y) { send(TEvent::withFloats(kelc::tv3du::EventMouseMove, x, y)); }
    void release(int button = kelc::tv3du::MouseLeft) { send(TEvent::withInts(kelc::tv3du::EventMouseUp, button)); }
    void clickAt(float x, float y)
    {
        // The release carries only the button, so the position comes from the move before it.
        moveTo(x, y);
        release();
    }
    TSprite& item(int column, int index)
    {
        return menu.columns[static_cast<std::size_t>(column)].sprites[static_cast<std::size_t>(index)];
    }
    // Clicks the middle of the sprite where it is at this moment. Positions and sizes are in
    // percent of the screen, so tests let the columns settle before clicking an item that has just
    // been opened.
    void click(int column, int index)
    {
        TSprite& sprite = item(column, index);
        clickAt(sprite.x + sprite.getWidth() / 2, sprite.y + sprite.getHeight() / 2);
    }
    void type(const std::string& text)
    {
        // Goes through unsigned char so that a byte such as 0xE9 arrives as 233 and not as a
        // negative number.
        for (const char c : text)
            send(TEvent::withInts(kelc::tv3du::EventChar, static_cast<unsigned char>(c)));
    }
    void keyUp(int key, bool expected = true) { send(TEvent::withInts(kelc::tv3du::EventKeyUp, key), expected); }
    // True only once the column has also come to rest; one that is still unrolling does not count.
    bool isOpen(int column) const
    {
        const MenuColumn& c = menu.columns[static_cast<std::size_t>(column)];
        return c.state == MenuColumn::kStateOpen && c.idle;
    }
    // Frames until the menu's update fails or the play state is entered; false when neither.
    bool runUntilLeft(bool& updateResult)
    {
        // Up to 100 frames of 50 ms. The two ways out are told apart by updateResult: false when
        // the menu ended the program, true when the play state was entered.
        for (int i = 0; i < 100; ++i) {
            updateResult = frame();
            if (!updateResult || play.entered > 0)
                return true;
        }
        return false;
    }
    std::string debugLog() const { return readFile("debug.txt"); }

    TWindow& window = TWindow::instance;
    // Read while the fixture is constructed, thus before SetUp overwrites the window's mode.
    TVideoMode savedMode = TWindow::instance.currentMode;
    std::unique_ptr<TScreen2D> screen;
    std::uint64_t clock = 1000;
    PlayStandIn play;
    // Held by pointer so that TearDown can destroy the menu at a chosen moment. It must be
    // declared before the reference below, which is bound to the object it owns.
    std::unique_ptr<MenuState> menuHolder = std::make_unique<MenuState>(nullptr);
    MenuState& menu = *menuHolder;
    std::vector<std::string> loadedPaths;
    bool loadResult = true;
};

TEST_F(MenuStateTest, LoadFailsOnEachMissingPiece)
{
    // 28 sprites is one fewer than the full list. Each case expects a log line of its own, so a
    // line left by an earlier case cannot satisfy a later one.
    const std::vector<std::tuple<std::string, std::function<void()>, std::string>> cases = {
        {"28 sprites", [] { writeSprites(28); }, "<MenuState: load()> Loading scripts FAILED"},
        {"no font", [] { fs::remove("Data/Fonts/Menu font.fnt"); }, "<MenuState: load()> Unable to load font"},
        {"no sound script", [] { fs::remove("Data/Scripts/Sound.dat"); },
         "<MenuState: load()> Loading sound player data FAILED"},
    };
    for (const auto& [name, breakIt, line] : cases) {
        // Restores all three pieces first, so that each case fails for the one thing its function
        // breaks.
        writeSprites(MenuState::kSpriteCount);
        writeFont();
        writeSounds();
        breakIt();
        MenuState broken(nullptr);
        EXPECT_FALSE(broken.load()) << name;
        EXPECT_NE(debugLog().find(line), std::string::npos) << name;
    }
}

TEST_F(MenuStateTest, OffersEachKnownThirtyTwoBitSizeOnceAndSelectsTheModeInForce)
{
    // 640x480 and 1680x1050 are not among the known sizes, the first 800x600 has 16 bits, and
    // 1024x768 comes twice. What is left keeps the order of the adapter's list, and the mode in
    // force, 800x600, is entry 1.
    window.videoModes = {mode(640, 480),  mode(800, 600, 16), mode(1024, 768), mode(1680, 1050),
                         mode(1024, 768), mode(800, 600),     mode(1920, 1080)};
    ASSERT_TRUE(menu.load());
    std::vector<std::u16string> texts;
    for (const auto& entry : menu.resolutions)
        texts.push_back(entry.text);
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"1024x768x32", u"800x600x32", u"1920x1080x32"}));
    EXPECT_EQ(menu.columns[7].sprites.size(), 3u);
    EXPECT_EQ(menu.selectedResolution, 1);
    EXPECT_EQ(menu.selectedQuality, 0);
    EXPECT_EQ(menu.columns[0].sprites.size(), 5u);
    EXPECT_EQ(menu.columns[9].sprites.size(), 3u);
}

TEST_F(MenuStateTest, QualityChoicesFollowTheAdaptersLargestSampleCount)
{
    using Choices = std::vector<std::pair<int, int>>;
    // Pairs of texture filter and samples. With antialiasing, the best choice takes the full count
    // and the middle one half of it: 8 gives 4 and 8, 4 gives 2 and 4. Half of 2 would be a single
    // sample, so the middle choice then has 0. With no antialiasing, the last two differ by the
    // filter alone.
    const std::vector<std::pair<int, Choices>> cases = {
        {0, {{1, 0}, {2, 0}, {3, 0}}},
        {2, {{1, 0}, {2, 0}, {2, 2}}},
        {4, {{1, 0}, {2, 2}, {2, 4}}},
        {8, {{1, 0}, {2, 4}, {2, 8}}},
    };
    for (const auto& [samples, expected] : cases) {
        window.maxAntialiasing = samples;
        MenuState other(nullptr);
        ASSERT_TRUE(other.load());
        Choices got;
        for (const auto& choice : other.qualityChoices)
            got.emplace_back(choice.textureFilter, choice.antialiasing);
        EXPECT_EQ(got, expected) << samples;
    }
}

TEST_F(MenuStateTest, EnteringFadesInAndUnrollsTheMainColumnBesideWhichTheOthersHang)
{
    profiles({"Anna", "Ben"}, 1);
    ASSERT_TRUE(menu.load());
    EXPECT_EQ(currentName(), "Ben");
    window.stateManager.registerState(&menu, "Menu state");
    window.stateManager.changeState("Menu state");
    // A temporary object can answer because the state of the fade is shared and not kept in the
    // object that started it.
    EXPECT_FALSE(CTVGraphicEffect().IsFadeFinished());
    EXPECT_TRUE(menu.columns[0].opening);
    settle();
    EXPECT_TRUE(isOpen(0));
    EXPECT_EQ(menu.profileNames[0], u"Anna");
    EXPECT_EQ(menu.musicVolumeText, u"8");

    // Columns are spaced by a tenth of a button's width. For a button 380 design pixels wide at
    // this screen's scale of 0.64, w0 is 23.75 %, which puts the three positions at 2.375, 28.5
    // and 54.625 %.
    const float w0 = item(0, 0).getWidth();
    EXPECT_FLOAT_EQ(item(0, 0).x, 0.1f * w0);
    EXPECT_FLOAT_EQ(menu.columns[2].x, 1.2f * w0);
    EXPECT_FLOAT_EQ(menu.columns[6].x, 1.2f * w0 + 1.1f * item(1, 0).getWidth());
    // Closed columns hang just above the screen and take no clicks.
    EXPECT_FLOAT_EQ(item(2, 0).y + item(2, 0).getHeight(), 0.0f);
    clickAt(item(2, 0).x + 1, 0.0f);
    EXPECT_EQ(menu.pendingColumn, -1);
    EXPECT_TRUE(menu.render());
}

TEST_F(MenuStateTest, SubColumnsOpenOneAtATimeOnceTheOthersHaveStopped)
{
    loadAndEnter();
    click(0, 1); // Options
    // The click only records the wanted column; the next update starts it.
    ASSERT_TRUE(frame());
    EXPECT_TRUE(menu.columns[1].opening);
    // The click is dropped and not queued: after settling, the options are open and the profiles
    // are not.
    click(0, 2); // Profiles, while the options still slide: nothing
    EXPECT_EQ(menu.pendingColumn, -1);
    settle();
    EXPECT_TRUE(isOpen(1));
    EXPECT_FALSE(isOpen(2));

    click(1, 0); // Volume opens beside the options
    settle();
    EXPECT_TRUE(isOpen(1));
    EXPECT_TRUE(isOpen(6));

    // The new column waits until the open ones have rolled up, so one frame later the options are
    // closing and the slots have not begun to open.
    click(0, 2); // Profiles closes both; the slots wait for them
    ASSERT_TRUE(frame());
    EXPECT_TRUE(menu.columns[1].closing);
    EXPECT_FALSE(menu.columns[2].opening);
    settle();
    EXPECT_TRUE(isOpen(2));
    EXPECT_FALSE(isOpen(1));
    EXPECT_FALSE(isOpen(6));
}

TEST_F(MenuStateTest, InformationPanelClosesOnAnyReleaseWhichDoesNothingElse)
{
    loadAndEnter();
    click(0, 3);
    settle();
    EXPECT_TRUE(menu.infoShown);
    EXPECT_TRUE(isOpen(5));
    EXPECT_TRUE(menu.render());
    // A right release over Quit only closes the panel.
    moveTo(item(0, 4).x + 1, item(0, 4).y + 1);
    release(kelc::tv3du::MouseRight);
    EXPECT_FALSE(menu.infoShown);
    EXPECT_FALSE(menu.quitPending);
    settle();
    EXPECT_FALSE(isOpen(5));
}

TEST_F(MenuStateTest, HighScoreDrawerRisesUnderTheCursorAndClosesTheColumns)
{
    loadAndEnter();
    TSprite& drawer = *menu.hiScoreDrawer;
    const float height = drawer.getHeight();
    // At rest a tenth of the drawer shows at the bottom edge. Its 640 design pixels are 53.3 % of
    // this screen's height, so it begins at about 94.7 and the cursor at 99 is on it; raised, it
    // begins at about 46.7.
    EXPECT_FLOAT_EQ(drawer.y, 100.0f - 0.1f * height);
    click(0, 1);
    settle();
    moveTo(50.0f, 99.0f);
    EXPECT_FLOAT_EQ(drawer.y, 100.0f - height);
    settle();
    EXPECT_FALSE(isOpen(1));
    moveTo(50.0f, 10.0f);
    EXPECT_FLOAT_EQ(drawer.y, 100.0f - 0.1f * height);
    EXPECT_FLOAT_EQ(drawer.x, 50.0f - drawer.getWidth() / 2);
}

TEST_F(MenuStateTest, NameEntryTakesUpToEightLettersAndDigits)
{
    loadAndEnter();
    click(0, 2);
    settle();
    click(2, 0); // empty slot
    settle();
    ASSERT_TRUE(menu.nameEntryActive);
    EXPECT_TRUE(isOpen(4));
    // When opened from an empty slot, the name entry takes the place of the column with Use and
    // Delete, next to the slots. When Play asks for the name it stands where the slots would be.
    EXPECT_FLOAT_EQ(menu.columns[4].x, menu.columns[3].x);

    keyUp(13); // Enter with no name: nothing
    EXPECT_TRUE(menu.nameEntryActive);
    keyUp(8); // Backspace with no name: nothing
    // The space, the punctuation and the byte outside ASCII are dropped, which leaves four
    // characters.
    type("Ab .-_\xE9z9");
    EXPECT_EQ(menu.typedName, "Abz9");
    // Four characters are already there, so 1 to 4 fill the eight places and the 5 is ignored.
    type("12345");
    EXPECT_EQ(menu.typedName, "Abz91234");
    keyUp(8);
    EXPECT_EQ(menu.typedName, "Abz9123");
    EXPECT_TRUE(menu.render());
}

TEST_F(MenuStateTest, NameFromAnEmptySlotBecomesTheCurrentProfileWithACopyOfTheDefaultSave)
{
    profiles({"Anna"});
    loadAndEnter();
    click(0, 2);
    settle();
    // Anna holds slot 0, so slot 1 is the first empty one.
    click(2, 1);
    settle();
    type("Cleo7");
    click(4, 2); // OK
    EXPECT_FALSE(menu.nameEntryActive);
    EXPECT_EQ(currentName(), "Cleo7");
    EXPECT_EQ(readFile(folder() + "Cleo7_save.dat"), readFile("Data/Scripts/Default.dat"));
    EXPECT_NE(readFile(folder() + "Profiles.dat").find("[Cleo7]\nSave file=Cleo7_save.dat\nLast used=yes"),
              std::string::npos);
    EXPECT_EQ(menu.profileNames[1], u"Cleo7");
    EXPECT_EQ(menu.selectedSlot, -1);
    // No game starts from the profile screens.
    EXPECT_TRUE(menu.inputEnabled);
    EXPECT_FALSE(menu.startPending);
    settle();
    EXPECT_FALSE(isOpen(4));
    EXPECT_TRUE(isOpen(2));
}

TEST_F(MenuStateTest, UseSelectsAndDeleteShiftsTheSlotsUp)
{
    profiles({"Anna", "Ben", "Cleo", "Dan"}, 1);
    loadAndEnter();
    click(0, 2);
    settle();
    click(2, 2); // Cleo
    settle();
    ASSERT_TRUE(isOpen(3));
    click(3, 1); // Delete
    // Dan moves from slot 3 to slot 2 and leaves the last slot empty. Ben, above the deleted slot,
    // stays current.
    EXPECT_EQ(menu.profileNames[2], u"Dan");
    EXPECT_EQ(menu.profileNames[3], u"");
    EXPECT_EQ(currentName(), "Ben");
    EXPECT_FALSE(fs::exists(folder() + "Cleo_save.dat"));
    EXPECT_EQ(readFile(folder() + "Profiles.dat").find("Cleo"), std::string::npos);
    settle();
    EXPECT_TRUE(isOpen(2));
    EXPECT_FALSE(isOpen(3));

    // The save is changed after the menu was entered, so the finished flag checked below can only
    // come from a later reading of the file.
    writeFile(folder() + "Anna_save.dat", saveText(true));
    click(2, 0);
    settle();
    click(3, 0); // Use
    EXPECT_EQ(currentName(), "Anna");
    EXPECT_TRUE(menu.gameFinished);
    EXPECT_NE(readFile(folder() + "Profiles.dat").find("[Anna]\nSave file=Anna_save.dat\nLast used=yes"),
              std::string::npos);
    settle();
    EXPECT_FALSE(isOpen(2));
}

TEST_F(MenuStateTest, PlayWithAProfileFadesOutThenLoadsItsGame)
{
    profiles({"Anna"}, 0);
    loadAndEnter();
    clock += 1000; // the fade-in is over
    click(0, 0);
    EXPECT_FALSE(menu.inputEnabled);
    click(0, 1); // ignored while starting
    EXPECT_EQ(menu.pendingColumn, -1);
    // One short frame lets the menu begin the fade-out, and the time is taken after it, so the 300
    // ms below measure the fade itself and not the wait before it.
    ASSERT_TRUE(frame(10));
    const std::uint64_t fadeStart = clock;
    bool result = true;
    ASSERT_TRUE(runUntilLeft(result));
    EXPECT_TRUE(result);
    EXPECT_GE(clock - fadeStart, 300u);
    EXPECT_EQ(loadedPaths, (std::vector<std::string>{folder() + "Anna_save.dat"}));
    EXPECT_EQ(play.entered, 1);
}

TEST_F(MenuStateTest, AFailedGameLoadEndsTheProgram)
{
    profiles({"Anna"}, 0);
    loadAndEnter();
    loadResult = false;
    click(0, 0);
    bool result = true;
    ASSERT_TRUE(runUntilLeft(result));
    EXPECT_FALSE(result);
    EXPECT_EQ(loadedPaths.size(), 1u);
    EXPECT_EQ(play.entered, 0);
}

TEST_F(MenuStateTest, PlayWithoutAProfileAsksForANameInPlaceOfTheSlotsThenStarts)
{
    loadAndEnter();
    click(0, 0);
    settle();
    ASSERT_TRUE(isOpen(4));
    EXPECT_FLOAT_EQ(menu.columns[4].x, menu.columns[2].x);
    // With no profiles at all, the name goes into the first slot without the player choosing one.
    EXPECT_EQ(menu.selectedSlot, 0);
    type("Eve");
    keyUp(13);
    EXPECT_EQ(currentName(), "Eve");
    EXPECT_FALSE(menu.startAfterName);
    bool result = true;
    ASSERT_TRUE(runUntilLeft(result));
    EXPECT_EQ(loadedPaths, (std::vector<std::string>{folder() + "Eve_save.dat"}));
    EXPECT_EQ(play.entered, 1);
}

TEST_F(MenuStateTest, PlayWithoutAProfileStartsNothingWhenTheNameCannotBeAdded)
{
    // Without the default save there is nothing to copy, so adding the profile fails. The name
    // entry then stays open with an emptied name, and input stays enabled for another attempt.
    fs::remove("Data/Scripts/Default.dat");
    loadAndEnter();
    click(0, 0);
    settle();
    type("Eve");
    keyUp(13);
    EXPECT_EQ(currentName(), "");
    EXPECT_TRUE(menu.nameEntryActive);
    EXPECT_TRUE(menu.typedName.empty());
    EXPECT_TRUE(menu.inputEnabled);
    settle();
    EXPECT_TRUE(isOpen(4));
    EXPECT_TRUE(loadedPaths.empty());
}

TEST_F(MenuStateTest, FinishedGameAsksBeforeStartingAnew)
{
    profiles({"Anna"}, 0);
    // Must follow the call to profiles(), which writes an unfinished save for every name.
    writeFile(folder() + "Anna_save.dat", saveText(true));
    loadAndEnter();
    EXPECT_TRUE(menu.gameFinished);
    click(0, 0);
    settle();
    ASSERT_TRUE(isOpen(9));
    EXPECT_TRUE(menu.inputEnabled);
    // Answering No only closes the question; the save is still marked finished, so the next Play
    // asks again.
    click(9, 2); // No
    settle();
    EXPECT_FALSE(isOpen(9));

    click(0, 0);
    settle();
    click(9, 1); // Yes
    EXPECT_EQ(readFile(folder() + "Anna_save.dat"), readFile("Data/Scripts/Default.dat"));
    EXPECT_FALSE(menu.inputEnabled);
    bool result = true;
    ASSERT_TRUE(runUntilLeft(result));
    EXPECT_EQ(play.entered, 1);
}

TEST_F(MenuStateTest, VolumeButtonsStepInTenthsWithinZeroToTen)
{
    loadAndEnter();
    click(0, 1);
    settle();
    click(1, 0);
    settle();
    // The positions of the buttons depend on the width of the volume text, so a frame is drawn
    // before they are first read and again after each press.
    ASSERT_TRUE(menu.render());
    const auto pressButton = [this](int row, bool plus) {
        TSprite& sprite = item(6, row);
        clickAt(plus ? menu.volumePlusX : menu.volumeMinusX, sprite.y + 0.45f * sprite.getHeight());
        ASSERT_TRUE(menu.render());
    };
    // The first two presses go from 8 to 10, and the third stays at the upper limit.
    for (int i = 0; i < 3; ++i)
        pressButton(0, true);
    EXPECT_EQ(menu.musicVolumeText, u"10");
    EXPECT_EQ(menu.effectVolumeText, u"8");
    std::vector<std::u16string> shown;
    // More presses than the eight steps need, to show that the value stops at exactly zero.
    for (int i = 0; i < 12; ++i) {
        pressButton(1, false);
        shown.push_back(menu.effectVolumeText);
    }
    // From 8 down to 2, then 1 or straight to 0 (a step that ends just below 0.1 is silence).
    EXPECT_EQ(std::vector<std::u16string>(shown.begin(), shown.begin() + 6),
              (std::vector<std::u16string>{u"7", u"6", u"5", u"4", u"3", u"2"}));
    EXPECT_TRUE(shown[6] == u"1" || shown[6] == u"0");
    EXPECT_EQ(shown.back(), u"0");
    EXPECT_EQ(menu.soundPlayer->effectVolume, 0.0f);
    pressButton(1, true);
    EXPECT_EQ(menu.effectVolumeText, u"1");
    // Only Quit writes the volumes.
    EXPECT_EQ(readFile(folder() + "Config.dat"), kConfig);
}

// At 1024 x 768 the layer scale is 0.64: a volume row of 600 x 120 design pixels is 37.5 % wide
// and 10 % high, a digit of 20 pixels 1.25 % wide, and the buttons' radius 20 pixels of the
// design screen in percent of the width, 1.25.
TEST_F(MenuStateTest, BothVolumeRowsShareTheButtonsSpacedByTheEffectsVolume)
{
    loadAndEnter();
    click(0, 1);
    settle();
    click(1, 0);
    settle();
    // The music and effects volumes differ in their number of digits in both cases, so the spacing
    // shows which of them is used. Effects of 8 is one digit, 1.25 % wide, and gives 3.125 %;
    // effects of 10 is two digits, 2.5 %, and gives 6.25 %.
    struct Case {
        float music, effects;
        float spacing; // from 70 % of the first row to each button, percent
    };
    for (const Case c : {Case{1.0f, 0.8f, 2.5f * 1.25f}, Case{0.3f, 1.0f, 2.5f * 2.5f}}) {
        menu.soundPlayer->setMusicVolume(c.music);
        menu.soundPlayer->setEffectVolume(c.effects);
        // The volumes were set on the player directly, so the texts have to be refreshed by hand
        // before drawing.
        menu.updateVolumeTexts();
        ASSERT_TRUE(menu.render());
        const float centre = item(6, 0).x + 0.7f * 37.5f;
        EXPECT_NEAR(menu.volumeMinusX, centre - c.spacing, 1e-3f) << c.music << " " << c.effects;
        EXPECT_NEAR(menu.volumePlusX, centre + c.spacing, 1e-3f) << c.music << " " << c.effects;
    }
    EXPECT_NEAR(item(6, 1).x, item(6, 0).x, 1e-6f);

    // The hit area is a circle in percent units, so an ellipse of pixels on this screen.
    struct Hit {
        float dx, dy;
        bool taken;
    };
    // Offsets from the button's centre against a radius of 1.25. The diagonal pair tells a circle
    // from a square: (0.8, 0.8) is 1.13 away and counts, while (1.0, 0.8) is 1.28 away and misses
    // although each part is below the radius.
    const Hit hits[] = {{0.0f, 0.0f, true},   {1.24f, 0.0f, true},  {-1.24f, 0.0f, true}, {0.0f, 1.24f, true},
                        {0.0f, -1.24f, true}, {1.3f, 0.0f, false},  {0.0f, 1.3f, false},  {1.0f, 0.8f, false},
                        {0.8f, 0.8f, true}};
    menu.soundPlayer->setMusicVolume(0.5f);
    menu.soundPlayer->setEffectVolume(0.5f);
    menu.updateVolumeTexts();
    ASSERT_TRUE(menu.render());
    for (const Hit& h : hits) {
        const float y = item(6, 1).y + 0.45f * 10.0f;
        clickAt(menu.volumeMinusX + h.dx, y + h.dy);
        EXPECT_EQ(menu.effectVolumeText, h.taken ? u"4" : u"5") << h.dx << " " << h.dy;
        EXPECT_EQ(menu.musicVolumeText, u"5");
        // Every hit starts from 5 again. The digits are equally wide, so the button positions
        // drawn before the loop remain valid.
        menu.soundPlayer->setEffectVolume(0.5f);
        menu.updateVolumeTexts();
    }
}

TEST_F(MenuStateTest, QuitSavesTheVolumesAndEndsAfterTheFadeEscapeAtOnce)
{
    loadAndEnter();
    menu.soundPlayer->setMusicVolume(0.5f);
    // Escape is answered with false, which ends the program without a fade and without writing the
    // changed volume to the config file.
    keyUp(27, false);
    EXPECT_EQ(readFile(folder() + "Config.dat"), kConfig);

    clock += 1000;
    click(0, 4);
    EXPECT_NE(readFile(folder() + "Config.dat").find("[Audio]\nMusic volume=0.5\nEffects volume=0.8"),
              std::string::npos);
    EXPECT_FALSE(menu.inputEnabled);
    ASSERT_TRUE(frame(10));
    const std::uint64_t fadeStart = clock;
    bool result = true;
    ASSERT_TRUE(runUntilLeft(result));
    EXPECT_FALSE(result);
    EXPECT_GE(clock - fadeStart, 300u);
    EXPECT_TRUE(loadedPaths.empty());
}

TEST_F(MenuStateTest, DisplayModeAndQualityGoToTheWindowAndConfig)
{
    window.currentMode = mode(1366, 768); // a size the options do not offer
    window.currentMode.textureFilter = 0;
    window.maxAntialiasing = 8;
    loadAndEnter();
    EXPECT_EQ(menu.selectedResolution, -1);
    // Texture filter 0 is in none of the quality choices, so no quality is selected either.
    EXPECT_EQ(menu.selectedQuality, -1);
    click(0, 1);
    settle();
    click(1, 2);
    settle();
    // With no offered resolution in force the choice has nothing to be applied to, so both the
    // window and the config file stay as they were until a mode is picked.
    click(8, 2); // best quality: remembered for the next mode
    EXPECT_EQ(window.currentMode.width, 1366);
    EXPECT_EQ(readFile(folder() + "Config.dat"), kConfig);

    click(0, 1);
    settle();
    click(1, 1);
    settle();
    ASSERT_EQ(menu.columns[7].sprites.size(), 3u);
    click(7, 1); // 1024x768
    // A reference to the window's mode, so the last check of this test sees the values after the
    // second change of quality.
    const TVideoMode& now = window.currentMode;
    // The 8 samples and filter 2 come from the quality chosen earlier, now applied together with
    // the new size.
    EXPECT_EQ(std::make_tuple(now.width, now.height, now.colorDepth, now.fullscreen, now.vsync, now.antialiasing,
                              now.textureFilter, now.gamma),
              std::make_tuple(1024, 768, 32, true, true, 8, 2, 1.0f));
    EXPECT_EQ(menu.selectedResolution, 1);
    EXPECT_TRUE(menu.relayoutPending);
    TVideoMode saved;
    ASSERT_TRUE(TVideoMode::loadFromConfigFile(folder() + "Config.dat", saved));
    EXPECT_EQ(std::make_tuple(saved.width, saved.height, saved.antialiasing, saved.textureFilter),
              std::make_tuple(1024, 768, 8, 2));
    settle();
    EXPECT_FALSE(menu.relayoutPending);
    EXPECT_TRUE(isOpen(0));
    EXPECT_FALSE(isOpen(1));

    click(0, 1);
    settle();
    click(1, 2);
    settle();
    click(8, 0); // with a mode in force the quality applies at once
    EXPECT_EQ(std::make_tuple(now.width, now.antialiasing, now.textureFilter), std::make_tuple(1024, 0, 1));
}

TEST_F(MenuStateTest, ReenteringAfterAGameLeavesTheMainColumnOpen)
{
    profiles({"Anna"}, 0);
    loadAndEnter();
    clock += 1000;
    click(0, 0);
    // The fade ends while column 0 is still rolling up.
    for (int i = 0; i < 3; ++i) {
        // The fade clock runs 600 ms while the columns are given only 3 ms. The fade-out therefore
        // completes with the main column caught in the middle of its movement.
        clock += 200;
        ASSERT_TRUE(menu.update(0.001f, 1));
    }
    ASSERT_EQ(play.entered, 1);
    ASSERT_FALSE(menu.columns[0].idle);
    window.stateManager.changeState("Menu state");
    EXPECT_TRUE(menu.inputEnabled);
    settle();
    EXPECT_TRUE(isOpen(0));
    EXPECT_FLOAT_EQ(item(0, 0).y, 0.0f);
}

} // namespace

// The run folder's own menu script, font and sounds, when the data set has been generated.
TEST_F(MenuStateTest, ShippedMenuDataLoadsWithEverySpriteAndCharacterTheMenuUses)
{
    const fs::path runDir = runFolder();
    if (!fs::exists(runDir / "Data/Scripts/Menu/Sprites.dat") || !fs::exists(runDir / "Data/Scripts/Sound.dat"))
        GTEST_SKIP() << "no generated data set in " << runDir;
    const fs::path previous = fs::current_path();
    // The data paths are relative, so loading needs the run folder as the working directory.
    fs::current_path(runDir);
    MenuState shipped(nullptr);
    const bool loaded = shipped.load();
    // Switched back before the assertion, because a failed one leaves the test at once and
    // TearDown deletes Data in the current working directory.
    fs::current_path(previous);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(shipped.sprites.sprites.size(), static_cast<std::size_t>(MenuState::kSpriteCount));
    for (const auto& sprite : shipped.sprites.sprites)
        EXPECT_NE(sprite->texture, 0);
    // Digits with x and the colon for sizes and numbers, and letters of both cases for the names a
    // player can type. A missing glyph is reported by its character.
    for (const char16_t c : std::u16string(u"0123456789x:ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
        EXPECT_NE(shipped.font->glyphFor(c), nullptr) << static_cast<char>(c);
}

namespace {

// The centre of the white sign painted on a button: the minus bar left of the number's well,
// or the plus cross right of it, found in the picture's pixels; in pixels of the sprite.
struct PaintedCentre {
    // Negative values mean that no sign was found.
    float x = -1.0f, y = -1.0f;
};

// RGBA pixels of the picture, decoded once.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> pixels;
};

// Keeps a single picture for the whole process, so every call has to name the same file. A failed
// load leaves the pixels empty, and the next call tries again.
const Picture& menuPicture(const std::string& path)
{
    static Picture picture;
    if (!picture.pixels.empty())
        return picture;
    int n = 0;
    // The last argument asks for four channels whatever the file has, which the fixed step of 4
    // bytes per pixel relies on; n receives the file's own count.
    if (unsigned char* data = stbi_load(path.c_str(), &picture.w, &picture.h, &n, 4)) {
        picture.pixels.assign(data, data + static_cast<std::size_t>(picture.w) * picture.h * 4);
        stbi_image_free(data);
    }
    return picture;
}

PaintedCentre paintedButton(const std::string& picturePath, const TSprite& row, bool plus)
{
    const Picture& picture = menuPicture(picturePath);
    if (picture.pixels.empty())
        return {};
    const int w = picture.w;
    const unsigned char* pixels = picture.pixels.data();
    const int left = static_cast<int>(row.srcX), top = static_cast<int>(row.srcY);
    const int width = static_cast<int>(row.srcWidth), height = static_cast<int>(row.srcHeight);
    // Right of the label, and clear of the number's well at 70 % of the width.
    const int from = plus ? width * 7 / 10 + 30 : width / 2;
    const int to = plus ? width : width * 7 / 10 - 30;
    // The limits start inside out, so the first matching pixel sets all four, and maxX stays at -1
    // when there is none.
    int minX = width, maxX = -1, minY = height, maxY = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = from; x < to; ++x) {
            // Steps by the width of the whole picture and not of the sprite, because the row is a
            // rectangle cut out of it.
            const unsigned char* p = pixels + (static_cast<std::size_t>(top + y) * w + left + x) * 4;
            // Keeps only nearly white and mostly opaque pixels, which leaves out the button's face
            // and soft edges.
            if (p[0] < 235 || p[1] < 235 || p[2] < 235 || p[3] < 200)
                continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0)
        return {};
    // A pixel covers the space up to the next one, hence the + 1: a bar from column 10 to 13 spans
    // 10 to 14 and has its centre at 12.
    return {(minX + maxX + 1) / 2.0f, (minY + maxY + 1) / 2.0f};
}

} // namespace

// The painted minus and plus of both rows take the click on their centre, as measured in the
// shipped picture, at every size the options offer, while the volumes have one digit.
TEST_F(MenuStateTest, ShippedVolumeButtonsTakeClicksWhereTheyArePainted)
{
    const fs::path runDir = runFolder();
    if (!fs::exists(runDir / "Data/Scripts/Menu/Sprites.dat") || !fs::exists(runDir / "Data/Images/Menu.png"))
        GTEST_SKIP() << "no generated data set in " << runDir;
    const fs::path previous = fs::current_path();
    fs::current_path(runDir);
    for (const TScreen2D::FitRow& size : TScreen2D::fitTable) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        useScreen(size.width, size.height);
        MenuState shipped(nullptr);
        ASSERT_TRUE(shipped.load());
        shipped.onEnter(nullptr);
        // Opens the volume column directly, without the clicks through the options, since only the
        // place of its buttons matters here.
        shipped.columns[6].open();
        for (int i = 0; i < 100 && !shipped.columns[6].idle; ++i)
            shipped.update(0.05f, 50);
        ASSERT_EQ(shipped.columns[6].state, MenuColumn::kStateOpen);
        for (int row = 0; row < 2; ++row) {
            for (const bool plus : {false, true}) {
                // Set back to 5 before each of the four presses, so a hit shows as 4 or 6 and the
                // other row is seen to stay at 5.
                shipped.soundPlayer->setMusicVolume(0.5f);
                shipped.soundPlayer->setEffectVolume(0.5f);
                shipped.updateVolumeTexts();
                ASSERT_TRUE(shipped.render());
                TSprite& item = shipped.columns[6].sprites[static_cast<std::size_t>(row)];
                const PaintedCentre painted = paintedButton("Data/Images/Menu.png", item, plus);
                ASSERT_GE(painted.x, 0.0f) << "row " << row << (plus ? " plus" : " minus");
                // The painted centre is in pixels of the picture. Its share of the source
                // rectangle, applied to the sprite's size on the screen, gives the percent units
                // that the mouse events use.
                const float x = item.x + painted.x / item.srcWidth * item.getWidth();
                const float y = item.y + painted.y / item.srcHeight * item.getHeight();
                const TEvent move = TEvent::withFloats(kelc::tv3du::EventMouseMove, x, y);
                const TEvent release = TEvent::withInts(kelc::tv3du::EventMouseUp, kelc::tv3du::MouseLeft);
                EXPECT_TRUE(shipped.onEvent(&move));
                EXPECT_TRUE(shipped.onEvent(&release));
                const std::u16string& changed = row == 0 ? shipped.musicVolumeText : shipped.effectVolumeText;
                const std::u16string& other = row == 0 ? shipped.effectVolumeText : shipped.musicVolumeText;
                EXPECT_EQ(changed, plus ? u"6" : u"4") << "row " << row << (plus ? " plus" : " minus");
                EXPECT_EQ(other, u"5");
                // Within a tenth of the radius, 2 design pixels, of the hit area's centre.
                const float radius = 2000.0f * screen->scaleX / screen->actualWidth;
                EXPECT_NEAR(x, plus ? shipped.volumePlusX : shipped.volumeMinusX, 0.1f * radius);
                EXPECT_NEAR(y, item.y + 0.45f * item.getHeight(), 0.1f * radius);
            }
        }
        shipped.unload();
    }
    fs::current_path(previous);
}
