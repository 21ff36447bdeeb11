/*
 * Checks SectionCursor, which reads the values of a section by position and ignores the keys, and
 * the conversions from text that it relies on. Reading past the last entry gives empty or zero
 * values instead of failing, so callers use exhausted() to tell a missing value from a real zero.
 */
#include "framework/SectionCursor.h"

#include <gtest/gtest.h>

namespace {

using kelc::file::Section;
using kelc::file::SectionCursor;

TEST(SectionCursorTest, ReadsByPositionThenEmptyPastTheEnd)
{
    const Section section {"Machine", {{"Model", "m.tvm"}, {"Count", "12"}, {"Speed", "0.25"},
                                       {"Blend", "yes"}}};
    SectionCursor in(section);
    EXPECT_EQ(in.next(), "m.tvm");
    EXPECT_EQ(in.nextInt(), 12);
    EXPECT_FLOAT_EQ(in.nextFloat(), 0.25f);
    EXPECT_FALSE(in.exhausted());
    EXPECT_TRUE(in.nextYes());
    EXPECT_TRUE(in.exhausted());

    // Reads at the end don't move the cursor, so position() stays at the entry count of 4.
    EXPECT_EQ(in.nextEntry(), nullptr);
    EXPECT_EQ(in.next(), "");
    EXPECT_EQ(in.nextInt(), 0);
    EXPECT_EQ(in.nextFloat(), 0.0f);
    EXPECT_FALSE(in.nextYes());
    EXPECT_EQ(in.position(), 4u);
}

TEST(SectionCursorTest, ConversionsFollowTheCRuntime)
{
    // Numbers take the leading part that parses, so "  42x" is 42 and "abc" is 0. yesNo has three
    // results, 1, 0 and -1 for neither word, and matches exactly: "Yes" and "yes " both give -1.
    const struct {
        const char* value;
        int asInt;
        float asFloat;
        bool yes;
        int yesNo;
    } cases[] = {
        {"-1", -1, -1.0f, false, -1},  {"  42x", 42, 42.0f, false, -1}, {"abc", 0, 0.0f, false, -1},
        {"1.75", 1, 1.75f, false, -1}, {"yes", 0, 0.0f, true, 1},       {"Yes", 0, 0.0f, false, -1},
        {"yes ", 0, 0.0f, false, -1},  {"no", 0, 0.0f, false, 0},       {"No", 0, 0.0f, false, -1},
        {"", 0, 0.0f, false, -1},      {"4294967295", -1, 4294967295.0f, false, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kelc::file::toInt(c.value), c.asInt) << c.value;
        EXPECT_FLOAT_EQ(kelc::file::toFloat(c.value), c.asFloat) << c.value;
        EXPECT_EQ(kelc::file::isYes(c.value), c.yes) << c.value;
        EXPECT_EQ(kelc::file::yesNoValue(c.value), c.yesNo) << c.value;
    }
}

TEST(SectionCursorTest, CountDrivenLoopsStopAtTheEnd)
{
    const struct {
        const char* count;
        size_t records;
    } cases[] = {{"2", 2}, {"1000", 3}, {"-5", 0}, {"x", 0}};
    for (const auto& c : cases) {
        const Section section {"Road", {{"Count", c.count}, {"a", "1"}, {"b", "2"}, {"c", "3"}}};
        SectionCursor in(section);
        size_t read = 0;
        // The count comes from the data and can't be trusted alone: "1000" stops after the three
        // entries left, while "-5" and "x" fail i > 0 at once.
        for (int i = in.nextCount(); i > 0 && !in.exhausted(); --i, ++read)
            in.nextInt();
        EXPECT_EQ(read, c.records) << c.count;
    }
}

TEST(SectionCursorTest, StartAndSkipStayInside)
{
    const Section section {"s", {{"a", "1"}, {"b", "2"}, {"c", "3"}}};
    SectionCursor in(section, 1);
    EXPECT_EQ(in.remaining(), 2u);
    in.skip(1);
    EXPECT_EQ(in.next(), "3");
    in.skip(10);
    EXPECT_TRUE(in.exhausted());

    // A start of 7 in three entries must not survive as it is, since an unsigned 3 - 7 would wrap
    // to a huge remaining().
    SectionCursor beyond(section, 7);
    EXPECT_TRUE(beyond.exhausted());
    EXPECT_EQ(beyond.remaining(), 0u);
    EXPECT_EQ(beyond.next(), "");
}

}  // namespace
