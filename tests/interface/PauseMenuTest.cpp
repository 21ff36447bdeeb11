/*
 * Checks the pause menu from loading its script to handing control back to the game. The fixture
 * writes a small layout and picture, and a stub owner counts saves and quits and holds a real farm
 * and town whose pause flags can be read. Events go in through onEvent(), while update() moves the
 * column and finishes the closing. The game therefore resumes in the update after the column has
 * rolled up, not at the click or key that started it.
 */
#include "game/interface/PauseMenu.h"

#include "InterfaceFixture.h"
#include "PrivateWorkFolder.h"
#include "RunFolder.h"

#include <gtest/gtest.h>
#include "TgaPicture.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "game/simulation/Farm.h"
#include "game/simulation/Town.h"

using game::MenuColumn;
using game::PauseMenu;
using kelc::tv3du::TEvent;
namespace fs = std::filesystem;

namespace {

// Registered during static initialization, before the tests run; googletest takes ownership of the
// object.
[[maybe_unused]] const auto* const kWorkFolder = ::testing::AddGlobalTestEnvironment(new PrivateWorkFolder);

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// loaded right away.
void write(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A small white 32-bit TGA; the items' rectangles only size the sprites.
void writePicture(const std::string& path)
{
    write(path, fixture::whiteTga(8, 8));
}

// Builds the five lines of one menu item: texture, x, y, width and height, each key led by the
// item's name. Only y differs between items, since they lie below each other in one picture.
std::string item(const char* name, int y)
{
    const std::string n = name;
    return n + " texture=Data\\Images\\pause.tga\n" + n + " x=0\n" + n + " y=" + std::to_string(y) + "\n" + n +
           " width=400\n" + n + " height=140\n";
}

const std::string kShippedLayout = "[Pause menu]\n" + item("Resume", 0) + item("Save", 144) + item("Quit", 288);

// Gives an empty string when there is no log yet, so its size can serve as a starting point for a
// later search.
std::string readLog()
{
    std::ifstream in("debug.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Stands in for the play state. save() reports false, so the tests also show that the menu closes
// after Save whatever the result. The mouse starts at 50, 50 to make a later move to -10, -10
// visible.
struct Owner : game::PauseMenuOwner {
    bool save() override
    {
        ++saves;
        return false;
    }
    void requestQuit() override { ++quits; }
    game::Farm* getFarm() override { return &farm; }
    game::Town* getTown() override { return &town; }
    void setMousePosition(float x, float y) override
    {
        mouseX = x;
        mouseY = y;
    }

    game::Farm farm{nullptr, nullptr};
    game::Town town{nullptr};
    int saves = 0;
    int quits = 0;
    float mouseX = 50.0f;
    float mouseY = 50.0f;
};

// The menu keeps using the owner it is built with, so owner must be declared first and is
// destroyed last.
struct PauseMenuTest : ::testing::Test {
    fixture::Screen screen{1920, 1200};
    Owner owner;
    PauseMenu menu{owner};

    void SetUp() override
    {
        writePicture("Data/Images/pause.tga");
        write("Data/Scripts/Pause Menu.dat", kShippedLayout);
        ASSERT_TRUE(menu.load());
    }
    // What the play state does on Escape or the menu button.
    void openAsPlayStateDoes()
    {
        // Pausing is the caller's part: the farm and the town are stopped here, and the menu sets
        // both going again when it has closed.
        owner.farm.pause();
        owner.town.setPaused(true);
        menu.open();
    }
    // Returns whether the menu took the event.
    bool send(const TEvent& event) { return menu.onEvent(event); }
    bool releaseKey(int key) { return send(TEvent::withInts(kelc::tv3du::EventKeyUp, key)); }
    bool release(int button) { return send(TEvent::withInts(kelc::tv3du::EventMouseUp, button)); }
    bool moveTo(float x, float y) { return send(TEvent::withFloats(kelc::tv3du::EventMouseMove, x, y)); }
    // Frames until the running slide ends.
    void runSlide()
    {
        // The frame limit turns a slide that never ends into a failure instead of a hang.
        for (int frame = 0; frame < 1000 && !menu.column.idle; ++frame)
            menu.update(0.02f);
        // A fatal assertion in a helper leaves only the helper; the test that called it carries
        // on.
        ASSERT_TRUE(menu.column.idle);
    }
    void openFully()
    {
        openAsPlayStateDoes();
        runSlide();
        ASSERT_EQ(menu.column.state, MenuColumn::kStateOpen);
    }
    // Points at the middle of an item. The update after the move brings hoveredItem up to date,
    // and its zero time keeps the column where it is.
    void hover(int index)
    {
        kelc::tv3du::TSprite& sprite = menu.column.sprites[static_cast<size_t>(index)];
        moveTo(sprite.x + sprite.getWidth() / 2.0f, sprite.y + sprite.getHeight() / 2.0f);
        menu.update(0.0f);
    }
    // Both must run again; one of them alone does not count as resumed.
    bool resumed() const { return !owner.farm.isPaused() && !owner.town.isPaused(); }
};

} // namespace

TEST_F(PauseMenuTest, LoadCentresTheClosedColumnOnTheFirstItem)
{
    ASSERT_EQ(menu.column.sprites.size(), 3u);
    // 400 of 1920 pixels are about 20.83 percent, which puts the left edge at about 39.58.
    const float width = 400.0f / 1920.0f * 100.0f;
    EXPECT_FLOAT_EQ(menu.column.x, 50.0f - width / 2.0f);
    EXPECT_FLOAT_EQ(menu.column.y, 0.0f);
    const float sourceY[] = {0.0f, 144.0f, 288.0f};
    for (size_t i = 0; i < 3; ++i) {
        kelc::tv3du::TSprite& sprite = menu.column.sprites[i];
        EXPECT_FLOAT_EQ(sprite.srcY, sourceY[i]) << i;
        EXPECT_FLOAT_EQ(sprite.x, menu.column.x) << i;
        EXPECT_LE(sprite.y + sprite.getHeight(), 0.001f) << "closed items hang above the top edge " << i;
    }
    // After loading, the sprites are found in the column and the item pointers are null. The
    // failure cases below expect null pointers too.
    for (const auto& loaded : menu.itemSprites)
        EXPECT_EQ(loaded, nullptr);
    EXPECT_FALSE(menu.visible);
    menu.render();
}

TEST(PauseMenuLoad, FailuresLogTheirLine)
{
    // A plain test without the fixture, whose SetUp() would demand a successful load. The picture
    // is written so that the case with too few values cannot fail for want of it.
    fixture::Screen screen(1920, 1200);
    writePicture("Data/Images/pause.tga");
    struct Case {
        const char* what;
        // Only null or not null matters here; the content of the file comes from text.
        const char* script;  // null: no file at all
        std::string text;
        const char* line;
    };
    const Case cases[] = {
        {"no file", nullptr, "", "<PauseMenu: load()> Loading config file FAILED"},
        {"no section", "", "text without any section\n", "<PauseMenu: load()> Unable to get main section"},
        {"too few values", "", "[Pause menu]\n" + item("Resume", 0) + item("Save", 144),
         "<PauseMenu: load()> Loading sprite FAILED"},
        {"missing picture", "", "[Pause menu]\nResume=Data\\Images\\none.tga\n1=0\n2=0\n3=400\n4=140\n",
         "<PauseMenu: load()> Loading sprite FAILED"},
    };
    for (const Case& c : cases) {
        // Removes the script left by the case before, or by another test, so that the first case
        // really finds no file.
        fs::remove("Data/Scripts/Pause Menu.dat");
        if (c.script != nullptr)
            write("Data/Scripts/Pause Menu.dat", c.text);
        // The search starts at the old end of the log. Two cases expect the same line, and without
        // this the second could pass on the line of the first.
        const size_t logged = readLog().size();
        Owner owner;
        PauseMenu menu(owner);
        EXPECT_FALSE(menu.load()) << c.what;
        EXPECT_NE(readLog().find(c.line, logged), std::string::npos) << c.what;
        for (const auto& loaded : menu.itemSprites)
            EXPECT_EQ(loaded, nullptr) << c.what;
    }
}

TEST_F(PauseMenuTest, TakesEveryEventOnlyWhileVisible)
{
    const TEvent events[] = {
        TEvent::withInts(kelc::tv3du::EventKeyDown, 65),   TEvent::withInts(kelc::tv3du::EventChar, 65),
        TEvent::withInts(kelc::tv3du::EventMouseDown, 1),  TEvent::withInts(kelc::tv3du::EventMouseWheel, -1),
        TEvent::withFloats(kelc::tv3du::EventMouseMove, 5, 5),
    };
    for (const TEvent& e : events)
        EXPECT_FALSE(send(e)) << e.type;
    // Opening is enough to take events; no update is needed first.
    menu.open();
    for (const TEvent& e : events)
        EXPECT_TRUE(send(e)) << e.type;
}

TEST_F(PauseMenuTest, EscapeWhileUnrollingDoesNothingAndTheGameResumesOnlyOnceRolledUp)
{
    openAsPlayStateDoes();
    EXPECT_TRUE(menu.visible);
    // One short frame puts the column in the middle of its slide, where Escape is taken but must
    // not turn it round.
    menu.update(0.02f);
    EXPECT_TRUE(releaseKey(27));
    EXPECT_TRUE(menu.column.opening);
    EXPECT_FALSE(menu.column.closing);
    runSlide();
    ASSERT_EQ(menu.column.state, MenuColumn::kStateOpen);

    EXPECT_TRUE(releaseKey(13)) << "another key";
    EXPECT_TRUE(menu.column.idle);
    EXPECT_TRUE(releaseKey(27));
    EXPECT_TRUE(menu.column.closing);
    // Stops in the frame in which the column becomes idle, so the state between rolled up and
    // hidden can be checked before the next update.
    runSlide();
    EXPECT_EQ(menu.column.state, MenuColumn::kStateClosed);
    EXPECT_TRUE(menu.visible) << "hidden by the next update";
    EXPECT_FALSE(resumed());
    EXPECT_FLOAT_EQ(owner.mouseX, 50.0f);

    menu.update(0.02f);
    EXPECT_FALSE(menu.visible);
    EXPECT_TRUE(resumed());
    EXPECT_TRUE(owner.town.getProductGroups().empty()) << "groups rebuilt from a farm without pens";
    EXPECT_FLOAT_EQ(owner.mouseX, -10.0f);
    EXPECT_FLOAT_EQ(owner.mouseY, -10.0f);
    // The same key release is now refused, leaving it to whoever handles events next.
    EXPECT_FALSE(send(TEvent::withInts(kelc::tv3du::EventKeyUp, 27)));
    EXPECT_EQ(owner.saves + owner.quits, 0);
}

TEST_F(PauseMenuTest, LeftReleaseOverAnItemActsAndClosesOtherButtonsDoNot)
{
    struct Case {
        int item;
        int saves;
        int quits;
    };
    const Case cases[] = {{PauseMenu::kItemResume, 0, 0}, {PauseMenu::kItemSave, 1, 0}, {PauseMenu::kItemQuit, 0, 1}};
    for (const Case& c : cases) {
        // All cases share one menu and owner, so the counters start again and each round ends with
        // the menu hidden and the game running.
        owner.saves = owner.quits = 0;
        openFully();
        hover(c.item);
        ASSERT_EQ(menu.hoveredItem, c.item);
        // The other buttons are taken like any event but neither act nor start the closing.
        for (const int button : {kelc::tv3du::MouseRight, kelc::tv3du::MouseMiddle}) {
            EXPECT_TRUE(release(button));
            EXPECT_TRUE(menu.column.idle) << c.item << " button " << button;
        }
        EXPECT_TRUE(release(kelc::tv3du::MouseLeft));
        // Save and Quit reach the owner at the click, while resuming waits for the column.
        EXPECT_EQ(owner.saves, c.saves) << c.item;
        EXPECT_EQ(owner.quits, c.quits) << c.item;
        EXPECT_TRUE(menu.column.closing) << c.item;
        EXPECT_FALSE(resumed()) << "not at the click " << c.item;
        runSlide();
        menu.update(0.02f);
        EXPECT_FALSE(menu.visible) << c.item;
        EXPECT_TRUE(resumed()) << c.item;
    }
}

TEST_F(PauseMenuTest, AClickAwayFromTheItemsOrBeforeAnyMoveDoesNothing)
{
    openFully();
    EXPECT_EQ(menu.hoveredItem, -1) << "no mouse move seen yet";
    release(kelc::tv3du::MouseLeft);
    EXPECT_TRUE(menu.column.idle);

    // The height of 5 lies within the first item, which spans 0 to about 11.67 when open, so the
    // point misses by its x alone.
    moveTo(menu.column.x - 1.0f, 5.0f);
    menu.update(0.0f);
    EXPECT_EQ(menu.hoveredItem, -1);
    release(kelc::tv3du::MouseLeft);
    EXPECT_TRUE(menu.column.idle);

    // Closed over Resume, opened again without a move: the old position is not reused.
    hover(PauseMenu::kItemResume);
    release(kelc::tv3du::MouseLeft);
    runSlide();
    // The slide alone leaves the menu visible; this update hides it, so that the next opening is a
    // fresh one.
    menu.update(0.02f);
    openFully();
    EXPECT_EQ(menu.hoveredItem, -1);
    release(kelc::tv3du::MouseLeft);
    EXPECT_TRUE(menu.column.idle);
    EXPECT_EQ(owner.saves + owner.quits, 0);
    menu.render();
}

// The run folder's own script and picture.
TEST(ShippedPauseMenu, LoadsThreeItemsOfTheSameSize)
{
    const fs::path runDir = runFolder();
    if (!fs::exists(runDir / "Data/Images/Pause menu.png") || !fs::exists(runDir / "Data/Scripts/Pause Menu.dat"))
        GTEST_SKIP() << "no generated data set in " << runDir;
    const fs::path previous = fs::current_path();
    // The menu loads its files by relative path, so the run folder has to be the working directory
    // during load().
    fs::current_path(runDir);
    fixture::Screen screen(1920, 1080);
    Owner owner;
    PauseMenu menu(owner);
    const bool loaded = menu.load();
    // Restored before the first assertion: a failed ASSERT returns at once and would leave later
    // tests in the run folder.
    fs::current_path(previous);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(menu.column.sprites.size(), 3u);
    for (kelc::tv3du::TSprite& sprite : menu.column.sprites) {
        EXPECT_NE(sprite.texture, 0);
        // The column is centred by the width of its first item and all items share its left edge,
        // so only equal widths keep the others centred too.
        EXPECT_FLOAT_EQ(sprite.getWidth(), menu.column.sprites[0].getWidth());
    }
}
