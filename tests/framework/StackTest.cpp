/*
 * Checks that TStack doubles its capacity from 64 to 128 on the 65th push, keeps its order across
 * that growth, and hands its contents over on a move.
 */
#include "framework/TStack.h"

#include <gtest/gtest.h>

namespace {

TEST(StackTest, GrowsAndPopsInReverseOrder)
{
    kelc::TStack<int> stack;
    EXPECT_EQ(stack.capacity, 64);
    for (int i = 1; i <= 65; ++i)
        stack.push(i);
    EXPECT_EQ(stack.count, 65u);
    EXPECT_EQ(stack.capacity, 128);
    for (int i = 65; i >= 1; --i)
        EXPECT_EQ(stack.pop(), i);
    EXPECT_EQ(stack.count, 0u);

    stack.push(7);
    kelc::TStack<int> moved = std::move(stack);
    EXPECT_EQ(moved.pop(), 7);
}

}  // namespace
