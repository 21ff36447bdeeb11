// Where the menu and the in-game interface print their texts, read back from frames drawn
// offscreen at two sizes. Every picture is black and every glyph a white block that starts at
// its pen position, so the white pixels inside an item are its text.
#include "game/interface/PlayerInterface.h"
#include "game/interface/ProfilesList.h"
#include "game/states/MenuState.h"

#include "../interface/InterfaceFixture.h"
#include "PrivateMachineFolder.h"
#include "PrivateWorkFolder.h"
#include "WavTone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/CTVEngine.h"
#include "engine/testing/FrameReadback.h"
#include "engine/testing/SceneClock.h"
#include "framework/TScreen2D.h"
#include "framework/TWindow.h"

using game::MenuState;
using kelc::tv3du::TScreen2D;
using kelc::tv3du::TSprite;
using kelc::tv3du::TWindow;
namespace fs = std::filesystem;

namespace {

// GoogleTest sets environments up in the order they were added and tears them down in reverse, so
// the work folder is there first and goes last.
[[maybe_unused]] auto* const kWorkFolder = ::testing::AddGlobalTestEnvironment(new PrivateWorkFolder);
[[maybe_unused]] auto* const kMachineFolder = ::testing::AddGlobalTestEnvironment(new PrivateMachineFolder);

void write(const std::string& path, const std::string& bytes)
{
    // A bare file name has an empty parent path, and there is no folder to create for it.
    if (fs::path(path).has_parent_path())
        fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string blackTga(int size)
{
    std::string tga = fixture::whiteTga(size, size);
    // Starts after the 18-byte TGA header and clears the three colour bytes of each four-byte
    // pixel. The fourth byte, alpha, keeps its value, so the picture changes colour but not
    // opacity.
    for (std::size_t i = 18; i + 3 < tga.size(); i += 4)
        tga[i] = tga[i + 1] = tga[i + 2] = 0;
    return tga;
}

// Every glyph a block `size` design pixels square that advances by `advance`.
void writeFont(const std::string& path, int size, int advance)
{
    write("Data/Fonts/font.tga", fixture::whiteTga(32, 32));
    // The x stands among the first characters and is left out of the lower-case run, so no id is
    // written twice. The space is a white block like the others, so it counts as a glyph in the
    // expected widths.
    const std::string chars = "0123456789$ x:ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwyz";
    std::string text = "info face=\"Blocks\" size=32\ncommon lineHeight=32 base=26 scaleW=32 scaleH=32 pages=1\n"
                       "page id=0 file=\"font.tga\"\nchars count=" + std::to_string(chars.size()) + "\n";
    for (const char c : chars)
        text += "char id=" + std::to_string(static_cast<int>(c)) + " x=0 y=0 width=" + std::to_string(size) +
                " height=" + std::to_string(size) + " xoffset=0 yoffset=0 xadvance=" + std::to_string(advance) +
                " page=0 chnl=15\n";
    write(path, text);
}

// The menu's sprite script: items of 380 x 110 design pixels, volume rows of 600 x 120.
void writeMenuData()
{
    write("Data/Images/Menu.tga", blackTga(8));
    std::string text;
    // The script gives each sprite its size, so one 8 x 8 picture can serve items of different
    // proportions.
    for (unsigned i = 0; i < MenuState::kSpriteCount; ++i) {
        int w = 380, h = 110;
        if (i == 0)
            w = 1920, h = 1200;
        else if (i == 22)
            w = 1100, h = 820;
        else if (i == 23 || i == 24)
            w = 600, h = 120;
        else if (i == MenuState::kSpriteCount - 1)
            w = 900, h = 640;
        text += "[Sprite " + std::to_string(i) + "]\nTexture filename=Data\\Images\\Menu.tga\nTexture x=0\n"
                "Texture y=0\nTexture width=" + std::to_string(w) + "\nTexture height=" + std::to_string(h) + "\n\n";
    }
    write("Data/Scripts/Menu/Sprites.dat", text);
    writeFont("Data/Fonts/Menu font.fnt", 20, 20);
    write("Data/Sounds/click.wav", fixture::wavTone(1000.0 / 22050.0, 0.0, 0.0));
    std::string sound = "[Sound]\nTracks=0\nMin=1\nMax=1\nStart=1\nInterval=1\nGroups=10\n";
    // The number of groups written here has to match the Groups=10 line above.
    for (int g = 0; g < 10; ++g)
        sound += "Group=Any\nCount=1\nName=Click\nPath=Data\\Sounds\\click.wav\n";
    write("Data/Scripts/Sound.dat", sound);
    // The template that the profiles in the menu test are created from.
    write("Data/Scripts/Default.dat", "[Farm]\nCash=100\n");
}

// Pixel bounds of the white found, all -1 when there is none. Right and bottom lie one past the
// last white pixel: white in columns 10 to 29 gives left 10 and right 30, so right - left is the
// width, 20.
struct Box {
    int left = -1, top = -1, right = -1, bottom = -1;
};

// A window at each size, drawn offscreen, with the frame read back.
class TextPlacementTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The current state may be a menu that was local to the test, so the pointer is cleared
        // before the window shuts down.
        window.stateManager.current = nullptr;
        window.shutdown();
        // The clock function captures this fixture and must not outlive it.
        tvscene::testing::setClock(nullptr);
    }

