/*
 * Checks how a pen's field plants, times, dries out, saves and loads its seedlings. The pen tests
 * load a crop from the fixture's PenWorld, set public field values such as seedlingsPerBuy or an
 * elapsed timer where a case needs them, then buy, step or update and read the cells back. Such
 * values must be set before the call that uses them. The load failure test instead drives a bare
 * Field with scripts written to disk and compares the debug log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>

#include "DebugLog.h"
#include "PenWorld.h"
#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "game/simulation/Field.h"

namespace {

using namespace pens;

constexpr int kApple = 0;
constexpr int kCarrot = 1;
constexpr int kChicken = 2;
constexpr int kFish = 5;
constexpr int kTomato = 7;

void parseInto(const std::string& text, kelc::file::TCfgFile& file)
{
    kelc::file::TCfgFile::parse(text, file);
}

TEST(Grid, LayoutStartsOneCellBeforeTheOrigin)
{
    std::vector<CTVActor*> models;
    // With the flag true a line steps 2 along x and a column 3 along z, both starting one cell
    // below the origin, and the last vector is added once per column. Cell (1, 1) thus has x = -2
    // + 2 + 0.5 = 0.5 and z = -3 + 3 = 0.
    game::Grid grid(game::kPlantKind, kApple, 2, 2, {2, 1, 3}, &models, nullptr, true, {0.5f, 0, 0});
    grid.layoutCells({0, 0, 0});
    EXPECT_EQ(grid.cell(0, 0).position, TV_3DVECTOR(-2, 0, -3));
    EXPECT_EQ(grid.cell(0, 1).position, TV_3DVECTOR(-1.5f, 0, 0));
    EXPECT_EQ(grid.cell(1, 0).position, TV_3DVECTOR(0, 0, -3));
    EXPECT_EQ(grid.cell(1, 1).position, TV_3DVECTOR(0.5f, 0, 0));
    game::Grid across(game::kPlantKind, kApple, 2, 2, {2, 1, 3}, &models, nullptr, false, {0, 0, 0.5f});
    across.layoutCells({0, 0, 0});
    EXPECT_EQ(across.cell(1, 1).position, TV_3DVECTOR(0, 0, 0.5f));
}

class FieldTest : public ::testing::Test {
protected:
    // A fixed seed repeats the same random draws from run to run, so a failure can be reproduced.
    // It is set after the world member is built, so draws made in that constructor cannot shift
    // the ones in the test.
    void SetUp() override { std::srand(9); }
    PenWorld world{PenWorld::sourceDirFromEnvironment()};
};

TEST_F(FieldTest, PurchaseResults)
{
    struct Case {
        int crop;
        int perBuy;
        int occupiedBefore;  // cells planted by earlier purchases
        bool expected;
        int occupiedAfter;
    };
    // Apple 9 cells, Chicken 6 cells.
    const Case cases[] = {
        {kApple, 0, 0, true, 9},     // 0 fills every free cell
        {kApple, 4, 9, false, 9},    // full field
        {kApple, 4, 7, true, 9},     // fewer free cells than per buy
        {kChicken, 0, 0, false, 0},  // animals: 0 places none
        {kChicken, 2, 5, true, 6},
        {kChicken, 2, 6, false, 6},
    };
    for (const Case& c : cases) {
        auto pen = world.load(c.crop);
        game::Field& field = pen->getField();
        field.seedlingsPerBuy = c.occupiedBefore;
        // Skipped at 0, because a per-buy of 0 would fill the whole apple field and would be
        // refused by the chicken field.
        if (c.occupiedBefore > 0) {
            ASSERT_TRUE(pen->buySeedlings());
        }
        // The purchase under test. For apple, 4, 7 it finds 9 - 7 = 2 free cells, plants those two
        // and still succeeds: the result is false only in the cases where nothing at all is
        // planted.
        field.seedlingsPerBuy = c.perBuy;
        EXPECT_EQ(pen->buySeedlings(), c.expected) << c.crop << " " << c.perBuy << " " << c.occupiedBefore;
        world.step(*pen, 10);
        EXPECT_EQ(field.countOccupiedCells(), c.occupiedAfter);
    }
}

TEST_F(FieldTest, FishFillFromTheFirstCell)
{
    auto pen = world.load(kFish);
    ASSERT_TRUE(pen->buySeedlings());
    auto& grid = *pen->getField().grids[0];
    EXPECT_FALSE(grid.cells[0].empty);
    EXPECT_FALSE(grid.cells[1].empty);
    EXPECT_TRUE(grid.cells[2].empty);
}

TEST_F(FieldTest, ProductTimesAndLifetimesExcludeTheMaximumAndStayAtLeastOneSecond)
{
    auto pen = world.load(kChicken);
    game::Field& field = pen->getField();
    field.seedlingsPerBuy = 6;
    std::set<float> times;
    std::set<int> lifetimes;
    for (int round = 0; round < 30; ++round) {
        field.productTimeMin = 1;
        field.productTimeMax = 3;
        for (auto& cell : field.grids[0]->cells) {
            // Freed by hand, the cell's flag and the seedling's state together. The field has 6
            // cells and each round fills them, so without this the second round's purchase would
            // meet a full field and return false.
            cell.empty = true;
            cell.seedling->state = game::SeedlingEmpty;
        }
        ASSERT_TRUE(pen->buySeedlings());
        for (auto& cell : field.grids[0]->cells) {
            times.insert(cell.seedling->getProductTime());
            lifetimes.insert(cell.seedling->productLifetime);
        }
    }
    // Times are whole seconds from 1 up to but excluding 3. The 180 draws collapse into a set, so
    // a stray 3 or a fraction would show as an extra element.
    EXPECT_EQ(times, (std::set<float>{1.0f, 2.0f}));
    EXPECT_EQ(lifetimes, (std::set<int>{0, 1}));

    // A production machine that takes the range to 0..2 still draws at least one second, and
    // removing it gives back the script's range exactly.
    field.setProductTimeRange(0, 2);
    // The floor of one second holds for the time a seedling gets, while productTimeMin below keeps
    // the 0 it was given.
    for (auto& cell : field.grids[0]->cells)
        EXPECT_GE(cell.seedling->getProductTime(), 1.0f);
    EXPECT_EQ(field.productTimeMin, 0);
    // The speed is the second argument over the first: 3 / 2 = 1.5 and 3 / 6 = 0.5. A second
    // argument of 0 gives speed 0.
    EXPECT_FLOAT_EQ(game::ripeningSpeed(2, 3), 1.5f);
    EXPECT_FLOAT_EQ(game::ripeningSpeed(6, 3), 0.5f);
    EXPECT_FLOAT_EQ(game::ripeningSpeed(6, 0), 0.0f);
}

TEST_F(FieldTest, ThirstGrowsPerPeriodAndStaysAtItsLimit)
{
    auto pen = world.load(kApple);
    game::Field& field = pen->getField();
    field.seedlingsPerBuy = 0;
    ASSERT_TRUE(pen->buySeedlings());
    world.step(*pen, 10);
    ASSERT_EQ(field.countOccupiedCells(), 9);
    // Nine occupied cells at 0.5 each add 4.5 when a period ends, so 99.5 becomes 104.0; the sum
    // is not cut back to 100.
    field.thirstPerCell = 0.5f;
    field.thirstyValue = 99.5f;
    field.thirstyPeriod = 1;
    // Elapsed time is in milliseconds and the period in seconds, so this period is used up and the
    // next step ends it.
    field.thirstyTimeElapsed = 1000;
    world.step(*pen, 10);
    EXPECT_FLOAT_EQ(field.thirstyValue, 104.0f);
    EXPECT_GE(field.thirstyPeriod, 2);
    EXPECT_LT(field.thirstyPeriod, 5);
    // 20 s covers several periods of under 5 s, yet nothing more is added: once past its limit the
    // value is not raised again.
    world.run(*pen, 20000);
    EXPECT_FLOAT_EQ(field.thirstyValue, 104.0f);
}

TEST_F(FieldTest, DyingSparesSeedlingsThatAreStillGrowing)
{
    auto pen = world.load(kApple);
    game::Field& field = pen->getField();
    ASSERT_TRUE(pen->buySeedlings());
    field.thirstyValue = 100.0f;
    // Puts the timer at its full period, so dying is due in the update below even though no time
    // passes. The zero step also keeps the seedlings from growing and lets the restarted timer
    // read exactly 0.
    field.dyingTimeElapsed = field.dyingPeriod * 1000;
    pen->update(0.0f, 0);  // seedlings still growing: none dies, the timer restarts
    EXPECT_EQ(field.dyingTimeElapsed, 0);
    for (auto& cell : field.grids[0]->cells)
        EXPECT_NE(cell.seedling->getState(), game::SeedlingDying);
}

TEST_F(FieldTest, SaveCountsTheCellsAndRestoreSkipsBadRecords)
{
    auto pen = world.load(kApple);
    game::Field& field = pen->getField();
    field.seedlingsPerBuy = 3;
    ASSERT_TRUE(pen->buySeedlings());
    std::string out;
    field.save(out);
    EXPECT_NE(out.find("\nSeedlings num=3\n"), std::string::npos);
    EXPECT_EQ(out.find("Grid=0\nLine=1"), std::string::npos);  // the first three cells of line 0

    kelc::file::TCfgFile file;
    // Of the four seedling records only the first names a free, existing cell. The others must
    // still be read to their last key, because the cursor takes entries in order and the product
    // values come out right only if it stays in step.
    parseInto("[Apple]\nThirsty time elapsed=5\nThirsty value=nan\nThirsty speed=3\nDying time elapsed=7\n"
              "Seedlings num=4\n"
              "Grid=0\nLine=1\nColumn=2\nRipe value=12\nAnim id=0\n"
              "Grid=0\nLine=1\nColumn=2\nRipe value=12\nAnim id=0\n"  // the same cell again
              "Grid=3\nLine=0\nColumn=0\nRipe value=0\nAnim id=0\n"   // no such grid
              "Grid=0\nLine=0\nColumn=-1\nRipe value=0\nAnim id=0\n"
              "Products num=1000000\n"
              "Type=0\nCell num=6\nPosition 3d x=1\nPosition 3d y=2\nPosition 3d z=3\nLifetime=9\nLifetime elapsed=400\n",
              file);
    auto restored = world.load(kApple, PenSave());
    game::Field& again = restored->getField();
    kelc::file::SectionCursor in(*file.getSection(0));
    EXPECT_TRUE(again.loadSaveData(in));
    EXPECT_EQ(again.thirstyValue, 0.0f);
    EXPECT_EQ(again.thirstyPeriod, 3);
    EXPECT_EQ(again.grids[0]->countOccupied(), 1);
    // 9 cells less one. The repeated record must not lower the count a second time, or it would no
    // longer agree with the occupied cells.
    EXPECT_EQ(again.grids[0]->freeCells, 8);
    EXPECT_EQ(again.grids[0]->cell(1, 2).seedling->getState(), game::SeedlingGrowing);
    ASSERT_EQ(again.products.size(), 1u);  // the count stops with the section
    const game::Product& product = again.products[0];
    EXPECT_EQ(product.lifetime, 9);
    EXPECT_EQ(product.lifetimeElapsed, 400);
    EXPECT_EQ(product.position, TV_3DVECTOR(1, 2, 3));
    EXPECT_FALSE(product.isFading());
    EXPECT_EQ(product.sprite.alpha, 255.0f);
}

TEST_F(FieldTest, CarrotLifetimeAndRipenessStages)
{
    auto pen = world.load(kCarrot);
    game::Field& field = pen->getField();
    ASSERT_TRUE(pen->buySeedlings());
    auto& carrotSeedling = static_cast<game::SeedlingCarrot&>(*field.grids[0]->cells[0].seedling);
    const float length = static_cast<float>(field.animationLength);
    const float speed = carrotSeedling.getProductTime();
    const float time = length / speed;
    // The ceiling is taken before the halving, and the cast then drops the fraction. With length
    // 10 and speed 0.5 the time is 20, ceil(10 - 100 / 20) is 5, and 2.5 becomes 2.
    EXPECT_EQ(carrotSeedling.productLifetime, static_cast<int>(std::ceil(length - length * length / time) * 0.5f));
    EXPECT_GT(carrotSeedling.productLifetime, 0);
    EXPECT_EQ(carrotSeedling.ripenessAnimation, 1);
    EXPECT_EQ(carrotSeedling.animationCount, 4);
    std::vector<int> stages;
    carrotSeedling.setProductTime(10.0f, field.animationLength);  // a stage in a tenth of a second
    for (int frame = 0; frame < 2000 && stages.size() < 4; ++frame) {
        const int before = carrotSeedling.readyProducts;
        carrotSeedling.update(0.05f, 50);
        world.tick(50);
        // The stage is read after the product has appeared, so it is already the next one. After
        // stage 3 it goes back to 1, not to 0, although animationCount is 4.
        if (carrotSeedling.readyProducts > before)
            stages.push_back(carrotSeedling.ripenessAnimation);
    }
    // A product at the end of stages 1, 2 and 3, each time moving on to the next stage.
    EXPECT_EQ(stages, (std::vector<int>{2, 3, 1, 2}));
}

// A small field script: its models, grids and parameters, each part replaceable.
struct FieldScript {
    // The order of keys counts, because the log names an entry by its position. Models is 0,
    // Blending 2, Alpha test 3, and past Ranges, Grids, Lines and Columns, Orientation is 9. A key
    // added or moved here shifts the expected log lines below.
    std::string models = "Models=1\nModel=Data\\Models\\Pens\\Tomato\\Seedling.tva\nBlending=no\n"
                         "Alpha test=yes\nAlpha ref=128\nRanges=0\n";
    std::string grids = "Grids=1\nLines=2\nColumns=2\nOrientation=yes\nSx=3\nSy=0\nSz=3\nHx=0\nHy=0\nHz=0\n"
                        "Ox=0\nOy=0\nOz=0\n";
    std::string text() const
    {
        return "[Field]\n" + models + grids +
               "Per buy=4\nScale min=90\nScale max=120\nTime min=22\nTime max=32\nLength=3\nThirsty min=2\n"
               "Thirsty max=5\nThirst=0.3\nDying=6\nBuy=50\nFeed=9\n";
    }
};

// Each failure of the field's load writes its one line; a wrong yes/no of a model is logged
// and the load goes on. Entry positions in the lines count from 0.
TEST_F(FieldTest, LoadFailuresLogTheirLine)
{
    const std::string seedling = "Data\\Scripts\\Pens\\Tomato\\Seedling Tomato.dat";
    FieldScript noModels;
    noModels.models = "Models=0\n";
    FieldScript missingModel;
    // The length given to replace must match the searched text, 12 for Seedling.tva. If the text
    // is not found, replace throws.
    missingModel.models.replace(missingModel.models.find("Seedling.tva"), 12, "None.tva");
    FieldScript noGrids;
    noGrids.grids = "Grids=0\n";
    FieldScript orientation;
    orientation.grids.replace(orientation.grids.find("=yes"), 4, "=Yes");
    FieldScript blending;
    blending.models.replace(blending.models.find("Blending=no"), 11, "Blending=off");
    FieldScript alphaTest;
    alphaTest.models.replace(alphaTest.models.find("Alpha test=yes"), 14, "Alpha test=1");
    struct Case {
        const char* what;
        std::string field;  // written as "Field.dat"; empty: no file
        std::string seedling;
        bool loads;
        const char* log;
    };
    const Case cases[] = {
        {"seedling script missing", FieldScript().text(), "None.dat", false,
         "<Seedling: load()> Loading config file\"None.dat\" FAILED\n<Field: load()> Loading seedling data FAILED\n"},
        {"field script missing", "", seedling, false, "<Field: load()> Loading config file \"Field.dat\" FAILED\n"},
        {"no section", "Models=1\n", seedling, false, "<Field: load()> Unable to get section 0 from config file\n"},
        {"no models", noModels.text(), seedling, false, "<Field: load()> Number of seedling models = 0\n"},
        {"model missing", missingModel.text(), seedling, false,
         "<Field: load()> Loading model \"Data\\Models\\Pens\\Tomato\\None.tva\" FAILED\n"},
        {"no grids", noGrids.text(), seedling, false, "<Field: load()> Seedling grids = 0\n"},
        {"orientation not yes or no", orientation.text(), seedling, false, "<Field: load()> Invalid value at key 9\n"},
        {"blending not yes or no", blending.text(), seedling, true, "<Field: load()> Invalid value in 2 key\n"},
        {"alpha test not yes or no", alphaTest.text(), seedling, true, "<Field: load()> Invalid value in 3 key\n"},
        {"every part right", FieldScript().text(), seedling, true, ""},
    };
    for (const Case& c : cases) {
        // Removes the script of the case before; otherwise the case with no field script would
        // load that one and succeed.
        std::remove("Field.dat");
        if (!c.field.empty())
            std::ofstream("Field.dat", std::ios::binary) << c.field;
        game::Field field;
        field.cropType = kTomato;
        field.kind = game::kPlantKind;
        debuglog::restart();
        EXPECT_EQ(field.load("Field.dat", c.seedling, &world.scene(), world.scene().CreateNode("")), c.loads)
            << c.what;
        EXPECT_EQ(debuglog::text(), c.log) << c.what;
    }
}

}  // namespace
