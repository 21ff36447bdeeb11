/*
 * Draws repeatedly from the two random range helpers under fixed seeds and compares the set of
 * results with the exact set expected, so a value outside the range fails as surely as one that
 * never turns up.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "game/simulation/RangeDraw.h"

namespace {

struct RangeCase {
    int min;
    int max;
    std::set<int> expected;
};

TEST(RangeDraw, MaximumExcludedAndEmptyRangesYieldTheMinimum)
{
    const RangeCase cases[] = {
        {1, 3, {1, 2}},
        {1, 5, {1, 2, 3, 4}},
        {5, 5, {5}},
        {5, 3, {5}},  // a reversed range stays at its minimum instead of leaving it
        {-2, 0, {-2, -1}},
    };
    std::srand(7);
    for (const RangeCase& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i)
            seen.insert(game::drawRange(c.min, c.max));
        EXPECT_EQ(seen, c.expected) << c.min << ".." << c.max;
    }
}

TEST(RangeDraw, SpeedsStepByTenthsBelowTheMaximum)
{
    std::srand(3);
    std::set<int> tenths;
    for (int i = 0; i < 400; ++i) {
        const float speed = game::drawTenths(1.0f, 1.5f);
        // Adding 0.5 before the cast rounds to the nearest tenth: a float just under 1.3 gives 13,
        // not 12.
        tenths.insert(static_cast<int>(speed * 10.0f + 0.5f));
    }
    EXPECT_EQ(tenths, (std::set<int>{10, 11, 12, 13, 14}));
    // A span below one tenth leaves only the minimum.
    EXPECT_FLOAT_EQ(game::drawTenths(1.0f, 1.05f), 1.0f);
    EXPECT_FLOAT_EQ(game::drawTenths(2.0f, 1.0f), 2.0f);
}

}  // namespace
