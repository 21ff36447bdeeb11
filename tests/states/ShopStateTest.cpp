/*
 * Drives the shop screen with synthetic mouse events and frame updates and checks its panels,
 * cash, sounds and saves. ShopTest writes small sprite, font and price files, loads a farm and
 * town from the default save and lends them to a SavingPlay, which the shop then works on. The
 * usual path is enterAt, openPanel, pickItem, pressBuy and pressButton, in that order, because the
 * shop drops clicks during its fades. Cash changes at once when something is bought, but the farm
 * gets the purchases only on Continue, so the tests check the panels before it and the farm after
 * it.
 */
#include "game/states/ShopState.h"

#include "FarmWorld.h"
#include "StatesFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/CTVImmediate2D.h"
#include "framework/ScrambleKey.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"
#include "game/interface/SoundPlayer.h"
#include "game/simulation/Crop.h"
#include "game/simulation/Farm.h"
#include "game/simulation/Storehouse.h"
#include "game/simulation/Town.h"
#include "game/simulation/Truck.h"
#include "game/states/PlayState.h"

using game::ShopPanel;
using game::ShopState;
using kelc::tv3du::TEvent;
using kelc::tv3du::TSprite;

namespace {

// The per-machine folder (the saves on entry and on leaving go there) and the debug log.
class ShopEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // XDG_DATA_HOME is set before any test runs, so whatever looks up the per-machine folder
        // during a test finds the temporary one.
        setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
        previous_ = std::filesystem::current_path();
        // The first log write is made from inside the temporary folder because log() reads
        // debug.txt there. The old directory is put back straight afterwards.
        std::filesystem::current_path(folder.path());
        kelc::tv3du::TLog::getInstance()->write("Shop tests");
        std::filesystem::current_path(previous_);
    }

    std::string log() const { return folder.read("debug.txt"); }

    TempFolder folder;

private:
    std::filesystem::path previous_;
};

// Runs during static initialization, before main, so that GoogleTest calls SetUp ahead of the
// first test. GoogleTest owns the environment and deletes it; this pointer is only for reading the
// log and must not be deleted.
auto* const kEnvironment = static_cast<ShopEnvironment*>(::testing::AddGlobalTestEnvironment(new ShopEnvironment));

// The pen numbers serve both as panel indices in the shop and as crop indices on the farm, so
// panel(kTomato) and crop(kTomato) belong together. kTruck is a panel index only.
constexpr int kApple = 0;
constexpr int kCarrot = 1;
constexpr int kTomato = 7;
constexpr int kTruck = ShopState::kTruckPanel;

struct Size {
    int width;
    int height;
};

// Mutable so that a test can write a sprite script with another background. Whoever changes it
// must restore it, since the value outlives the test.
Size backgroundSize{1920, 1200};

// Design-screen sizes of the shop's pictures, by sprite index.
Size spriteSize(int index, int count)
{
    // The first 130 sprites are ten groups of 13, one per panel, and are sized by their place in
    // the group: index 20 has role 7 and gets 560 by 360. The others are counted back from the
    // end, so they depend on count: the last sprite has fromEnd 1 and takes the default branch,
    // the background.
    const int fromEnd = count - index;
    if (index < 130) {
        const int role = index % 13;
        if (role == 0)
            return {240, 200};
        return role <= 6 ? Size{200, 160} : Size{560, 360};
    }
    switch (fromEnd) {
    case 14:
    case 13: return {64, 64};
    case 12: return {1152, 720};
    case 11:
    case 10:
    case 9: return {300, 110};
    case 8: return {700, 1000};
    case 7:
    case 6:
    case 5:
    case 4: return {200, 160};
    case 3:
    case 2: return {240, 200};
    default: return backgroundSize;
    }
}