    void SetUp() override
    {
        // Scene time comes from the fixture's counter, which moves only when drawFrame() adds to
        // it, so frames do not depend on real time.
        tvscene::testing::setClock([this] { return clock; });
    }
    // A new window at that size.
    bool open(int width, int height)
    {
        // Closing the previous window first lets a test call open() once for each size. A false
        // result means that no window could be made, and the tests then skip.
        window.shutdown();
        kelc::tv3du::TVideoMode mode = window.currentMode;
        mode.width = width;
        mode.height = height;
        mode.fullscreen = false;
        mode.colorDepth = 32;
        return window.setVideoMode(mode) && window.init();
    }
    template <typename Draw>
    void drawFrame(Draw draw)
    {
        clock += 1000; // past any screen fade
        // Grabbing is switched on before the frame begins, and the pixels are read after it has
        // been presented.
        tvscene::testing::setFrameGrabs(true);
        window.engine->BeginFrame(false);
        draw();
        window.engine->PresentFrame();
        // The size comes from the 2D layer, not from the requested mode, and the percent
        // conversions below use it too.
        width = static_cast<int>(TScreen2D::instance->actualWidth);
        height = static_cast<int>(TScreen2D::instance->actualHeight);
        pixels = tvscene::testing::readFrame(0, 0, width, height);
    }
    // The white pixels inside a rectangle given in percent.
    Box whiteIn(float x1, float y1, float x2, float y2) const
    {
        Box box;
        // The far edges get one extra pixel so that a partly covered column or row is included: 25
        // % to 50 % of 1024 scans columns 256 to 512. Clamping to the frame keeps items that reach
        // off the screen from indexing outside the buffer.
        const int left = std::max(0, static_cast<int>(x1 * width / 100.0f));
        const int right = std::min(width, static_cast<int>(x2 * width / 100.0f + 1.0f));
        const int top = std::max(0, static_cast<int>(y1 * height / 100.0f));
        const int bottom = std::min(height, static_cast<int>(y2 * height / 100.0f + 1.0f));
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                // A pixel counts as text only when its three colour channels are all at least 200,
                // which leaves out the black pictures and dim, blended glyph edges.
                if (p[0] < 200 || p[1] < 200 || p[2] < 200)
                    continue;
                if (box.left < 0 || x < box.left)
                    box.left = x;
                if (box.top < 0 || y < box.top)
                    box.top = y;
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
        return box;
    }
    Box whiteOn(TSprite& item) const
    {
        return whiteIn(item.x, item.y, item.x + item.getWidth(), item.y + item.getHeight());
    }
    // Sprite positions and sizes are percentages of the screen, so 50 % of a width of 1024 is
    // pixel 512.
    float px(float percent) const { return percent * static_cast<float>(width) / 100.0f; }
    float py(float percent) const { return percent * static_cast<float>(height) / 100.0f; }

