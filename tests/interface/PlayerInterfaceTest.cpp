/*
 * Drives the player interface the way a game loop would and checks what it leaves behind. A
 * fixture builds a screen, a set of interface data and a sound recorder, then loads the interface.
 * The tests add icons and cards, call update to lay them out and slide them, send mouse events,
 * and read back click results, sprite positions, texts and recorded sounds. Order matters: a press
 * or release carries a button but no position, so it acts where the last move left the pointer.
 * The last test does without the fixture and loads the data in the run folder.
 */
#include "game/interface/PlayerInterface.h"

#include "InterfaceFixture.h"
#include "PrivateWorkFolder.h"
#include "RunFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using game::PlayerInterface;
using kelc::tv3du::TEvent;
using kelc::tv3du::TSprite;
namespace fs = std::filesystem;

namespace {

// What counts is the initializer: it registers the environment during static initialization, and
// googletest then sets it up ahead of the first test and deletes it at the end. The pointer itself
// is not used again.
[[maybe_unused]] const auto* const kPrivateWorkFolder = ::testing::AddGlobalTestEnvironment(new PrivateWorkFolder);

std::string readLog()
{
    // Relative path, so this reads the log of the current directory. If the file cannot be opened,
    // the result is an empty string.
    std::ifstream in("debug.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Cuts each UTF-16 unit down to one char. That loses nothing for the texts compared here, which
// are digits, spaces, '$' and '-'.
std::string narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// Members are built from top to bottom and destroyed in reverse: the screen and the data exist
// before the interface loads, and the recorder outlives the interface that was given its address.
struct PlayerInterfaceTest : ::testing::Test {
    fixture::Screen screen{1920, 1200};
    fixture::InterfaceData data;
    fixture::EffectRecorder sounds;
    PlayerInterface ui;

    // A fatal failure in SetUp makes googletest skip the test body, so no test runs on a
    // half-loaded interface.
    void SetUp() override { ASSERT_TRUE(ui.load(&sounds)); }

    // Takes the same units as the sprites' x and y, so a test can aim at a sprite by adding a
    // small offset to its corner. The result tells whether the interface took the event.
    bool moveTo(float x, float y) { return ui.onEvent(TEvent::withFloats(kelc::tv3du::EventMouseMove, x, y)); }
    bool press(int button = kelc::tv3du::MouseLeft)
    {
        return ui.onEvent(TEvent::withInts(kelc::tv3du::EventMouseDown, button));
    }
    bool release(int button = kelc::tv3du::MouseLeft)
    {
        return ui.onEvent(TEvent::withInts(kelc::tv3du::EventMouseUp, button));
    }
    // -1 and false stand for "nothing clicked". The five fields belong to the latest event, so
    // call this right after the event in question.
    bool noClickResult() const
    {
        return ui.clickedCrop == -1 && ui.clickedOrderUid == -1 && !ui.buyClicked && !ui.feedClicked &&
               !ui.menuClicked;
    }
    // Entries played in the interface's sound group, in order; then forgets them.
    std::vector<int> takeSounds()
    {
        std::vector<int> entries;
        for (const auto& [group, entry] : sounds.played) {
            EXPECT_EQ(group, 10);
            entries.push_back(entry);
        }
        // Emptied so that the next call reports just what was played in between. Tests also call
        // this to throw away the sounds of their own setup.
        sounds.played.clear();
        return entries;
    }
    // Hands out the interface's own sprite, so a test can read its live position after an update
    // or move it by hand. The crop number is the index, so it must be one the loaded script
    // covers.
    TSprite& icon(int crop) { return *ui.cropSprites.sprites[static_cast<size_t>(crop)]; }
    TSprite& buy(int crop) { return *ui.buySprites.sprites[static_cast<size_t>(crop)]; }
    TSprite& feed(int crop) { return *ui.feedSprites.sprites[static_cast<size_t>(crop)]; }
};

} // namespace

TEST_F(PlayerInterfaceTest, LoadLogsEachStepAndLaysOutTheBarAndMenuButton)
{
    const std::string log = readLog();
    for (const char* line : {
             "<PlayerInterface: load()> Loading script \"Data\\Scripts\\Interface\\Bar sprites.dat\" SUCCESSFUL",
             "<PlayerInterface: load()> Loading script \"Data\\Scripts\\Interface\\Order sprites.dat\" SUCCESSFUL",
             "<PlayerInterface: load()> Loading script \"Data\\Scripts\\Interface\\Feed sprites.dat\" SUCCESSFUL",
             "<PlayerInterface: load()> Loading font \"Data\\Fonts\\Interface small.fnt\" SUCCESSFUL",
         })
        EXPECT_NE(log.find(line), std::string::npos) << line;

    const TSprite& bar = *ui.barSprites.sprites[0];
    EXPECT_FLOAT_EQ(bar.x, 80);
    EXPECT_FLOAT_EQ(bar.y, 90);
    // The bar script is addressed by position: 0 is the bar, 2 the menu button and 3 the alert
    // marker. Reordering the script would change what these checks look at.
    const TSprite& menu = *ui.barSprites.sprites[2];
    EXPECT_FLOAT_EQ(menu.x, 95);
    EXPECT_FLOAT_EQ(menu.y, 45);
    // Every label's mark is the Order script's second-to-last sprite.
    EXPECT_FLOAT_EQ(ui.rewardLabels[17].mark.srcY, 300);
}

TEST_F(PlayerInterfaceTest, AMissingOrShortScriptFailsTheLoadWithItsLine)
{
    using Rects = std::vector<fixture::InterfaceData::Rect>;
    struct Case {
        const char* what;
        std::function<void()> damage;
        const char* failedLine;
    };
    // The short scripts are one sprite below what the interface addresses: three bar sprites leave
    // out index 3, the alert, and eight pen sprites leave out crop 8. Loading has to fail there
    // instead of leaving an index without a sprite.
    const Case cases[] = {
        {"no bar script", [] { fs::remove("Data/Scripts/Interface/Bar sprites.dat"); },
         "Loading script \"Data\\Scripts\\Interface\\Bar sprites.dat\" FAILED"},
        {"bar script without the alert marker",
         [] { fixture::InterfaceData::writeScript("Bar sprites", Rects(3, {0, 0, 8, 8})); },
         "Loading script \"Data\\Scripts\\Interface\\Bar sprites.dat\" FAILED"},
        {"order script without the card background",
         [] { fixture::InterfaceData::writeScript("Order sprites", Rects(37, {0, 0, 8, 8})); },
         "Loading script \"Data\\Scripts\\Interface\\Order sprites.dat\" FAILED"},
        {"boar marks for eight pens, logged under the icons' script",
         [] { fixture::InterfaceData::writeScript("Crop boar sprites", Rects(8, {0, 0, 8, 8})); },
         "Loading script \"Data\\Scripts\\Interface\\Crop sprites.dat\" FAILED"},
        {"feed buttons for eight pens",
         [] { fixture::InterfaceData::writeScript("Feed sprites", Rects(8, {0, 0, 8, 8})); },
         "Loading script \"Data\\Scripts\\Interface\\Feed sprites.dat\" FAILED"},
        {"no small font", [] { fs::remove("Data/Fonts/Interface small.fnt"); },
         "Loading font \"Data\\Fonts\\Interface small.fnt\" FAILED"},
    };
    for (const Case& c : cases) {
        // Built anew for each case and before the damage, so that a file removed or shortened by
        // the previous case is whole again. Otherwise the missing bar script of the first case
        // would fail the later ones too.
        const fixture::InterfaceData fresh;
        c.damage();
        // The search below starts at this offset. The first two cases expect the same line, so
        // searching from the beginning would let the second pass on the first one's output.
        const size_t logged = readLog().size();
        PlayerInterface other;
        EXPECT_FALSE(other.load(&sounds)) << c.what;
        EXPECT_NE(readLog().find(std::string("<PlayerInterface: load()> ") + c.failedLine, logged), std::string::npos)
            << c.what;
    }
}

TEST_F(PlayerInterfaceTest, CashAndGoalGroupThousandsPricesDoNot)
{
    // One value goes through three texts. 12345 gives "$ 12 345" as cash and as goal but "$ 12345"
    // as price, and 1005 keeps its inner zeros as "1 005". Negative numbers stay ungrouped even
    // with four or more digits, which also covers INT_MIN, whose positive counterpart does not fit
    // an int.
    struct Case {
        int value;
        const char* grouped;
    };
    const Case cases[] = {
        {0, "$ 0"},           {999, "$ 999"},          {1000, "$ 1 000"},
        {1005, "$ 1 005"},    {12345, "$ 12 345"},     {1000000, "$ 1 000 000"},
        {12345678, "$ 12 345 678"}, {INT_MAX, "$ 2 147 483 647"}, {-5, "$ -5"},
        {-5000, "$ -5000"},   {INT_MIN, "$ -2147483648"},
    };
    for (const Case& c : cases) {
        ui.setCash(c.value);
        ui.goal = c.value;
        // Set directly, because in play this field is filled from buyPrice while a panel stands,
        // and there is no panel here.
        ui.shownBuyPrice = c.value;
        ui.updateTexts();
        EXPECT_EQ(narrow(ui.cashText), c.grouped);
        EXPECT_EQ(narrow(ui.goalText), c.grouped);
        EXPECT_EQ(narrow(ui.buyPriceText), "$ " + std::to_string(c.value));
    }
}

TEST_F(PlayerInterfaceTest, MoreCashPlaysTheCashSoundEqualOrLessDoesNot)
{
    ui.setCash(100);
    EXPECT_EQ(takeSounds(), std::vector<int>{5});
    ui.setCash(100);
    ui.setCash(40);
    EXPECT_TRUE(takeSounds().empty());
    // The silent change is still taken over: a lower amount has no sound but is shown.
    EXPECT_EQ(ui.shownCash, 40);
}

TEST_F(PlayerInterfaceTest, ReleaseTestsMenuThenIconsThenCardsThenButtons)
{
    ui.addCropIcon(0);
    // The first value, 7, is the uid that a click on the card reports. The update that follows
    // gives icon and card their places, so positions may be read only after it.
    ui.addOrderCard({7, 0, 60, 0, 0, 4, 0});
    ui.update(0.05f);
    takeSounds();
    const TSprite& card = ui.orderCards[0].card;
    // Move the icon over the card: the icon wins.
    icon(0).x = card.x;
    icon(0).y = card.y;
    moveTo(card.x + 1, card.y + 1);
    EXPECT_TRUE(release());
    EXPECT_EQ(ui.clickedCrop, 0);
    EXPECT_EQ(ui.clickedOrderUid, -1);
    EXPECT_EQ(takeSounds(), std::vector<int>{0});

    // Only the icon moves away. The pointer is still where it was, so the second release hits the
    // card that the icon had covered.
    icon(0).y = -50;
    EXPECT_TRUE(release());
    EXPECT_EQ(ui.clickedOrderUid, 7);
    EXPECT_EQ(ui.clickedCrop, -1);
    EXPECT_EQ(takeSounds(), std::vector<int>{0});

    // The menu button: only its flag, silently.
    moveTo(95, 45); // its top-left corner: edges count
    EXPECT_TRUE(release());
    EXPECT_TRUE(ui.menuClicked);
    EXPECT_EQ(ui.clickedCrop, -1);
    EXPECT_TRUE(takeSounds().empty());

    // The next event starts with no results.
    EXPECT_FALSE(moveTo(50, 50));
    EXPECT_TRUE(noClickResult());
    EXPECT_FALSE(release());
    EXPECT_TRUE(noClickResult());
}

TEST_F(PlayerInterfaceTest, PressesTakeTheEventWithoutAResultRightReleasesNeverClick)
{
    ui.addCropIcon(3);
    ui.selectedCrop = 3;
    ui.addOrderCard({2, 0, 60, 0, 6, 4, 0});
    // Lays out the icon, the card and the panel of pen 3, so that the table below can copy their
    // positions. Those copies stay right because no further update runs in this test.
    ui.update(0.01f);
    takeSounds();
    const TSprite& pen = icon(3);
    const TSprite& card = ui.orderCards[0].card;
    struct Case {
        const char* what;
        float x, y;
        bool taken;
    };
    const Case cases[] = {
        {"icon", pen.x + 1, pen.y + 1, true},
        {"card", card.x + 1, card.y + 0.5f, true},
        {"buy button", buy(3).x + 1, buy(3).y + 1, true},
        {"feed button", feed(3).x + 1, feed(3).y + 1, true},
        {"menu button", 97, 45, false},
        {"nothing", 50, 50, false},
    };
    for (const Case& c : cases) {
        moveTo(c.x, c.y);
        // Whether a press is taken depends on the place and not on the button. The menu button
        // lets presses through, though a left release on it does count as a click.
        for (const int button : {kelc::tv3du::MouseLeft, kelc::tv3du::MouseRight, kelc::tv3du::MouseMiddle}) {
            EXPECT_EQ(press(button), c.taken) << c.what << " button " << button;
            EXPECT_TRUE(noClickResult()) << c.what;
        }
        EXPECT_FALSE(release(kelc::tv3du::MouseRight)) << c.what;
        EXPECT_TRUE(noClickResult()) << c.what;
    }
    EXPECT_TRUE(takeSounds().empty());
}

TEST_F(PlayerInterfaceTest, BuyAndFeedClicksPlayTheirSoundsOnTheClick)
{
    struct Case {
        int crop;
        int feedSound;
    };
    // Apple is a plant pen (watering), Chicken an animal pen (feeding).
    for (const Case c : {Case{0, 3}, Case{2, 4}}) {
        // Setting panelCrop as well skips the wait for the previous panel to leave, which the
        // second pass would otherwise go through. At 80 percent per second, half a second is ample
        // for the 10 percent the new panel has to travel.
        ui.selectedCrop = c.crop;
        ui.panelCrop = c.crop;
        ui.update(0.5f); // the panel arrives and stands
        takeSounds();
        moveTo(feed(c.crop).x + 1, feed(c.crop).y + 1);
        EXPECT_TRUE(release());
        EXPECT_TRUE(ui.feedClicked);
        // Two sounds in this order: the common click, then 3 for watering or 4 for feeding. Buying
        // plays the click alone.
        EXPECT_EQ(takeSounds(), (std::vector<int>{0, c.feedSound}));
        moveTo(buy(c.crop).x + 1, buy(c.crop).y + 1);
        EXPECT_TRUE(release());
        EXPECT_TRUE(ui.buyClicked);
        EXPECT_FALSE(ui.feedClicked);
        EXPECT_EQ(takeSounds(), std::vector<int>{0});
    }
    // Without a selected pen the buttons are not there.
    ui.selectedCrop = -1;
    // No update and no mouse move came before this, so the pointer is still on the buy button and
    // its sprite has not moved. The selection alone decides that the button cannot be hit.
    EXPECT_FALSE(release());
    EXPECT_TRUE(noClickResult());
}

TEST_F(PlayerInterfaceTest, ANewSelectionWaitsUntilTheOldPanelHasLeft)
{
    ui.selectedCrop = 0;
    ui.buyPrice = 30;
    ui.feedPrice = 5;
    // 20 frames of 1.6 percent would cover 32, while the way from 100 to 90 is 10. The exact 90
    // below therefore also shows that the panel stops at its place.
    for (int frame = 0; frame < 20; ++frame)
        ui.update(0.02f);
    EXPECT_EQ(ui.panelCrop, 0);
    EXPECT_FLOAT_EQ(buy(0).x, 90);
    EXPECT_FLOAT_EQ(feed(0).x, 90);
    EXPECT_FLOAT_EQ(buy(0).y, 90 - 5.2f); // stacked above the bar
    EXPECT_FLOAT_EQ(feed(0).y, 90 - 5.2f - 5.2f);
    EXPECT_EQ(ui.shownBuyPrice, 30);
    ui.buyPrice = 35; // a standing panel follows the prices
    ui.update(0.02f);
    EXPECT_EQ(ui.shownBuyPrice, 35);
    EXPECT_EQ(narrow(ui.buyPriceText), "$ 35");

    ui.selectedCrop = 1;
    ui.buyPrice = 80;
    ui.feedPrice = 9;
    int frames = 0;
    // The limit of 100 keeps the test from hanging if the old panel does not leave. Until it has
    // left, the shown price stays at the old pen's 35, although buyPrice is already 80.
    while (ui.panelCrop == 0 && frames < 100) {
        EXPECT_EQ(ui.shownBuyPrice, 35);
        EXPECT_FLOAT_EQ(buy(1).x, 100) << "the new panel waits at its script position";
        ui.update(0.02f);
        ++frames;
    }
    EXPECT_EQ(frames, 7); // 10 percent at 1.6 per frame: past 100 in the seventh frame
    EXPECT_EQ(ui.panelCrop, 1);
    // Leaving from 90, the panel is at 99.6 after six frames and would be at 101.2 after the
    // seventh, but it is set back to exactly 100, ready for its next entrance.
    EXPECT_FLOAT_EQ(buy(0).x, 100);
    EXPECT_FLOAT_EQ(feed(0).x, 100);
    EXPECT_EQ(ui.shownBuyPrice, 80);
    EXPECT_EQ(ui.shownFeedPrice, 9);
    // The frame that swapped the panels did not move the new one yet, so this is its first step:
    // 100 - 1.6 = 98.4.
    ui.update(0.02f);
    EXPECT_FLOAT_EQ(buy(1).x, 98.4f);

    // Deselecting lets the panel leave and then shows none.
    ui.selectedCrop = -1;
    for (int frame = 0; frame < 20; ++frame)
        ui.update(0.02f);
    EXPECT_EQ(ui.panelCrop, -1);
    EXPECT_FLOAT_EQ(buy(1).x, 100);
}

TEST_F(PlayerInterfaceTest, IconsLineUpAndTheSelectedOneDropsToTheTopEdge)
{
    // Places go by rank and not by crop number: crops 1, 4 and 8 take the first three slots. A
    // step is the icon's width of 10 plus a gap of 0.85, so the third starts at 22.55.
    for (const int crop : {1, 4, 8})
        ui.addCropIcon(crop);
    ui.selectedCrop = 4;
    ui.update(0.01f);
    EXPECT_FLOAT_EQ(icon(1).x, 0.85f);
    EXPECT_FLOAT_EQ(icon(4).x, 0.85f + 10.85f);
    EXPECT_FLOAT_EQ(icon(8).x, 0.85f + 2 * 10.85f);
    // The selected icon starts at -1 and moves 0.2 in a frame of 0.01 seconds. Four more frames
    // would reach 0, so the ten below also show that it stops at the edge.
    EXPECT_FLOAT_EQ(icon(4).y, -0.8f);
    EXPECT_FLOAT_EQ(icon(1).y, -1.0f); // already a tenth of its height above the edge
    for (int frame = 0; frame < 10; ++frame)
        ui.update(0.01f);
    EXPECT_FLOAT_EQ(icon(4).y, 0);
    ui.selectedCrop = -1;
    ui.update(0.01f);
    EXPECT_FLOAT_EQ(icon(4).y, -0.2f);
}

TEST_F(PlayerInterfaceTest, ThirstMovesTheIndicatorAndItsTextureWindowDownTogether)
{
    ui.addCropIcon(2);
    ui.update(0.01f);
    const TSprite& pen = icon(2);
    const TSprite& indicator = *ui.indicatorSprites.sprites[2];
    // Icon 10 x 10 at (0.85, -1); indicator 2 x 5 percent, 60 pixels high.
    const float baseX = pen.x + 10 - 0.195f * 10;
    const float baseY = pen.y + 10 - 0.26f * 10 - 5;
    struct Case {
        float value, srcY, y;
    };
    // Sprite and texture window shift by the same share of their heights: at 50, 2.5 of 5 percent
    // and 30 of 60 pixels. Each texture row therefore stays at the same spot on the icon while the
    // visible part slides over it.
    for (const Case c : {Case{0, 400, baseY}, Case{50, 430, baseY + 2.5f}, Case{100, 460, baseY + 5}}) {
        ui.setCropIndicator(2, c.value);
        EXPECT_FLOAT_EQ(indicator.srcY, c.srcY) << c.value;
        EXPECT_FLOAT_EQ(indicator.srcHeight, 60) << c.value;
        EXPECT_FLOAT_EQ(indicator.srcX, 400) << c.value;
        EXPECT_FLOAT_EQ(indicator.x, baseX) << c.value;
        EXPECT_FLOAT_EQ(indicator.y, c.y) << c.value;
    }
}

TEST_F(PlayerInterfaceTest, RenderDrawsWithoutAWindowAndPlacesTheAlertOnTheIcon)
{
    ui.addCropIcon(5);
    ui.selectedCrop = 5;
    ui.setBoarFlag(5, true);
    ui.addOrderCard({1, 0, 30, 0, 10, 3, 0});
    ui.update(0.02f);
    // Completing the card before drawing takes render through that state too, along with a
    // selected icon and a boar mark.
    ui.completeOrderCard(1, 0);
    ui.render();
    ui.renderCropAlert(5);
    // The alert is a single sprite of the bar script. renderCropAlert moves it to the icon it is
    // called for, so its position is that of the latest call.
    const TSprite& alert = *ui.barSprites.sprites[3];
    EXPECT_FLOAT_EQ(alert.x, icon(5).x + 1.5f);
    EXPECT_FLOAT_EQ(alert.y, icon(5).y + 2.5f);
    EXPECT_FLOAT_EQ(ui.boarSprites.sprites[5]->x, icon(5).x);
}

// The run folder's own scripts and fonts: the interface loads them, and every product has an
// icon and a time overlay on its card.
TEST(ShippedInterfaceData, LoadsWithEverySpriteTheInterfaceAddresses)
{
    const fs::path runDir = runFolder();
    if (!fs::exists(runDir / "Data/Scripts/Interface/Order sprites.dat"))
        GTEST_SKIP() << "no generated data set in " << runDir;
    const fs::path previous = fs::current_path();
    fs::current_path(runDir);
    fixture::Screen screen(1920, 1080);
    PlayerInterface ui;
    // Loading reads relative paths, hence the change of directory around it. The result is kept
    // and asserted only after the way back, so a failed load does not leave later tests in the run
    // folder. The null pointer means that this interface has no sound receiver.
    const bool loaded = ui.load(nullptr);
    fs::current_path(previous);
    ASSERT_TRUE(loaded);
    // The loop variable serves as uid and as product type, so the 18 cards cover 18 different
    // products.
    for (int type = 0; type < 18; ++type)
        ui.addOrderCard({type, 0, 30, 0, type, 4, 0});
    ui.update(0.02f);
    for (game::OrderCard& card : ui.orderCards) {
        // Texture name 0 means "no texture" in OpenGL, so this catches a product whose sprite was
        // not filled in.
        EXPECT_NE(card.icon.texture, 0) << card.order.productType;
        EXPECT_NE(card.timeOverlay.texture, 0) << card.order.productType;
        EXPECT_GT(card.icon.getHeight(), 0) << card.order.productType;
    }
    ui.setCash(1234567);
    ui.updateTexts();
    EXPECT_GT(ui.largeFont.textWidth(ui.cashText, 1.0f), 0);
}