void writeSprites(int count)
{
    // One 8 by 8 picture serves every sprite. The sizes that matter to layout and hit tests are
    // the texture width and height written in the script below.
    fixture::writePicture("Data/Images/Shop.tga", 8, 8);
    std::string text;
    for (int i = 0; i < count; ++i) {
        const Size size = spriteSize(i, count);
        text += "[Sprite " + std::to_string(i) + "]\nTexture filename=Data\\Images\\Shop.tga\nTexture x=0\n"
                "Texture y=0\nTexture width=" + std::to_string(size.width) + "\nTexture height=" +
                std::to_string(size.height) + "\nPosition x=0\nPosition y=0\n\n";
    }
    fixture::writeFile("Data/Scripts/Shop Sprites.dat", text);
}

void writeFont()
{
    fixture::writePicture("Data/Fonts/Shop paper_0.tga", 8, 8);
    std::string text = "info face=\"Paper\" size=32\ncommon lineHeight=32 base=26 scaleW=64 scaleH=64 pages=1\n"
                       "page id=0 file=\"Shop paper_0.tga\"\nchars count=12\n";
    // Ten digits, the dollar sign and the space make the 12 characters announced in the header.
    // The id is the character code, 48 for '0', and the glyphs share one rectangle because no test
    // looks at the drawn text.
    for (const char c : std::string("0123456789$ "))
        text += "char id=" + std::to_string(static_cast<int>(c)) +
                " x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=20 page=0 chnl=15\n";
    fixture::writeFile("Data/Fonts/Shop paper.fnt", text);
}

