/*
 * Checks a pen as a whole: what it reads from and writes to a save, how upgrades, feeding,
 * selection and pausing reach its parts, and how mouse input moves products. Most tests describe a
 * pen with a PenSave, load it into the fixture's world and then set fields directly to reach a
 * state without waiting for it. Mouse tests first point the camera at the pen and step the world,
 * since presses and drops are matched against screen positions. A drag is a press, a move and a
 * release, in that order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "DragHelpers.h"
#include "engine/CTVActor.h"
#include "engine/CTVMesh.h"

namespace {

using namespace pens;

constexpr int kApple = 0;
constexpr int kCow = 3;

class CropTest : public ::testing::Test {
protected:
    void SetUp() override { std::srand(4); }
    PenWorld world{PenWorld::sourceDirFromEnvironment()};
};

TEST_F(CropTest, SaveSectionReadsStrictFlags)
{
    struct Case {
        const char* available;
        const char* processing;
        bool loads;
    };
    // Only the exact words yes and no are accepted: a capital letter or an empty value makes the
    // whole load fail. A pen that is not available may still own a processing machine.
    const Case cases[] = {{"yes", "no", true}, {"no", "yes", true}, {"Yes", "no", false}, {"yes", "", false}};
    for (const Case& c : cases) {
        PenSave save;
        save.available = c.available;
        save.processing = c.processing;
        bool loaded = false;
        world.load(kApple, save, &loaded);
        EXPECT_EQ(loaded, c.loads) << c.available << "/" << c.processing;
    }
}

TEST_F(CropTest, PalettesFromTheSaveAndTheWriterOfTheHeader)
{
    PenSave save;
    save.palettes = 2;
    auto pen = world.load(kCow, save);
    EXPECT_TRUE(pen->getMagazine().palettes[0].available);
    EXPECT_TRUE(pen->getMagazine().palettes[1].available);
    EXPECT_FALSE(pen->getMagazine().palettes[2].available);
    std::string out;
    pen->save(out);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with this header and npos means it does not.
    EXPECT_EQ(out.rfind("[Cow]\nAvailable=yes\nCargo palettes available num=2\nHas processing machine=no\n"
                        "Has production increase machine=no\nHas resource reducing machine=no\n\n"
                        "Thirsty time elapsed=",
                        0),
              0u);
    pen->setResourceMachine(true, false);
    pen->save(out);
    EXPECT_NE(out.find("Has resource reducing machine=yes\nThirsty time elapsed="), std::string::npos);

    save.palettes = 7;  // more than there are: all three
    auto more = world.load(kCow, save);
    EXPECT_TRUE(more->getMagazine().palettes[2].available);
}

TEST_F(CropTest, UpgradeMachinesChangeTheFieldOnlyOnAChange)
{
    PenSave save;
    save.production = "yes";
    save.resource = "yes";
    auto pen = world.load(kApple, save);
    game::Field& field = pen->getField();
    // Read after the load has already applied both upgrades, so these are the upgraded values.
    // Setting a machine that is already there must leave them alone, or the bonus would be taken
    // twice.
    const int min = field.productTimeMin;
    const float thirst = field.thirstPerCell;
    pen->setProductionMachine(true, true);  // the shop sells it again
    pen->setResourceMachine(true, true);
    EXPECT_EQ(field.productTimeMin, min);
    EXPECT_FLOAT_EQ(field.thirstPerCell, thirst);
    EXPECT_TRUE(pen->hasAlert());
    pen->setProductionMachine(false, false);
    pen->setResourceMachine(false, false);
    // Removing the machine gives back exactly what it took off: with a value of 5, an upgraded
    // minimum of 20 would return to 25.
    EXPECT_EQ(field.productTimeMin, min + pen->productionMachine.value);
    EXPECT_FLOAT_EQ(field.thirstPerCell, thirst + pen->resourceMachine.value);
    EXPECT_FALSE(pen->resourceMachine.actor->IsEnabled());
}

TEST_F(CropTest, FeedNeedsAWholeUnitOfThirst)
{
    auto pen = world.load(kApple);
    game::Field& field = pen->getField();
    // Just under one unit: the feeding is refused and the thirst stays as it was, so a refused
    // call costs the pen nothing.
    field.thirstyValue = 0.99f;
    field.thirstyTimeElapsed = 700;
    EXPECT_FALSE(pen->feed());
    EXPECT_FLOAT_EQ(field.thirstyValue, 0.99f);
    field.thirstyValue = 1.0f;
    field.dyingTimeElapsed = 300;
    EXPECT_TRUE(pen->feed());
    EXPECT_EQ(field.thirstyValue, 0.0f);
    EXPECT_EQ(field.thirstyTimeElapsed, 0);
    // Feeding clears the thirst and its timer but leaves the time already counted towards dying.
    EXPECT_EQ(field.dyingTimeElapsed, 300);
}

TEST_F(CropTest, SelectionShowsAndHidesOnlyABoughtPen)
{
    PenSave unsold;
    unsold.available = "no";
    auto closed = world.load(kApple, unsold);
    closed->setSelected(false);
    EXPECT_FALSE(closed->isSelected());
    // Deselecting a pen that is not bought still lets its boar attack; what it must not do is show
    // the mesh.
    EXPECT_TRUE(closed->getBoar().mayAttack);
    EXPECT_FALSE(closed->mesh->IsEnabled());

    auto pen = world.load(kCow);
    ASSERT_TRUE(pen->buySeedlings());
    world.run(*pen, 2000);
    game::Seedling& animal = *pen->getField().grids[0]->cells[0].seedling;
    game::CellRef cell;
    ASSERT_TRUE(pen->getField().findRandomOccupiedCell(cell));
    game::Seedling* seedling = pen->getField().seedlingAt(cell);
    pen->setSelected(false);
    EXPECT_FALSE(pen->mesh->IsEnabled());
    // In the Cow pen the animals are hidden along with the pen, unlike the trees of the Apple pen
    // at the end of this test.
    EXPECT_FALSE(seedling->getActor()->IsEnabled());
    EXPECT_FALSE(pen->getMagazine().palettes[0].mesh->IsEnabled());
    EXPECT_TRUE(pen->getBoar().mayAttack);
    pen->setSelected(true);
    EXPECT_TRUE(seedling->getActor()->IsEnabled());
    EXPECT_FALSE(pen->getBoar().mayAttack);
    (void)animal;

    // Plants stay visible.
    auto orchard = world.load(kApple);
    ASSERT_TRUE(orchard->buySeedlings());
    orchard->setSelected(false);
    EXPECT_TRUE(orchard->getField().grids[0]->cells[0].seedling->getActor()->IsEnabled());
}

TEST_F(CropTest, PauseHoldsTheBoarAndTheMachineUntilResumed)
{
    PenSave save;
    save.processing = "yes";
    auto pen = world.load(kApple, save);
    game::Boar& boar = pen->getBoar();
    boar.attackTimeElapsed = boar.attackInterval * 1000;
    world.step(*pen, 10);
    ASSERT_TRUE(boar.attacking);
    world.tick(500);
    pen->pause();
    EXPECT_TRUE(pen->getProcessingMachine().paused);
    const float held = boar.actor->GetPathPosition();
    // This tick is given no pen, so the actor would move along its path by itself; the pause has
    // to stop the actor and not just the pen's own updates.
    world.tick(2000);
    EXPECT_FLOAT_EQ(boar.actor->GetPathPosition(), held);
    pen->resume();
    EXPECT_FALSE(pen->getProcessingMachine().paused);
    world.tick(1000);
    EXPECT_GT(boar.actor->GetPathPosition(), held);
}

TEST_F(CropTest, RemoveBoarLeavesAFreeBoarAlone)
{
    auto pen = world.load(kApple);
    game::Boar& boar = pen->getBoar();
    boar.attackTimeElapsed = boar.attackInterval * 1000;
    world.step(*pen, 10);
    ASSERT_TRUE(boar.attacking);
    // Only a boar that waits for the truck can be removed, so a call during a raid must change
    // nothing.
    pen->removeBoar();
    EXPECT_TRUE(boar.attacking);
}

TEST_F(CropTest, DropsTryEachRawPaletteThenTheMachine)
{
    PenSave save;
    save.palettes = 2;
    save.processing = "yes";
    auto pen = world.load(kApple, save);
    world.lookAt(*pen);
    game::Magazine& magazine = pen->getMagazine();
    auto& products = pen->getField().products;
    // Puts the given number of products on one spot, so they form a pile in which a higher index
    // lies on top. The source size gives each sprite an area to press on, and the closing step
    // updates the pen before a drag reads the sprite's place. Clearing the list first ends the
    // life of the earlier products, so references to them must not be kept.
    auto lay = [&](int count) {
        products.clear();
        for (int i = 0; i < count; ++i) {
            products.emplace_back(0, 60, nullptr, i, false);
            products.back().sprite.srcWidth = 96;
            products.back().sprite.srcHeight = 96;
            products.back().position = TV_3DVECTOR(0, 0, 0);
        }
        world.step(*pen, 10);
    };
    // Palette 1 full: a drop over it goes nowhere else, since palette 2 is not under it.
    for (int i = 0; i < 4; ++i)
        magazine.palettes[0].putProduct(game::Product(0, 1, nullptr, -1, false));
    lay(1);
    drag(*pen, products[0], centreOf(magazine.palettes[0]));
    EXPECT_FALSE(products[0].free);
    // The refused drop must also end the drag, or the next press would start with a product still
    // held.
    EXPECT_EQ(pen->getDraggedProduct(), -1);
    // Over palette 2: taken.
    drag(*pen, products[0], centreOf(magazine.palettes[1]));
    EXPECT_TRUE(products[0].free);
    EXPECT_FALSE(magazine.palettes[1].boxes[0].empty);
    // Palette 3 is not bought: the product stays.
    lay(1);
    drag(*pen, products[0], centreOf(magazine.palettes[2]));
    EXPECT_FALSE(products[0].free);
    // The machine takes five, then refuses without a sound.
    runUntil(world, *pen, 10000, [&] { return !pen->getProcessingMachine().introPlaying; });
    pen->getProcessingMachine().processingTime = 100;
    lay(6);
    const Point pile = centreOf(products[0]);  // each press takes the topmost of the pile
    // Presses take products 5, 4, 3, 2 and 1 into the queue, and the sixth gets product 0, which
    // the full machine refuses. No frame runs between the drags, so the machine cannot work off
    // its queue meanwhile.
    for (int i = 0; i < 6; ++i) {
        pen->onMouse(pile.x, pile.y, 0, 0, true, false);
        const Point target = machinePoint(pen->getProcessingMachine());
        pen->onMouse(target.x, target.y, target.x - pile.x, target.y - pile.y, false, false);
        pen->onMouse(target.x, target.y, 0, 0, false, true);
    }
    EXPECT_EQ(pen->getProcessingMachine().queue.size(), 5u);
    EXPECT_FALSE(products[0].free);
    // The count covers the whole test, so neither the refused sixth product nor the earlier drop
    // on palette 2 may have added to it.
    EXPECT_EQ(world.effects.count(kApple, 1), 5);
}

TEST_F(CropTest, PressPicksTheLastProductUnderItEdgesIncludedAndNeverAFadingOne)
{
    auto pen = world.load(kApple);
    world.lookAt(*pen);
    auto& products = pen->getField().products;
    for (int i = 0; i < 2; ++i) {
        products.emplace_back(0, 60, nullptr, i, false);
        products.back().sprite.srcWidth = 96;
        products.back().sprite.srcHeight = 96;
    }
    world.step(*pen, 10);
    float x1, y1, x2, y2;
    products[1].getRect(x1, y1, x2, y2);
    pen->onMouse(x2, y2, 0, 0, true, false);  // bottom right corner
    // Both products lie on the same spot, and the one added later wins.
    EXPECT_EQ(pen->getDraggedProduct(), 1);
    pen->onMouse(x2, y2, 0, 0, false, true);
    EXPECT_EQ(pen->getDraggedProduct(), -1);
    // Both have to fade: if only the upper one did, the press would fall through to the one below.
    products[1].sprite.fadeOut();
    products[0].sprite.fadeOut();
    pen->onMouse(x1, y1, 0, 0, true, false);
    EXPECT_EQ(pen->getDraggedProduct(), -1);

    // A press on the attacking boar catches it and takes nothing.
    products[0].sprite.fadeDirection = 0;
    game::Boar& boar = pen->getBoar();
    boar.attackTimeElapsed = boar.attackInterval * 1000;
    world.step(*pen, 10);
    float bx, by;
    boar.getScreenPosition(bx, by);
    // Moves the product under the boar, with its corner one unit up and to the left, so the press
    // lies on both. Its fading was cancelled above, so it could be taken if the boar did not come
    // first.
    products[0].sprite.x = bx - 1.0f;
    products[0].sprite.y = by - 1.0f;
    pen->onMouse(bx, by, 0, 0, true, false);
    EXPECT_TRUE(boar.waitingForTruck);
    EXPECT_EQ(pen->getDraggedProduct(), -1);
}

TEST_F(CropTest, PaletteSeenFromAboveKeepsItsFirstCornerSmaller)
{
    auto pen = world.load(kApple);
    world.lookAt(*pen);  // looking down steeply at a palette less tall than deep
    game::CargoPalette& palette = pen->getMagazine().palettes[0];
    palette.updateScreenRect();
    // Entries 0 and 1 must hold the smaller x and y, and 2 and 3 the larger, whatever way the
    // projected corners fall on the screen.
    EXPECT_LT(palette.screenRect[0], palette.screenRect[2]);
    EXPECT_LT(palette.screenRect[1], palette.screenRect[3]);
}

TEST(RectanglesOverlap, StrictOnBothAxes)
{
    // The squares share the range 1 to 2 on both axes. In the two cases after it they share a full
    // side but no area, which does not count as overlap.
    EXPECT_TRUE(game::rectanglesOverlap(0, 0, 2, 2, 1, 1, 3, 3));
    EXPECT_FALSE(game::rectanglesOverlap(0, 0, 2, 2, 2, 0, 4, 2));  // touching
    EXPECT_FALSE(game::rectanglesOverlap(0, 0, 2, 2, 0, 2, 2, 4));
    EXPECT_FALSE(game::rectanglesOverlap(0, 0, 2, 2, 5, 5, 6, 6));
}

}  // namespace