    TWindow& window = TWindow::instance;
    std::uint64_t clock = 1000;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Text of n glyphs of 20 design pixels, centred on an item: left = x + w / 2 - 20 n s / 2
// pixels (s the layer scale), top at 45 % of the item; the volumes at 70 % of the width and
// 40 % of the height.
TEST_F(TextPlacementTest, MenuTextsSitOnTheirItems)
{
    writeMenuData();
    game::ProfilesList& profiles = game::ProfilesList::instance();
    ASSERT_TRUE(profiles.load());
    // A name that is already in the list is not added a second time.
    for (const char* name : {"Anna", "Bo"})
        if (profiles.profiles.findSection(name) == nullptr) {
            ASSERT_TRUE(profiles.addProfile(name, "Data\\Scripts\\Default.dat"));
        }
    // Two sizes with different proportions show up an offset that fits only one scale.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1024, 768}, {1920, 1200}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        if (!open(w, h))
            GTEST_SKIP() << "no window or OpenGL device here";
        // Two fixed modes replace the machine's own list before the menu is loaded, so the texts
        // and their lengths are known.
        window.videoModes.clear();
        for (const auto& [mw, mh] : std::vector<std::pair<int, int>>{{800, 600}, {1280, 960}}) {
            kelc::tv3du::TVideoMode mode;
            mode.width = mw;
            mode.height = mh;
            mode.colorDepth = 32;
            window.videoModes.push_back(mode);
        }
        MenuState menu(nullptr);
        ASSERT_TRUE(menu.load());
        window.stateManager.registerState(&menu, "Menu state");
        window.stateManager.changeState("Menu state");
        const float s = TScreen2D::instance->scaleX;
        // A hundred steps of 50 ms give the menu five simulated seconds to finish moving its
        // columns. Measuring earlier could catch an item on its way.
        const auto settle = [&] {
            for (int i = 0; i < 100; ++i)
                menu.update(0.05f, 50);
        };
        // For "Anna", four glyphs of 20 make 80 design pixels, so the text starts 40 s left of the
        // item's middle and is 80 s wide. The 1.5 pixels of tolerance leave room for rounding to
        // whole pixels.
        const auto centredOn = [&](TSprite& item, int glyphs, const char* what) {
            const Box box = whiteOn(item);
            EXPECT_NEAR(box.left, px(item.x) + px(item.getWidth()) / 2.0f - 20.0f * glyphs * s / 2.0f, 1.5f) << what;
            EXPECT_NEAR(box.right - box.left, 20.0f * glyphs * s, 1.5f) << what;
            EXPECT_NEAR(box.top, py(item.y + 0.45f * item.getHeight()), 1.5f) << what;
        };

        // The slots with the names, and the typed name beside them.
        menu.refreshProfileNames();
        // The columns are opened and the name is set directly, so no clicks or key events are
        // needed to reach this screen.
        menu.columns[2].open();
        menu.columns[4].open();
        menu.nameEntryActive = true;
        menu.typedName = "Zed";
        settle();
        drawFrame([&] { menu.render(); });
        centredOn(menu.columns[2].sprites[0], 4, "slot 0");
        centredOn(menu.columns[2].sprites[1], 2, "slot 1");
        EXPECT_EQ(whiteOn(menu.columns[2].sprites[2]).left, -1) << "an empty slot shows nothing";
        centredOn(menu.columns[4].sprites[1], 3, "typed name");

        // The offered modes, one per item.
        menu.closeColumns();
        // The old columns need time to close before the next one opens, or their texts could be
        // counted as white on the new items.
        settle();
        menu.columns[7].open();
        settle();
        drawFrame([&] { menu.render(); });
        // The glyph counts include both separators: 3 + 1 + 3 + 1 + 2 = 10 here, and one digit
        // more for 1280.
        centredOn(menu.columns[7].sprites[0], 10, "800x600x32");
        centredOn(menu.columns[7].sprites[1], 11, "1280x960x32");

        // The volumes: "8" and "10".
        menu.closeColumns();
        settle();
        menu.soundPlayer->setMusicVolume(0.8f);
        menu.soundPlayer->setEffectVolume(1.0f);
        // The texts are refreshed after both volumes are set. They show tenths, so 0.8 is one
        // glyph and 1.0 is two.
        menu.updateVolumeTexts();
        menu.columns[6].open();
        settle();
        drawFrame([&] { menu.render(); });
        for (const auto& [row, glyphs] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}) {
            TSprite& item = menu.columns[6].sprites[static_cast<std::size_t>(row)];
            const Box box = whiteOn(item);
            EXPECT_NEAR(box.left, px(item.x + 0.7f * item.getWidth()) - 20.0f * glyphs * s / 2.0f, 1.5f) << row;
            EXPECT_NEAR(box.top, py(item.y + 0.4f * item.getHeight()), 1.5f) << row;
        }
        // The menu is a local of this loop turn, so the state manager has to let go of it before
        // it is destroyed.
        window.stateManager.unregisterState("Menu state");
        window.stateManager.current = nullptr;
        menu.unload();
    }
}