std::string repositoryPrices()
{
    // Opened as binary so that the bytes arrive unchanged. A file that cannot be opened yields an
    // empty string, not an error here.
    std::ifstream in(pens::PenWorld::sourceDirFromEnvironment() + "/data/Data/Scripts/Shop.dat", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writePrices(std::string plain)
{
    // Sized in advance because xorWithKey writes into this buffer. The price file has to be stored
    // scrambled, as the shop reads it that way, while the tests edit and parse the plain text.
    std::string scrambled(plain.size(), '\0');
    kelc::file::TCfgFile::xorWithKey(scrambled.data(), static_cast<int>(plain.size()), kelc::file::scrambleKey(),
                                     plain.data());
    fixture::writeFile("Data/Scripts/Shop.dat", scrambled);
}

std::string firstLines(const std::string& text, int lines)
{
    // Each search starts after the previous newline, and the cut falls just before the last one
    // found. For "a\nb\nc" and 2 lines, end goes 0, 1, 3 and the result is "a\nb". With too few
    // newlines end becomes npos and the whole text is returned.
    std::size_t end = 0;
    for (int i = 0; i < lines && end != std::string::npos; ++i)
        end = text.find('\n', end + 1);
    return text.substr(0, end);
}

// What the game held each time the shop saved it.
struct SavedGame {
    int level, completed, failed;
    std::uint32_t levelTime;
    int cash;
    // Stands for the purchases as a whole: it turns true only once Continue has passed them on to
    // the farm.
    bool tomatoOwned;
    // Compares member by member, which lets a test check a whole save with one EXPECT_EQ.
    bool operator==(const SavedGame&) const = default;
};

// A play state that records its saves instead of writing them.
struct SavingPlay : game::PlayState {
    SavingPlay() : PlayState(nullptr) {}
    bool save() override
    {
        // The values fill SavedGame by position, so their order has to match its members. They are
        // copied at the moment of the call, which lets a test see what was already cleared or
        // applied when the shop saved.
        saves.push_back({town->getLevel(), town->getOrdersCompleted(), town->getOrdersFailed(), levelTime,
                         farm->getCash(), farm->getCrop(kTomato)->isAvailable()});
        return true;
    }
    std::vector<SavedGame> saves;
};

// A release carries a button but no position, so what it hits depends on the last move the shop
// accepted. That is why the click helpers send a move first.
TEvent move(float x, float y) { return TEvent::withFloats(kelc::tv3du::EventMouseMove, x, y); }
TEvent release() { return TEvent::withInts(kelc::tv3du::EventMouseUp, kelc::tv3du::MouseLeft); }

// A farm and town from the repository's new-game save, handed to a play state as a loaded
// game, with the shop's files beside them.
class ShopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kelc::tv3du::TScreen2D::instance->immediate2D = std::make_unique<CTVImmediate2D>();
        // The three files must exist before enterAt or a test calls load. A test that needs a
        // different one overwrites it after SetUp and before loading.
        writeSprites(ShopState::kSpriteCount);
        writeFont();
        writePrices(repositoryPrices());
        ASSERT_TRUE(world.load(farm::FarmWorld::defaultSave()));
        // The play state takes over the farm and town for the length of the test, so world.farm
        // and world.town are not usable until TearDown.
        play.farm = std::move(world.farm);
        play.town = std::move(world.town);
        manager().registerState(&shop, "Shop state");
        manager().registerState(&next, "Play state");
    }
    void TearDown() override
    {
        // The manager belongs to the static window and outlives the fixture. Without these steps
        // it would keep pointing at states destroyed with this test.
        manager().unregisterState("Shop state");
        manager().unregisterState("Play state");
        manager().current = nullptr;
        // Members are destroyed in reverse order of declaration, so the farm and town, handed back
        // to world, outlive the shop and the play state.
        world.farm = std::move(play.farm);
        world.town = std::move(play.town);
    }
    static kelc::tv3du::TStateManager& manager() { return kelc::tv3du::TWindow::instance.stateManager; }

    // Loads the shop and enters it at that town level, past the splash.
    void enterAt(int townLevel)
    {
        ASSERT_TRUE(shop.load(&sounds, &play));
        // The level must be set before the change of state, because entering the shop is what
        // works out which panels and items are locked, buyable or owned.
        play.town->setLevel(townLevel);
        manager().changeState("Shop state");
        // While the splash is up, a release does nothing but close it, so it would swallow the
        // test's first click.
        if (shop.splashShown)
            send(release());
        frames(5); // the items of every panel fade out on entry
        // Drops the sounds made on the way in, so that later counts begin at zero.
        sounds.played.clear();
    }
    void send(const TEvent& event) { EXPECT_TRUE(shop.onEvent(&event)); }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            shop.update(0.1f, 100);
    }
    static void centreOf(TSprite& sprite, float& x, float& y)
    {
        x = sprite.x + sprite.getWidth() / 2.0f;
        y = sprite.y + sprite.getHeight() / 2.0f;
    }
    void clickOn(TSprite& sprite)
    {
        float x = 0.0f;
        float y = 0.0f;
        centreOf(sprite, x, y);
        // The position is worked out before the move is sent, since hovering or selecting may
        // shift the sprite.
        send(move(x, y));
        send(release());
    }
    // Selects the panel and lets its items fade in; the event after the fade ends the wait.
    void openPanel(int p)
    {
        // Needs a panel that is not locked and a shop that is not waiting for an earlier fade;
        // otherwise the click is ignored. The last move, to an empty corner, is the event that
        // ends the wait. Without it the test's next event would be used up for that.
        clickOn(panel(p).picture);
        frames(5);
        send(move(0.5f, 0.5f));
        ASSERT_FALSE(shop.waitForPanel);
    }
    // Uses the selected panel as an index, so a panel must be open: with none selected the index
    // is -1.
    void pickItem(int k) { clickOn(panel(shop.selectedPanel).items[k].picture); }
    // The Buy button's hit box sits 2.5 below its picture.
    void pressBuy()
    {
        TSprite& buy = shop.buyButton.sprite;
        // The target is computed from the button at rest, because the picture rises while hovered.
        // The assertion on hover catches a missed aim before the release.
        send(move(buy.x + buy.getWidth() * 0.5f, buy.y + buy.getHeight() * 0.3f + 2.5f));
        ASSERT_TRUE(shop.buyButton.hover);
        send(release());
        // Moving away ends the hover and lowers the button again, so the next press starts from
        // its resting place.
        send(move(0.5f, 0.5f));
    }
    void pressButton(ShopState::Button& button)
    {
        TSprite& sprite = button.sprite;
        // Unlike pressBuy, this leaves the pointer on the button, still hovered after the release.
        send(move(sprite.x + sprite.getWidth() * 0.5f, sprite.y + sprite.getHeight() * 0.25f + 2.5f));
        ASSERT_TRUE(button.hover);
        send(release());
    }
    void buyItem(int p, int k)
    {
        // Opening the panel again goes through its fade, so a second item of a panel that is
        // already open is bought with pickItem and pressBuy alone.
        openPanel(p);
        pickItem(k);
        pressBuy();
    }
    ShopPanel& panel(int p) { return shop.panels[p]; }
    int cash() const { return play.farm->getCash(); }
    game::Crop& crop(int p) { return *play.farm->getCrop(p); }
    game::Truck& truck() { return *play.farm->getStorehouse()->getTruck(); }

    farm::FarmWorld world;
    SavingPlay play;
    ShopState shop;
    pens::EffectLog sounds;
    fixture::NextState next;
};

