#include "game/interface/MenuColumn.h"

#include "InterfaceFixture.h"
#include "PrivateWorkFolder.h"

#include <gtest/gtest.h>

#include <vector>

using game::isPointInCircle;
using game::isPointInRect;
using game::MenuColumn;

namespace {

[[maybe_unused]] const auto* const kWorkFolder = ::testing::AddGlobalTestEnvironment(new PrivateWorkFolder);

struct MenuColumnTest : ::testing::Test {
    fixture::Screen screen{1920, 1200};
    MenuColumn column;

    // Item heights in percent of the screen height.
    void addItems(const std::vector<float>& heights)
    {
        for (const float h : heights)
            column.sprites.push_back(fixture::sizedSprite(300.0f, h * 12.0f));
    }
    float top(int i) const { return column.sprites[static_cast<size_t>(i)].y; }
    float height(int i) { return column.sprites[static_cast<size_t>(i)].getHeight(); }
    // Frames of dt until the running slide ends; false when it never does.
    bool runSlide(float dt = 0.1f)
    {
        for (int frame = 0; frame < 1000 && !column.idle; ++frame)
            column.update(dt);
        return column.idle;
    }
};

} // namespace

TEST(HitTest, EdgesBelongToTheShape)
{
    struct Case {
        float px, py;
        bool inside;
    };
    // Rectangle (10, 20) to (30, 40).
    const Case rect[] = {
        {10, 30, true}, {30, 30, true}, {20, 20, true}, {20, 40, true}, {10, 20, true}, {30, 40, true},
        {9.99f, 30, false}, {30.01f, 30, false}, {20, 19.99f, false}, {20, 40.01f, false},
    };
    for (const Case& c : rect)
        EXPECT_EQ(isPointInRect(c.px, c.py, 10, 20, 30, 40), c.inside) << c.px << ", " << c.py;

    // Circle of radius 5 about (1, 2): (4, 6) lies exactly on it.
    EXPECT_TRUE(isPointInCircle(4, 6, 1, 2, 5));
    EXPECT_TRUE(isPointInCircle(1, 2, 1, 2, 0));
    EXPECT_FALSE(isPointInCircle(4, 6, 1, 2, 4.99f));
    EXPECT_FALSE(isPointInCircle(6.01f, 2, 1, 2, 5));
}

TEST_F(MenuColumnTest, ClosedLayoutStandsOnTheAnchorLine)
{
    addItems({10, 5, 8});
    column.setPosition(12, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(column.sprites[static_cast<size_t>(i)].x, 12);
        EXPECT_FLOAT_EQ(top(i) + height(i), 0); // lower edge exactly on the top edge
    }
}

TEST_F(MenuColumnTest, OneItemSlidesDownOntoTheAnchorAndBackAbove)
{
    addItems({10});
    column.setPosition(5, 20);
    EXPECT_FLOAT_EQ(top(0), 10);

    column.open();
    EXPECT_TRUE(column.opening);
    EXPECT_EQ(column.state, MenuColumn::kStateClosed);
    column.update(0.05f); // 8.5 down, not there yet
    EXPECT_FLOAT_EQ(top(0), 18.5f);
    ASSERT_TRUE(runSlide(0.07f));
    EXPECT_EQ(column.state, MenuColumn::kStateOpen);
    EXPECT_FLOAT_EQ(top(0), 20); // an overshoot lands exactly on the target
    EXPECT_FLOAT_EQ(column.sprites[0].x, 5);

    column.close();
    EXPECT_EQ(column.index, 0);
    column.speed = 100; // 3.35 per frame: the third frame ends 0.05 above the target, the fourth lands
    std::vector<float> tops;
    while (!column.idle) {
        column.update(0.0335f);
        tops.push_back(top(0));
    }
    EXPECT_EQ(column.state, MenuColumn::kStateClosed);
    ASSERT_EQ(tops.size(), 5u);
    EXPECT_NEAR(tops[2], 9.95f, 1e-4f); // within 0.1 of the target: still sliding
    EXPECT_FLOAT_EQ(tops[3], 10);      // landed exactly on y - h
    EXPECT_FLOAT_EQ(tops[4], 10);
}

TEST_F(MenuColumnTest, OpenItemsOverlapByTheGapOfTheirOwnHeight)
{
    addItems({10, 6, 8});
    column.setPosition(5, 0);
    column.open();
    ASSERT_TRUE(runSlide());
    EXPECT_FLOAT_EQ(top(0), 0);
    EXPECT_FLOAT_EQ(top(1), top(0) + 10 - 0.03f * 6);
    EXPECT_FLOAT_EQ(top(2), top(1) + 6 - 0.03f * 8);

    // A resize while open lays the items out open again.
    column.setPosition(7, 2);
    EXPECT_FLOAT_EQ(top(0), 2);
    EXPECT_FLOAT_EQ(top(2), 2 + 10 - 0.03f * 6 + 6 - 0.03f * 8);
    EXPECT_FLOAT_EQ(column.sprites[2].x, 7);
}

TEST_F(MenuColumnTest, ClosingLeavesTheFirstItemOnItsTargetAndTheOthersBehindIt)
{
    addItems({10, 6, 8});
    column.setPosition(5, 0);
    column.open();
    ASSERT_TRUE(runSlide());
    column.close();
    ASSERT_TRUE(runSlide(0.03f));
    EXPECT_EQ(column.state, MenuColumn::kStateClosed);
    EXPECT_FLOAT_EQ(top(0), -10);
    EXPECT_LE(top(1), top(0));
    EXPECT_LE(top(2), top(0));
}

TEST_F(MenuColumnTest, OpenAndCloseOnlyStartFromTheOppositeIdleState)
{
    addItems({10, 10});
    column.setPosition(5, 0);

    column.close(); // already closed
    EXPECT_TRUE(column.idle);
    EXPECT_FALSE(column.closing);

    column.open();
    column.update(0.01f);
    column.open(); // while opening: the slide carries on from where it is
    column.close();
    EXPECT_TRUE(column.opening);
    EXPECT_FALSE(column.closing);
    ASSERT_TRUE(runSlide());
    EXPECT_EQ(column.state, MenuColumn::kStateOpen);

    column.open(); // already open
    EXPECT_TRUE(column.idle);

    column.close();
    column.update(0.01f);
    const int index = column.index;
    column.close(); // while closing
    column.open();
    EXPECT_TRUE(column.closing);
    EXPECT_FALSE(column.opening);
    EXPECT_EQ(column.index, index);
}

TEST_F(MenuColumnTest, AnEmptyColumnStaysClosed)
{
    column.open();
    column.update(0.1f);
    EXPECT_TRUE(column.idle);
    EXPECT_EQ(column.state, MenuColumn::kStateClosed);
}
