/*
 * Checks the processing machine that turns a pen's raw products into processed ones, and the
 * loading of the production and resource machines. The processing machine's queue and
 * processedList hold slot numbers into its products array; a product waits in the first, moves to
 * the second when done, and gives its slot back after fading out. The fixture starts with an owned
 * machine past its intro, and its tests advance time in steps, then check lists, drags or restored
 * state. The upgrade machine tests write their own scripts and read the actors back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "DebugLog.h"
#include "DragHelpers.h"
#include "engine/CTVActor.h"
#include "engine/CTVNode.h"
#include "engine/CTVScene.h"
#include "engine/testing/SceneProbe.h"
#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "game/common/ProductType.h"
#include "game/simulation/ProductionMachine.h"
#include "game/simulation/ResourceMachine.h"

namespace {

using namespace pens;

constexpr int kTomato = 7;

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::srand(2);
        PenSave save;
        // Marks the machine as owned, so the pen loads with the intro playing. It has to be waited
        // out below before the tests can time any processing.
        save.processing = "yes";
        pen = world.load(kTomato, save);
        world.lookAt(*pen);
        machine = &pen->getProcessingMachine();
        // Past the intro: the machine waits for products.
        runUntil(world, *pen, 10000, [&] { return !machine->introPlaying; });
    }

    game::Product raw() const { return game::Product(game::rawProductOf(kTomato), 5, nullptr, 1, false); }

    // Declared before pen so that it is destroyed after it, since the pen is loaded from this
    // world. The machine pointer refers into the pen and is valid only as long as the pen is.
    PenWorld world{PenWorld::sourceDirFromEnvironment()};
    std::unique_ptr<game::Crop> pen;
    game::ProcessingMachine* machine = nullptr;
};

TEST_F(MachineTest, QueueWorksOneProductAfterTheOtherUpToFive)
{
    machine->processingTime = 3;
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(machine->addProduct(raw()));
    EXPECT_FALSE(machine->addProduct(raw()));  // a sixth while five wait
    std::vector<int> outAt;
    // Records the time at the end of the step in which a product came out. Each one takes 3000 ms
    // plus about one step, hence 3100, 6200 and 9300, and the tolerance widens by a step per
    // product because the offsets add up.
    for (int t = 0; t <= 16000 && outAt.size() < 3; t += 100) {
        const size_t before = machine->processedList.size();
        world.step(*pen, 100);
        if (machine->processedList.size() > before)
            outAt.push_back(t + 100);
    }
    ASSERT_EQ(outAt.size(), 3u);
    EXPECT_NEAR(outAt[0], 3100, 100);
    EXPECT_NEAR(outAt[1], 6200, 200);
    EXPECT_NEAR(outAt[2], 9300, 300);
    // Waiting beside the machine, stacked along z at 0, 1 and 3.
    const float z0 = machine->products[machine->processedList[0]].position.z;
    EXPECT_FLOAT_EQ(machine->products[machine->processedList[1]].position.z - z0, 1.0f);
    EXPECT_FLOAT_EQ(machine->products[machine->processedList[2]].position.z - z0, 3.0f);
    EXPECT_EQ(machine->products[machine->processedList[0]].type, game::processedProductOf(kTomato));
}

TEST_F(MachineTest, ProcessedProductsFadeAfterTwiceTheProcessingTime)
{
    machine->processingTime = 3;
    ASSERT_TRUE(machine->addProduct(raw()));
    ASSERT_TRUE(runUntil(world, *pen, 5000, [&] { return !machine->processedList.empty(); }, 100));
    game::Product& product = machine->products[machine->processedList[0]];
    ASSERT_TRUE(runUntil(world, *pen, 5000, [&] { return !product.isFading(); }, 100));
    // The lifetime is 2 * 3 s = 6000 ms, counted from about the end of the fade-in. After 5800 ms
    // the product is not yet fading out; 400 ms more make 6200, and it is.
    world.run(*pen, 5800, 100);
    EXPECT_FALSE(product.fadingOut);
    world.run(*pen, 400, 100);
    EXPECT_TRUE(product.fadingOut);
    ASSERT_TRUE(runUntil(world, *pen, 5000, [&] { return machine->processedList.empty(); }, 100));
    // The slot goes to the free list once the product has left, so a slot number may later stand
    // for another product.
    EXPECT_EQ(machine->freeSlots.count, 1u);
    ASSERT_TRUE(machine->addProduct(raw()));
    EXPECT_EQ(machine->queue.front(), 0);  // the freed slot is taken again
}

TEST_F(MachineTest, PickTakesTheNewestAndAFadingProductBlocksIt)
{
    machine->processingTime = 1;
    ASSERT_TRUE(machine->addProduct(raw()));
    ASSERT_TRUE(machine->addProduct(raw()));
    ASSERT_TRUE(runUntil(world, *pen, 5000, [&] { return machine->processedList.size() == 2; }, 100));
    game::Product& older = machine->products[machine->processedList[0]];
    game::Product& newer = machine->products[machine->processedList[1]];
    // Laying the newer sprite exactly over the older makes one point hit both, so the result shows
    // which is tried first. While the newer one fades in, the pick gives -1 and does not fall
    // through to the one beneath.
    newer.sprite.x = older.sprite.x;
    newer.sprite.y = older.sprite.y;
    const Point on = centreOf(older);
    EXPECT_EQ(machine->pickProduct(on.x, on.y), -1);  // the newer one is still fading in
    ASSERT_TRUE(runUntil(world, *pen, 5000, [&] { return !newer.isFading(); }, 100));
    // Laid over the older one again, because the steps in between may have moved the sprites.
    newer.sprite.x = older.sprite.x;
    newer.sprite.y = older.sprite.y;
    EXPECT_EQ(machine->pickProduct(on.x, on.y), 1);
    EXPECT_EQ(machine->pickProduct(-50.0f, -50.0f), -1);
}

TEST_F(MachineTest, WithoutAnIntroBuyingSelectsTheWorkRangeAndWaits)
{
    PenSave unbought;
    auto other = world.load(kTomato, unbought);
    game::ProcessingMachine& m = other->getProcessingMachine();
    // -1 means there is no intro to play, so buying goes straight to the work animation.
    m.introAnimation = -1;
    other->setProcessingMachine(true, true);
    EXPECT_TRUE(other->hasProcessingMachine());
    EXPECT_TRUE(other->hasAlert());
    EXPECT_FALSE(m.introPlaying);
    EXPECT_EQ(m.actor->GetAnimationID(), m.workAnimation);
    EXPECT_TRUE(other->getMagazine().processedPalette.available);
    // Giving the machine up also hides its actor and withdraws the processed palette that buying
    // had made available.
    other->setProcessingMachine(false, false);
    EXPECT_FALSE(m.owned);
    EXPECT_FALSE(m.actor->IsEnabled());
    EXPECT_FALSE(other->getMagazine().processedPalette.available);
}

TEST_F(MachineTest, RestoreGivesQueuedAndProcessedProductsThePensTypes)
{
    kelc::file::TCfgFile file;
    // One saved product type serves both lists, yet queued products must be raw and finished ones
    // processed, so the restored types follow the pen's crop. The extra key Next shows that the
    // restore reads its five entries and stops there.
    kelc::file::TCfgFile::parse("[Tomato]\nProcessing time elapsed=1500\nAnim frame=12\nProduct type=15\n"
                                "Products in queue=2\nProducts processed=3\nNext=x\n",
                                file);
    PenSave save;
    save.processing = "yes";
    auto restored = world.load(kTomato, save);
    game::ProcessingMachine& m = restored->getProcessingMachine();
    // The intro must be running at this point, or the later check that the restore ends it would
    // prove nothing.
    ASSERT_TRUE(m.introPlaying);
    kelc::file::SectionCursor in(*file.getSection(0));
    m.loadSaveData(in);
    EXPECT_EQ(in.next(), "x");
    EXPECT_FALSE(m.introPlaying);  // a machine at work is past its intro
    EXPECT_EQ(m.actor->GetAnimationID(), m.workAnimation);
    EXPECT_FLOAT_EQ(m.actor->GetAnimationFrame(), 12.0f);
    ASSERT_EQ(m.queue.size(), 2u);
    ASSERT_EQ(m.processedList.size(), 3u);
    for (int slot : m.queue)
        EXPECT_EQ(m.products[slot].type, game::rawProductOf(kTomato));
    for (int slot : m.processedList)
        EXPECT_EQ(m.products[slot].type, game::processedProductOf(kTomato));
    EXPECT_EQ(m.processingElapsed, 1500);
    // The queued products go on being processed.
    world.run(*restored, 20000, 100);
    EXPECT_TRUE(m.queue.empty());
}

TEST_F(MachineTest, RestoreIgnoresANonFiniteAnimationFrame)
{
    // A frame that is nan or infinite would stay so through every later addition, so the restore
    // must not hand it to the actor. It is checked right after loading and again after 500 ms of
    // running.
    for (const char* frame : {"nan", "inf", "-inf"}) {
        kelc::file::TCfgFile file;
        kelc::file::TCfgFile::parse(std::string("[Tomato]\nProcessing time elapsed=1500\nAnim frame=") + frame +
                                        "\nProduct type=15\nProducts in queue=1\nProducts processed=0\n",
                                    file);
        PenSave save;
        save.processing = "yes";
        auto restored = world.load(kTomato, save);
        game::ProcessingMachine& m = restored->getProcessingMachine();
        kelc::file::SectionCursor in(*file.getSection(0));
        m.loadSaveData(in);
        EXPECT_TRUE(std::isfinite(m.actor->GetAnimationFrame())) << frame;
        world.run(*restored, 500, 100);
        EXPECT_TRUE(std::isfinite(m.actor->GetAnimationFrame())) << frame;
        // There is no expectation here: posing the scene with the restored frame only has to
        // complete.
        tvscene::testing::poseScene(world.scene());
    }
}

TEST_F(MachineTest, ProcessedProductReleasedElsewhereStaysAtTheMachine)
{
    machine->processingTime = 1;
    ASSERT_TRUE(machine->addProduct(raw()));
    // A product that is still fading in cannot be picked up, so the drag waits until the fade is
    // over.
    ASSERT_TRUE(runUntil(world, *pen, 5000, [&] {
        return machine->processedList.size() == 1 && !machine->products[machine->processedList[0]].isFading();
    }, 100));
    game::Product& product = machine->products[machine->processedList[0]];
    drag(*pen, product, centreOf(pen->getMagazine().palettes[0]));  // a raw palette
    // A refused drop leaves the product in one place only: still in the machine's list and in no
    // box.
    EXPECT_EQ(machine->processedList.size(), 1u);
    EXPECT_TRUE(pen->getMagazine().palettes[0].boxes[0].empty);
    EXPECT_FALSE(product.dragged);
    EXPECT_EQ(pen->getDraggedProduct(), -1);
    EXPECT_EQ(world.effects.count(kTomato, 2), 0);
}

TEST_F(MachineTest, ProcessedProductDraggedDuringAnOlderOnesFadeStaysTheSame)
{
    machine->processingTime = 1;
    ASSERT_TRUE(machine->addProduct(raw()));
    ASSERT_TRUE(machine->addProduct(raw()));
    ASSERT_TRUE(runUntil(world, *pen, 5000, [&] {
        return machine->processedList.size() == 2 && !machine->products[machine->processedList[1]].isFading();
    }, 100));
    // This is a slot, not a list position. When the older product leaves, the newer one moves from
    // position 1 to 0 in processedList but keeps its slot, so a drag that remembers the slot still
    // drops the right product.
    const int draggedSlot = machine->processedList[1];
    game::Product& dragged = machine->products[draggedSlot];
    const Point from = centreOf(dragged);
    machine->products[machine->processedList[0]].sprite.x = -100.0f;  // out of the way
    // onMouse takes the position, the movement since the last call, then the pressed and released
    // flags. A drag is a press, moves with both flags false, and a release.
    pen->onMouse(from.x, from.y, 0, 0, true, false);
    ASSERT_EQ(pen->getDraggedProduct(), draggedSlot);
    // The older product ages out and leaves the list while the newer one is held.
    ASSERT_TRUE(runUntil(world, *pen, 10000, [&] { return machine->processedList.size() == 1; }, 100));
    const Point target = centreOf(pen->getMagazine().processedPalette);
    pen->onMouse(target.x, target.y, target.x - from.x, target.y - from.y, false, false);
    pen->onMouse(target.x, target.y, 0, 0, false, true);
    EXPECT_TRUE(machine->processedList.empty());
    EXPECT_FALSE(pen->getMagazine().processedPalette.boxes[0].empty);
    EXPECT_FALSE(dragged.dragged);
}

TEST_F(MachineTest, AProcessedProductWhoseDragIsCutShortGoesBackToTheMachine)
{
    machine->processingTime = 1;
    ASSERT_TRUE(machine->addProduct(raw()));
    ASSERT_TRUE(runUntil(world, *pen, 5000, [&] {
        return machine->processedList.size() == 1 && !machine->products[machine->processedList[0]].isFading();
    }, 100));
    game::Product& held = machine->products[machine->processedList[0]];
    const Point from = centreOf(held);
    pen->onMouse(from.x, from.y, 0, 0, true, false);
    pen->onMouse(from.x + 20.0f, from.y, 20.0f, 0, false, false);
    ASSERT_TRUE(held.dragged);

    // Ends the drag without a release over a target. The product is still in processedList, and
    // its sprite is checked after one more step.
    pen->endDrag();
    EXPECT_EQ(pen->getDraggedProduct(), -1);
    EXPECT_FALSE(held.dragged);
    world.step(*pen, 10);
    EXPECT_EQ(machine->processedList.size(), 1u);
    EXPECT_NEAR(centreOf(held).x, from.x, 0.01f) << "back in its place";
}

// The production and resource machine scripts: model, position, rotation, scale, animation
// speed and value, in that order.
std::string upgradeScript(const std::string& model, const std::string& value)
{
    // The numbers within each triple differ, so mixed-up axes would show when the actor is read
    // back.
    return "[Machine]\nModel=Data\\Models\\Pens\\Tomato\\" + model + "\nX=1\nY=2\nZ=3\nRx=0.5\nRy=1\n"
           "Rz=1.5\nSx=2\nSy=3\nSz=4\nSpeed=1.5\nValue=" + value + "\n";
}

void writeText(const char* name, const std::string& text)
{
    std::ofstream(name, std::ios::binary) << text;
}

TEST(UpgradeMachines, LoadTheirScripts)
{
    PenWorld world(PenWorld::sourceDirFromEnvironment());
    CTVNode* node = world.scene().CreateNode("");
    writeText("Production.dat", upgradeScript("Production.tva", "3.7"));
    writeText("Resource.dat", upgradeScript("Resource.tva", "3.7"));
    game::ProductionMachine production;
    ASSERT_TRUE(production.load("Production.dat", &world.scene(), node));
    game::ResourceMachine resource;
    ASSERT_TRUE(resource.load("Resource.dat", &world.scene(), node));
    // 3.7 is cut to 3, not rounded to 4, while the resource machine keeps the fraction.
    EXPECT_EQ(production.value, 3);  // whole seconds
    EXPECT_FLOAT_EQ(resource.value, 3.7f);
    for (CTVActor* actor : {production.actor, resource.actor}) {
        ASSERT_NE(actor, nullptr);
        const tvscene::testing::ActorSettings state = tvscene::testing::settingsOf(*actor);
        EXPECT_EQ(state.parentNode, node->GetIndex());
        EXPECT_EQ(state.position, TV_3DVECTOR(1, 2, 3));
        EXPECT_EQ(state.rotation, TV_3DVECTOR(0.5f, 1, 1.5f));
        EXPECT_EQ(state.scale, TV_3DVECTOR(2, 3, 4));
        EXPECT_EQ(state.color, 0xFFFFFFFFu);
        EXPECT_EQ(state.blending, 1);
        EXPECT_FALSE(state.enabled);
    }
    EXPECT_FLOAT_EQ(production.animationSpeed, 1.5f);
    EXPECT_FLOAT_EQ(resource.animationSpeed, 1.5f);
    // The production machine plays at once, while still hidden; the resource machine waits.
    EXPECT_TRUE(tvscene::testing::animationPlays(*production.actor));
    EXPECT_FALSE(tvscene::testing::animationPlays(*resource.actor));
}

TEST(UpgradeMachines, LoadFailuresLogTheirLine)
{
    PenWorld world(PenWorld::sourceDirFromEnvironment());
    CTVNode* node = world.scene().CreateNode("");
    // With no bracketed header there is no section to read, which is logged with the same line as
    // a missing file.
    writeText("No section.dat", "Model=Data\\Models\\Pens\\Tomato\\Production.tva\n");
    writeText("No model.dat", upgradeScript("None.tva", "1"));
    // Loads into a temporary that is gone when the statement ends, which is enough because only
    // the result and the log are compared.
    const auto loadProduction = [&](const char* path) {
        return game::ProductionMachine().load(path, &world.scene(), node);
    };
    const auto loadResource = [&](const char* path) {
        return game::ResourceMachine().load(path, &world.scene(), node);
    };
    struct Case {
        bool production;
        const char* script;
        const char* log;
    };
    const Case cases[] = {
        {true, "None.dat", "<ProductionMachine: load()> Loading \"None.dat\" file FAILED\n"},
        {true, "No section.dat", "<ProductionMachine: load()> Loading \"No section.dat\" file FAILED\n"},
        {true, "No model.dat",
         "<ProductionMachine: load()> Loading \"Data\\Models\\Pens\\Tomato\\None.tva\" model FAILED\n"},
        {false, "None.dat", "<ResourceMachine: load()> Loading \"None.dat\" file FAILED\n"},
        {false, "No section.dat", "<ResourceMachine: load()> Loading \"No section.dat\" file FAILED\n"},
        {false, "No model.dat",
         "<ResourceMachine: load()> Loading \"Data\\Models\\Pens\\Tomato\\None.tva\" model FAILED\n"},
    };
    for (const Case& c : cases) {
        // Restarted for each case, so the exact comparison would also catch a second line from a
        // load that went on after failing.
        debuglog::restart();
        EXPECT_FALSE(c.production ? loadProduction(c.script) : loadResource(c.script)) << c.script;
        EXPECT_EQ(debuglog::text(), c.log) << c.script;
    }
}

}  // namespace