TEST_F(ShopTest, LoadFailsWithItsLineWhenAFileIsShortOrMissing)
{
    struct Case {
        const char* name;
        void (*spoil)();
        const char* line;
    };
    const std::vector<Case> cases = {
        {"sprite script one short", [] { writeSprites(ShopState::kSpriteCount - 1); },
         "<ShopState: load()> Loading sprites FAILED"},
        {"no font", [] { std::filesystem::remove("Data/Fonts/Shop paper.fnt"); },
         "<ShopState: load()> Loading font FAILED"},
        {"133 prices", [] { writePrices(firstLines(repositoryPrices(), 134)); },
         "<ShopState: load()> Loading config file FAILED"},
        {"no price file", [] { std::filesystem::remove("Data/Scripts/Shop.dat"); },
         "<ShopState: load()> Loading config file FAILED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a full set of files and then spoils one, so damage done by the
        // case before cannot cause this failure.
        writeSprites(ShopState::kSpriteCount);
        writeFont();
        writePrices(repositoryPrices());
        c.spoil();
        // A newly built state is used each time, so nothing loaded by an earlier case can carry
        // over.
        ShopState fresh;
        EXPECT_FALSE(fresh.load(&sounds, &play));
        EXPECT_NE(kEnvironment->log().find(c.line), std::string::npos);
    }
}

TEST_F(ShopTest, PricesAndLevelsComeByPosition)
{
    ASSERT_TRUE(shop.load(&sounds, &play));
    kelc::file::TCfgFile plain;
    kelc::file::TCfgFile::parse(repositoryPrices(), plain);
    const auto& values = plain.sections[0].entries;
    // The count is asserted first because the lambda below indexes without a bounds check.
    ASSERT_EQ(values.size(), ShopState::kValueCount);
    auto value = [&values](int i) { return std::stoi(values[static_cast<std::size_t>(i)].value); };
    // Each pen takes 14 values: its own price and level, then a price and level for each of six
    // items. Item k's price is at 14 * pen + 2 + 2 * k, so Tomato's item 5 is at 98 + 12 = 110 and
    // its level at 111. Inserting a value anywhere shifts all that follow.
    EXPECT_EQ(panel(kTomato).price, value(14 * kTomato));
    EXPECT_EQ(panel(kTomato).level, value(14 * kTomato + 1));
    EXPECT_EQ(panel(kTomato).items[5].price, value(14 * kTomato + 12));
    EXPECT_EQ(panel(kTomato).items[5].level, value(14 * kTomato + 13));
    EXPECT_EQ(panel(kTruck).items[3].price, value(132));
    EXPECT_EQ(panel(kTruck).items[3].level, value(133));
}

TEST_F(ShopTest, FirstVisitShowsTheSplashUntilAReleaseAndSaves)
{
    ASSERT_TRUE(shop.load(&sounds, &play));
    // Set to non-zero values so that the zeros below prove that entering the shop resets them.
    play.town->setOrdersCompleted(4);
    play.town->setOrdersFailed(2);
    play.levelTime = 5000;
    manager().changeState("Shop state");
    EXPECT_TRUE(shop.splashShown);
    EXPECT_EQ(play.town->getOrdersCompleted(), 0);
    EXPECT_EQ(play.town->getOrdersFailed(), 0);
    EXPECT_EQ(play.levelTime, 0u);

    clickOn(panel(kTomato).picture); // a move and a release: the release only closes the splash
    EXPECT_FALSE(shop.splashShown);
    EXPECT_EQ(shop.selectedPanel, -1);
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_TRUE(shop.render());

    play.town->setLevel(1);
    manager().changeState("Play state");
    manager().changeState("Shop state");
    EXPECT_FALSE(shop.splashShown);
}

TEST_F(ShopTest, PanelsAndItemsFollowTheFarmAndTheLevel)
{
    enterAt(0);
    // The new game owns Carrot with its first palette; Tomato is offered at level 1, Apple later.
    EXPECT_EQ(panel(kCarrot).state, game::kShopOwned);
    EXPECT_EQ(panel(kTomato).state, game::kShopBuyable);
    EXPECT_EQ(panel(kApple).state, game::kShopLocked);
    for (const game::ShopButton& item : panel(kApple).items)
        EXPECT_EQ(item.state, game::kShopLocked);
    EXPECT_EQ(panel(kCarrot).items[3].state, game::kShopOwned);
    // Item 4 is the crop's second palette, palettes[1]. It can be bought because the first, item
    // 3, is already on the farm; item 5 waits for item 4.
    EXPECT_EQ(panel(kCarrot).items[4].state, game::kShopBuyable);
    EXPECT_EQ(panel(kCarrot).items[5].state, game::kShopLocked);
    EXPECT_EQ(panel(kTruck).state, game::kShopOwned);
    EXPECT_EQ(panel(kTruck).items[0].state, game::kShopOwned);
    // The town's level counts from 0 and the price file's from 1, so at town level 0 an item
    // marked 1 is already buyable. The expected state is derived from the loaded level, so it
    // follows changes to the price file.
    EXPECT_EQ(panel(kTruck).items[1].state, panel(kTruck).items[1].level <= 1 ? game::kShopBuyable : game::kShopLocked);
    // With no panel selected there is no price to show. Selecting one raises the alpha to 255 at
    // once, as the next test checks.
    EXPECT_EQ(shop.priceTag.alpha, 0.0f);
}

TEST_F(ShopTest, ClicksOnALockedPanelOrDuringTheFadeChangeNothing)
{
    enterAt(0);
    clickOn(panel(kApple).picture);
    EXPECT_EQ(shop.selectedPanel, -1);
    EXPECT_FALSE(shop.waitForPanel);

    clickOn(panel(kCarrot).picture);
    EXPECT_EQ(shop.selectedPanel, kCarrot);
    EXPECT_TRUE(shop.waitForPanel);
    EXPECT_EQ(shop.priceTag.alpha, 255.0f);
    // Fading in: a click on another panel is ignored and does not end the wait.
    frames(1);
    clickOn(panel(kTomato).picture);
    EXPECT_EQ(shop.selectedPanel, kCarrot);
    EXPECT_TRUE(shop.waitForPanel);
    frames(5);
    EXPECT_TRUE(panel(kCarrot).open);
    // The first event after the fade only ends the wait.
    clickOn(panel(kTomato).picture);
    // A click is two events. The move is used up by ending the wait and does not put the pointer
    // on Tomato, so the release that follows leaves Carrot selected.
    EXPECT_EQ(shop.selectedPanel, kCarrot);
    EXPECT_FALSE(shop.waitForPanel);
}

TEST_F(ShopTest, SelectingAnItemEnlargesItAndDeselectingPutsItBack)
{
    enterAt(0);
    openPanel(kCarrot);
    TSprite& picture = panel(kCarrot).items[4].picture;
    // Taken once the panel is open but before the item is selected, as enlarging may move the
    // picture. The exact comparison below requires the old place back with no rounding drift.
    const float x = picture.x;
    const float y = picture.y;
    pickItem(4);
    EXPECT_EQ(shop.selectedItemIndex, 4);
    EXPECT_EQ(picture.scaleX, ShopPanel::kEnlargedScale);
    EXPECT_EQ(sounds.count(game::SoundGroupShop, ShopState::SoundItemSelected), 1);
    pickItem(5); // locked
    // A click on a locked item keeps the earlier selection; it does not clear it.
    EXPECT_EQ(shop.selectedItemIndex, 4);
    pickItem(3);
    EXPECT_EQ(shop.selectedItemIndex, 3);
    EXPECT_EQ(picture.scaleX, 1.0f);
    EXPECT_EQ(picture.x, x);
    EXPECT_EQ(picture.y, y);
}

TEST_F(ShopTest, HoveringAButtonTwiceLeavesItAtItsPlace)
{
    enterAt(0);
    TSprite& buy = shop.buyButton.sprite;
    const float y = buy.y;
    // Fixed before the first hover, because the button's y changes while the pointer is on it.
    const float inside = buy.y + buy.getHeight() * 0.25f + 2.5f;
    const float x = buy.x + buy.getWidth() * 0.3f;
    // The second round would expose an offset that is added on entering but not fully taken back
    // on leaving.
    for (int i = 0; i < 2; ++i) {
        send(move(x, inside));
        EXPECT_TRUE(shop.buyButton.hover);
        EXPECT_LT(buy.y, y);
        send(move(0.5f, 0.5f));
        EXPECT_FALSE(shop.buyButton.hover);
        EXPECT_EQ(buy.y, y);
    }
    EXPECT_EQ(sounds.count(game::SoundGroupShop, ShopState::SoundHover), 2);
}

TEST_F(ShopTest, BuyingAPenTakesItsPriceAndUndoGivesBackWhatWasSpent)
{
    play.farm->setCash(10000);
    enterAt(1);
    const int start = cash();
    openPanel(kTomato);
    // With no item picked, Buy applies to the pen itself.
    pressBuy();
    EXPECT_EQ(panel(kTomato).state, game::kShopOwned);
    EXPECT_EQ(cash(), start - panel(kTomato).price);
    // Buying a pen makes its items fade in again, so the fade and the event that ends the wait
    // must pass before the next click counts.
    frames(5);
    send(move(0.5f, 0.5f));
    buyItem(kCarrot, 4);
    EXPECT_EQ(panel(kCarrot).items[4].state, game::kShopOwned);
    EXPECT_EQ(shop.spent, panel(kTomato).price + panel(kCarrot).items[4].price);
    // Palette 3 needs palette 2 on the farm when the shop was entered.
    EXPECT_EQ(panel(kCarrot).items[5].state, game::kShopLocked);

    sounds.played.clear();
    pressButton(shop.undoButton);
    EXPECT_EQ(cash(), start);
    EXPECT_EQ(shop.spent, 0);
    EXPECT_EQ(panel(kTomato).state, game::kShopBuyable);
    EXPECT_EQ(panel(kCarrot).items[4].state, game::kShopBuyable);
    EXPECT_EQ(shop.selectedPanel, -1);
    // The order is part of the check: entering the button, releasing on it, then the sounds of the
    // undo itself.
    const std::vector<std::pair<int, int>> expected = {{game::SoundGroupShop, ShopState::SoundHover},
                                                       {game::SoundGroupShop, ShopState::SoundRelease},
                                                       {game::SoundGroupShop, ShopState::SoundPurchase},
                                                       {game::SoundGroupShop, ShopState::SoundItemSelected}};
    EXPECT_EQ(sounds.played, expected);
    // The crop was never made available, because a purchase marks only the panel until Continue.
    EXPECT_FALSE(crop(kTomato).isAvailable());
}

TEST_F(ShopTest, PurchasesTheCashDoesNotCoverDoNothing)
{
    play.farm->setCash(0);
    enterAt(1);
    openPanel(kTomato);
    pressBuy();
    EXPECT_EQ(panel(kTomato).state, game::kShopBuyable);
    EXPECT_EQ(cash(), 0);
    EXPECT_EQ(shop.spent, 0);
}

TEST_F(ShopTest, ItemsOfAPenNotOwnedAreNotSold)
{
    enterAt(1);
    openPanel(kTomato);
    pickItem(0);
    // One short of the pen's price, so that Buy cannot sell the pen itself either; the cash and
    // the item's state must both stay as they were.
    play.farm->setCash(panel(kTomato).price - 1);
    const int start = cash();
    pressBuy();
    EXPECT_EQ(cash(), start);
    EXPECT_EQ(panel(kTomato).items[0].state, game::kShopBuyable);
}

TEST_F(ShopTest, ContinueAppliesThePurchasesAndUpgradesTheTruckStepByStep)
{
    play.farm->setCash(100000);
    ASSERT_EQ(truck().getLevel(), 0);
    enterAt(5);
    openPanel(kTomato);
    pressBuy();
    frames(5);
    send(move(0.5f, 0.5f));
    // The Tomato panel is still selected after its purchase, so the item can be picked without
    // opening the panel again.
    pickItem(0);
    pressBuy();
    // Buying truck item 2 marks item 1 as owned too, and Continue then takes the truck from level
    // 0 through 1 to 2.
    buyItem(kTruck, 2);
    EXPECT_EQ(panel(kTruck).items[1].state, game::kShopOwned);
    buyItem(kCarrot, 4);

    pressButton(shop.continueButton);
    EXPECT_TRUE(shop.leaving);
    EXPECT_EQ(play.town->getLevel(), 6);
    EXPECT_TRUE(crop(kTomato).isAvailable());
    EXPECT_TRUE(crop(kTomato).hasProcessingMachine());
    EXPECT_TRUE(crop(kTomato).hasAlert());
    EXPECT_TRUE(crop(kCarrot).getMagazine().palettes[1].available);
    EXPECT_TRUE(crop(kCarrot).hasAlert());
    EXPECT_EQ(truck().getLevel(), 2);

    // Input is ignored while leaving; the play state follows the fade.
    send(release());
    EXPECT_EQ(play.town->getLevel(), 6);
    // The closing fade is waited out in real time, as stepping frames with a fixed interval is not
    // enough; the update after it makes the change of state.
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    frames(1);
    EXPECT_EQ(next.entered, 1);
}

TEST_F(ShopTest, ContinueAdvancesTheLevelBelowTheLastGoalOnly)
{
    // Levels are indices into the goals, so the last is size - 1. With 10 goals, level 8 goes to 9
    // and level 9 stays at 9.
    const int last = static_cast<int>(play.town->getGoals().size()) - 1;
    for (const int level : {last - 1, last}) {
        SCOPED_TRACE(level);
        enterAt(level);
        pressButton(shop.continueButton);
        EXPECT_EQ(play.town->getLevel(), std::min(level + 1, last));
    }
}

TEST_F(ShopTest, ABackgroundSmallerThanTheScreenIsCentred)
{
    backgroundSize = {960, 600};
    writeSprites(ShopState::kSpriteCount);
    // Restored right after the script is written, since the size is already in the file and later
    // tests expect the default.
    backgroundSize = {1920, 1200};
    enterAt(1);
    const TSprite& background = shop.background;
    // Positions are percentages of the screen, so the space left over is halved on each axis: a
    // width of 50 gives x = 25.
    EXPECT_FLOAT_EQ(background.x, (100.0f - background.width) / 2.0f);
    EXPECT_FLOAT_EQ(background.y, (100.0f - background.height) / 2.0f);
    EXPECT_GT(background.x, 0.0f);
}

TEST_F(ShopTest, ContinueStopsAtTheTrucksLastLevelRecord)
{
    play.farm->setCash(100000);
    // Leaves the records for levels 0 and 1 only. The purchase below asks for level 3, and the
    // truck must stop at 1, the last level it has a record for.
    truck().upgrades.resize(2);
    enterAt(5);
    buyItem(kTruck, 3);
    pressButton(shop.continueButton);
    EXPECT_EQ(truck().getLevel(), 1);
}

TEST_F(ShopTest, ATruckLevelBeyondTheLastShowsEveryLevelOwned)
{
    // The truck's items run from 0 to 3, so level 4 is one past the last and must not leave any of
    // them unowned.
    truck().level = 4;
    enterAt(1);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(panel(kTruck).items[k].state, game::kShopOwned);
    truck().level = 0;
}

TEST_F(ShopTest, SavesOnEntryWithTheLevelsCountsClearedAndOnLeavingWithThePurchases)
{
    play.farm->setCash(100000);
    play.town->setOrdersCompleted(7);
    play.town->setOrdersFailed(3);
    play.levelTime = 9000;
    enterAt(5);
    ASSERT_EQ(play.saves.size(), 1u);
    // The counts were set to 7, 3 and 9000, so the zeros show that they are cleared before the
    // entry save and not after it.
    EXPECT_EQ(play.saves[0], (SavedGame{5, 0, 0, 0u, 100000, false}));

    openPanel(kTomato);
    pressBuy();
    const int price = panel(kTomato).price;
    frames(5); // the bought panel's items fade in again
    send(move(0.5f, 0.5f));
    pressButton(shop.continueButton);
    EXPECT_EQ(play.saves.size(), 1u) << "nothing is saved before the fade has ended";
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    frames(1);
    ASSERT_EQ(next.entered, 1);
    ASSERT_EQ(play.saves.size(), 2u);
    // Level, cash and crop all hold their new values, so the purchases must reach the farm and
    // town before this save is made.
    EXPECT_EQ(play.saves[1], (SavedGame{6, 0, 0, 0u, 100000 - price, true}));
}

TEST_F(ShopTest, ContinueInstallsTheProductionAndResourceMachines)
{
    play.farm->setCash(100000);
    game::Crop& carrot = crop(kCarrot);
    ASSERT_FALSE(carrot.hasProductionMachine());
    ASSERT_FALSE(carrot.hasResourceMachine());
    // The starting values are read first because installing the machines changes the field itself.
    const float thirst = carrot.getField().thirstPerCell;
    const int productMin = carrot.getField().productTimeMin;
    const int productMax = carrot.getField().productTimeMax;
    const float resourceValue = carrot.resourceMachine.value;
    const int productionValue = carrot.productionMachine.value;
    // A value of zero would let the subtractions below pass without the machine having any effect.
    ASSERT_GT(resourceValue, 0.0f);
    ASSERT_GT(productionValue, 0);
    enterAt(5);
    buyItem(kCarrot, 1);
    pickItem(2);
    pressBuy();
    EXPECT_EQ(panel(kCarrot).items[1].state, game::kShopOwned);
    EXPECT_EQ(panel(kCarrot).items[2].state, game::kShopOwned);
    EXPECT_FALSE(carrot.hasProductionMachine()) << "nothing reaches the farm before Continue";

    pressButton(shop.continueButton);
    EXPECT_TRUE(carrot.hasProductionMachine());
    EXPECT_TRUE(carrot.hasResourceMachine());
    EXPECT_TRUE(carrot.hasAlert());
    EXPECT_FLOAT_EQ(carrot.getField().thirstPerCell, thirst - resourceValue);
    EXPECT_EQ(carrot.getField().productTimeMin, productMin - productionValue);
    EXPECT_EQ(carrot.getField().productTimeMax, productMax - productionValue);
}

TEST_F(ShopTest, UndoAfterATruckPurchaseGivesBackItsPriceAndKeepsTheTruck)
{
    play.farm->setCash(100000);
    enterAt(5);
    buyItem(kTruck, 2);
    EXPECT_EQ(panel(kTruck).items[1].state, game::kShopOwned);
    EXPECT_EQ(panel(kTruck).items[2].state, game::kShopOwned);
    // Only the price of the level picked is charged, not the sum of levels 1 and 2, so Undo has
    // just that one amount to give back.
    EXPECT_EQ(cash(), 100000 - panel(kTruck).items[2].price);

    pressButton(shop.undoButton);
    EXPECT_EQ(cash(), 100000);
    EXPECT_EQ(shop.spent, 0);
    EXPECT_EQ(panel(kTruck).items[0].state, game::kShopOwned);
    // Item 1 was owned only through item 2, so Undo must reset it as well. Item 0 stays owned
    // because it is the level the truck really has.
    for (const int k : {1, 2, 3})
        EXPECT_EQ(panel(kTruck).items[k].state, game::kShopBuyable) << k;
    send(move(0.5f, 0.5f));
    pressButton(shop.continueButton);
    // Nothing is left to apply after Undo, so Continue must not upgrade the truck.
    EXPECT_EQ(truck().getLevel(), 0);
}

} // namespace