// The interface's glyphs are 8 design pixels square and advance by 16. The cash and the goal
// are centred on the bar at 20 % and 70 % of its height; each price 1.1 right of and 0.6 below
// its button's corner.
TEST_F(TextPlacementTest, InterfaceTextsSitOnTheBarAndTheButtons)
{
    fixture::InterfaceData data;
    write("Data/Images/ui.tga", blackTga(64));
    // The three font sizes get identical glyphs, so the expected widths hold whichever of them a
    // text uses.
    for (const char* size : {"large", "medium", "small"})
        writeFont(std::string("Data/Fonts/Interface ") + size + ".fnt", 8, 16);
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1024, 768}, {1920, 1200}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        if (!open(w, h))
            GTEST_SKIP() << "no window or OpenGL device here";
        fixture::EffectRecorder effects;
        game::PlayerInterface ui;
        ASSERT_TRUE(ui.load(&effects));
        ui.addCropIcon(0);
        ui.selectedCrop = 0;
        ui.buyPrice = 30;
        ui.feedPrice = 7;
        ui.goal = 5000;
        ui.setCash(12345);
        // Ten simulated seconds let the interface settle. The check after the loop makes sure the
        // panel has come to crop 0 before its buttons are measured.
        for (int i = 0; i < 200; ++i)
            ui.update(0.05f);
        ASSERT_EQ(ui.panelCrop, 0);
        const float s = TScreen2D::instance->scaleX;
        // Here the test opens and closes the 2D layer around render(), which the menu test does
        // not do.
        drawFrame([&] {
            TScreen2D::instance->beginFrame();
            ui.render();
            TScreen2D::instance->immediate2D->End2D();
        });

        TSprite& bar = *ui.barSprites.getSprite(0);
        const float middle = px(bar.x + bar.getWidth() / 2.0f);
        // The bar is searched in two halves, because one box around both texts would mix the cash
        // with the goal.
        const Box cash = whiteIn(bar.x, bar.y, bar.x + bar.getWidth(), bar.y + 0.5f * bar.getHeight());
        // "$ 12 345" has 8 glyphs with its spaces, so it starts 8 * 16 / 2 = 64 design pixels left
        // of the middle.
        EXPECT_NEAR(cash.left, middle - 8 * 16.0f * s / 2.0f, 1.5f) << "$ 12 345";
        // The last glyph adds its 8 pixel block and not its full advance of 16, which makes 120
        // design pixels instead of 128.
        EXPECT_NEAR(cash.right - cash.left, (7 * 16.0f + 8.0f) * s, 1.5f);
        EXPECT_NEAR(cash.top, py(bar.y + 0.2f * bar.getHeight()), 1.5f);
        const Box goal = whiteIn(bar.x, bar.y + 0.5f * bar.getHeight(), bar.x + bar.getWidth(), bar.y + bar.getHeight());
        EXPECT_NEAR(goal.left, middle - 7 * 16.0f * s / 2.0f, 1.5f) << "$ 5 000";
        EXPECT_NEAR(goal.top, py(bar.y + 0.7f * bar.getHeight()), 1.5f);

        for (TSprite* button : {ui.buySprites.getSprite(0), ui.feedSprites.getSprite(0)}) {
            const Box price = whiteOn(*button);
            // The offsets are percentages of the screen, not of the button: on 1024 x 768 they are
            // about 11.3 pixels across and 4.6 down.
            EXPECT_NEAR(price.left, px(button->x + 1.1f), 1.5f);
            EXPECT_NEAR(price.top, py(button->y + 0.6f), 1.5f);
        }
    }
}

} // namespace
