/*
 * Checks how palettes take, count, save and load products, how their boxes animate, and how a
 * product fades in and out. Most tests use a bare palette or magazine without a scene; the last
 * two create a PenWorld, one for the box actors and one for the 2D layer. The save format is
 * positional: whether a palette is available, and whether a box is empty, decides which entries
 * follow, so saving and loading must agree on it line by line.
 */
#include <gtest/gtest.h>

#include "PenWorld.h"
#include "engine/CTVActor.h"
#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"

namespace {

using namespace pens;

// The default type serves tests that only ask whether the product was stored.
game::Product raw(int type = 2)
{
    return game::Product(type, 5, nullptr, 3, true);
}

// Boxes 0 and 2 are taken, so the first product must go to box 1 although that box is not
// available, the second to box 3, and a third finds no room. Only the palette's own availability
// can refuse a product.
TEST(Magazine, BoxesFillInOrderWhateverTheirAvailability)
{
    game::CargoPalette palette;
    EXPECT_FALSE(palette.putProduct(raw()));  // not bought
    palette.setAvailable(true);
    palette.boxes[0].empty = false;
    palette.boxes[2].empty = false;
    palette.boxes[1].available = false;
    ASSERT_TRUE(palette.putProduct(raw(4)));
    EXPECT_FALSE(palette.boxes[1].empty);
    EXPECT_EQ(palette.boxes[1].product.type, 4);
    // A stored product is free, invisible and never ages.
    EXPECT_TRUE(palette.boxes[1].product.free);
    EXPECT_FALSE(palette.boxes[1].product.isDrawn());
    EXPECT_EQ(palette.boxes[1].product.cellNumber, -1);
    ASSERT_TRUE(palette.putProduct(raw()));
    EXPECT_FALSE(palette.putProduct(raw()));  // full
}

// Two raw boxes and one processed box are filled, and the count is 2. The palettes were never made
// available, which does not keep their boxes from counting.
TEST(Magazine, CountsRawBoxesOnly)
{
    game::Magazine magazine;
    magazine.palettes[0].boxes[0].empty = false;
    magazine.palettes[2].boxes[3].empty = false;
    magazine.processedPalette.boxes[0].empty = false;
    EXPECT_EQ(magazine.countFilledBoxes(), 2);
}

TEST(Magazine, SaveWritesBoxEntriesOnlyForAvailablePalettes)
{
    game::Magazine magazine;
    magazine.palettes[0].setAvailable(true);
    // Making the palette available leaves its boxes as they were, which is why the other three are
    // saved as not available.
    magazine.palettes[0].boxes[0].available = true;
    magazine.palettes[0].putProduct(raw(6));
    std::string out;
    magazine.save(out);
    // A product type is written only for a filled box, and an unavailable palette takes a single
    // line. The processed palette comes last, after the three raw ones.
    EXPECT_EQ(out, "Available=yes\n"
                   "Is box empty=no\nProduct type=6\nIs box available=yes\n"
                   "Is box empty=yes\nIs box available=no\n"
                   "Is box empty=yes\nIs box available=no\n"
                   "Is box empty=yes\nIs box available=no\n"
                   "Available=no\nAvailable=no\nAvailable=no\n");
}

TEST(Magazine, LoadReadsExactlyWhatTheEntriesSay)
{
    // A capital Y is not yes: no box entries follow that palette, the next lines belong to the
    // palette after it.
    kelc::file::TCfgFile file;
    kelc::file::TCfgFile::parse("[Pen]\nAvailable=Yes\n"
                                "Available=yes\nIs box empty=no\nProduct type=abc\nIs box available=no\n"
                                "Is box empty=yes\nIs box available=yes\nIs box empty=yes\nIs box available=yes\n"
                                "Is box empty=yes\nIs box available=yes\n"
                                "Available=no\nAvailable=no\nNext=1\n",
                                file);
    game::Magazine magazine;
    kelc::file::SectionCursor in(*file.getSection(0));
    magazine.loadSaveData(in);
    EXPECT_TRUE(magazine.palettes[0].boxes[0].empty);
    EXPECT_FALSE(magazine.palettes[1].boxes[0].empty);
    EXPECT_EQ(magazine.palettes[1].boxes[0].product.type, 0);  // not a number
    EXPECT_FALSE(magazine.palettes[1].boxes[0].available);
    EXPECT_TRUE(magazine.palettes[1].boxes[1].available);
    // The four palettes use up 13 entries: one, then ten for the available palette, then two.
    // Landing on Next shows that none was skipped or read twice.
    EXPECT_EQ(in.next(), "1");
}

TEST(Magazine, HidingFinishesAFillAndShowingRewindsEmptyBoxes)
{
    PenWorld world(PenWorld::sourceDirFromEnvironment());
    auto pen = world.load(0);
    game::CargoPalette& palette = pen->getMagazine().palettes[0];
    ASSERT_TRUE(palette.putProduct(raw(0)));
    world.tick(100);  // the fill animation is under way
    CTVActor* filled = palette.boxes[0].actor;
    CTVActor* empty = palette.boxes[1].actor;
    // Moved off its start so that the rewind to 0 can be seen.
    empty->SetAnimationFrame(5.0f);
    // If the fill had already ended, the check after hiding would prove nothing.
    ASSERT_LT(filled->GetAnimationFrame(), filled->GetAnimationLength(0));
    palette.setVisible(false);
    EXPECT_FALSE(filled->IsEnabled());
    EXPECT_FLOAT_EQ(filled->GetAnimationFrame(), filled->GetAnimationLength(0));
    palette.setVisible(true);
    EXPECT_TRUE(filled->IsEnabled());
    // Showing the palette again keeps a filled box at its end pose and does not replay the fill.
    EXPECT_FLOAT_EQ(filled->GetAnimationFrame(), filled->GetAnimationLength(0));
    EXPECT_FLOAT_EQ(empty->GetAnimationFrame(), 0.0f);
    // A cleared box returns to its empty pose and keeps its availability.
    palette.boxes[0].available = false;
    palette.boxes[0].clear();
    EXPECT_TRUE(palette.boxes[0].empty);
    EXPECT_FALSE(palette.boxes[0].available);
    EXPECT_FLOAT_EQ(filled->GetAnimationFrame(), 0.0f);
}

// Follows the stages frame by frame: the update that ends the fade in does not yet start the fade
// out, the next one does. In the same way, the product becomes free one update after the fade out
// has ended.
TEST(Product, LifetimeZeroFadesOutRightAfterItsFadeIn)
{
    PenWorld world(PenWorld::sourceDirFromEnvironment());  // the 2D layer for the projection
    game::Product product(0, 0, nullptr, 1, true);
    int updates = 0;
    // The bound keeps a fade in that never ends from hanging the test.
    while (product.isFading() && updates < 100) {
        product.update(0.1f, 100);
        ++updates;
    }
    EXPECT_FALSE(product.fadingOut);
    product.update(0.1f, 100);
    EXPECT_TRUE(product.fadingOut);
    EXPECT_TRUE(product.isFading());
    while (product.isFading())
        product.update(0.1f, 100);
    EXPECT_FALSE(product.free);
    product.update(0.1f, 100);
    EXPECT_TRUE(product.free);
    EXPECT_FALSE(product.isDrawn());
}

}  // namespace
