/*
 * Checks the table of best times, which is sorted by time, cut to ten entries and kept in a text
 * file under XDG_DATA_HOME. Each fixture test points that variable at a temporary folder of its
 * own and creates the data directory in it, because load() creates the file but not its folder.
 * The tests then compare the rows in memory, the bytes of the file and the log. add() saves by
 * itself, so no test calls save().
 */
#include "game/interface/HiScore.h"

#include "PrivateWorkFolder.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <sys/stat.h>

using game::HiScore;
namespace fs = std::filesystem;

namespace {

// Only the registration matters, so the variable stays unused. gtest owns the object.
[[maybe_unused]] const auto* const kPrivateLogFolder = ::testing::AddGlobalTestEnvironment(new PrivateWorkFolder);

// Builds a section exactly as a save writes it, with unpadded numbers and a blank line after it,
// so the result serves as input and as expected output.
std::string section(const std::string& name, int h, int m, int s)
{
    return "[" + name + "]\nH=" + std::to_string(h) + "\nM=" + std::to_string(m) + "\nS=" + std::to_string(s) +
           "\n\n";
}

// Gives 0 if the file cannot be examined.
ino_t inodeOf(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class HiScoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The 1 replaces a value that is already set, so the tests do not touch a table in the
        // user's own data folder.
        setenv("XDG_DATA_HOME", xdg.path().c_str(), 1);
        fs::create_directories(xdg / "Tarrow/Glenrow");
    }

    void writeTable(const std::string& text) const { xdg.write("Tarrow/Glenrow/HiScores.dat", text); }
    std::string table() const { return xdg.read("Tarrow/Glenrow/HiScores.dat"); }

    // Name and time text of every row, in table order.
    static std::vector<std::string> rows(const HiScore& scores)
    {
        std::vector<std::string> out;
        for (const auto& e : scores.entries)
            out.push_back(HiScore::narrowName(e.name) + " " + HiScore::narrowName(e.timeText));
        return out;
    }

    static std::string debugLog()
    {
        std::ifstream in("debug.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempFolder xdg;
};

TEST(HiScoreText, TimeTextPadsEachPartBelowTenAndKeepsLongHours)
{
    // 9 and 10 are the two sides of the padding limit. Hours are not cut to two digits, so 123
    // stays whole.
    const std::vector<std::tuple<int, int, int, std::u16string>> cases = {
        {1, 5, 9, u"01:05:09"}, {123, 0, 0, u"123:00:00"}, {0, 0, 0, u"00:00:00"},
        {10, 59, 10, u"10:59:10"}, {9, 9, 9, u"09:09:09"},
    };
    for (const auto& [h, m, s, text] : cases)
        EXPECT_EQ(HiScore::makeTimeText(h, m, s), text) << h << ":" << m << ":" << s;
}

TEST(HiScoreText, NamesStayAsciiAndAtMostThirtyTwoCharacters)
{
    EXPECT_EQ(HiScore::widenName("Anna42"), u"Anna42");
    // The o with dots takes two bytes in UTF-8, and each byte becomes a question mark.
    // narrowName() works on UTF-16 units instead, so there an accented letter gives a single mark.
    EXPECT_EQ(HiScore::widenName("J\xc3\xb6rg"), u"J??rg");
    EXPECT_EQ(HiScore::widenName(std::string(40, 'a')), std::u16string(32, u'a'));
    EXPECT_EQ(HiScore::narrowName(u"Bo\u00e9"), "Bo?");
}

TEST_F(HiScoreTest, MissingFileStartsAnEmptyTableAndIsCreated)
{
    HiScore scores;
    ASSERT_TRUE(scores.load());
    EXPECT_TRUE(scores.entries.empty());
    EXPECT_TRUE(fs::exists(xdg / "Tarrow/Glenrow/HiScores.dat"));
    EXPECT_EQ(table(), "");
}

TEST_F(HiScoreTest, MissingFolderFailsTheLoad)
{
    // With the folder gone, load() cannot create its file and reports failure instead of starting
    // an empty table.
    fs::remove_all(xdg / "Tarrow");
    HiScore scores;
    EXPECT_FALSE(scores.load());
    EXPECT_NE(debugLog().find("<HiScore: load()> FAILED"), std::string::npos);
}

TEST_F(HiScoreTest, LoadSortsNumericallyAndLeavesTheFileAsItWas)
{
    // Out of order and with a twelfth section that displaces a time: a rewrite would change
    // the bytes, and a replace would give the file a new inode.
    std::string text = section("Late", 1, 0, 0) + section("Early", 0, 59, 59) + section("Ten", 0, 10, 0) +
                       section("Five", 0, 5, 0);
    // With the four above this makes twelve sections. P6 at 2:06:00 and P7 at 2:07:00 are the
    // slowest and drop out.
    for (int i = 0; i < 8; ++i)
        text += section("P" + std::to_string(i), 2, i, 0);
    writeTable(text);
    const ino_t inode = inodeOf(xdg / "Tarrow/Glenrow/HiScores.dat");
    HiScore scores;
    ASSERT_TRUE(scores.load());
    // The order is by number, not by text: M=5 comes before M=10, and 0:59:59 before 1:00:00.
    EXPECT_EQ(rows(scores), (std::vector<std::string>{"Five 00:05:00", "Ten 00:10:00", "Early 00:59:59",
                                                      "Late 01:00:00", "P0 02:00:00", "P1 02:01:00", "P2 02:02:00",
                                                      "P3 02:03:00", "P4 02:04:00", "P5 02:05:00"}));
    EXPECT_EQ(table(), text);
    EXPECT_EQ(inodeOf(xdg / "Tarrow/Glenrow/HiScores.dat"), inode);
}

TEST_F(HiScoreTest, ValuesAreReadByPositionAndShortSectionsAreSkipped)
{
    // The key names do not matter, only the order of the three values. [Short] has two and is left
    // out. [Words] reads x and y as 0, which makes 00:07:00 and puts it ahead of 02:03:04.
    writeTable("[Keys]\nhours=2\nmins=3\nsecs=4\n\n[Short]\nH=1\nM=2\n\n[Words]\nH=x\nM=7\nS=y\n");
    HiScore scores;
    ASSERT_TRUE(scores.load());
    EXPECT_EQ(rows(scores), (std::vector<std::string>{"Words 00:07:00", "Keys 02:03:04"}));
}

TEST_F(HiScoreTest, TwelveSectionsLoadAsTheTenFastest)
{
    std::string text;
    // P0 to P9 take 10 to 19 minutes. Fast pushes out P9, so P8 with 18 minutes comes last, and
    // Slow does not get in.
    for (int i = 0; i < 10; ++i)
        text += section("P" + std::to_string(i), 0, 10 + i, 0);
    text += section("Slow", 2, 0, 0) + section("Fast", 0, 1, 0);
    writeTable(text);

    HiScore scores;
    ASSERT_TRUE(scores.load());
    ASSERT_EQ(scores.entries.size(), 10u);
    EXPECT_EQ(rows(scores).front(), "Fast 00:01:00");
    EXPECT_EQ(rows(scores).back(), "P8 00:18:00");
    EXPECT_FALSE(scores.contains("Slow", 2, 0, 0));
    EXPECT_FALSE(scores.contains("P9", 0, 19, 0));
}

TEST_F(HiScoreTest, AFullTableKeepsItsTenFastestTimes)
{
    HiScore scores;
    ASSERT_TRUE(scores.load());
    for (int i = 0; i < 10; ++i)
        scores.add("P" + std::to_string(i), 0, 10 + i, 0);
    // The file as it stands with ten entries, to show that the rejected times below leave its
    // bytes unchanged.
    const std::string full = table();

    scores.add("Slow", 5, 0, 0);
    scores.add("Tie", 0, 19, 0); // as slow as the slowest: the earlier time stays
    EXPECT_FALSE(scores.contains("Slow", 5, 0, 0));
    EXPECT_FALSE(scores.contains("Tie", 0, 19, 0));
    EXPECT_EQ(table(), full);

    // Half a minute goes to the front, and P9 with 19 minutes falls off the end, so the size stays
    // ten. The file follows the order of the table and now begins with this entry.
    scores.add("Quick", 0, 0, 30);
    ASSERT_EQ(scores.entries.size(), 10u);
    EXPECT_EQ(rows(scores).front(), "Quick 00:00:30");
    EXPECT_FALSE(scores.contains("P9", 0, 19, 0));
    EXPECT_EQ(table().substr(0, section("Quick", 0, 0, 30).size()), section("Quick", 0, 0, 30));
}

TEST_F(HiScoreTest, SameNameAndTimeIsEnteredOnceAndNamesCompareCaseSensitively)
{
    HiScore scores;
    ASSERT_TRUE(scores.load());
    scores.add("Anna", 0, 42, 7);
    scores.add("Anna", 0, 42, 7);
    scores.add("anna", 0, 42, 7);
    scores.add("Bob", 0, 42, 7);
    scores.add("Anna", 0, 42, 8);
    // Five calls leave four entries, because only the second repeats both name and time. The same
    // name with another time, or the same time with another name, is an entry of its own.
    EXPECT_EQ(scores.entries.size(), 4u);
    EXPECT_TRUE(scores.contains("anna", 0, 42, 7));
    EXPECT_FALSE(scores.contains("ANNA", 0, 42, 7));
    EXPECT_EQ(rows(scores).back(), "Anna 00:42:08");
}

TEST_F(HiScoreTest, TheFileHoldsEveryEntryFollowedByABlankLine)
{
    HiScore scores;
    ASSERT_TRUE(scores.load());
    scores.add("Anna", 0, 42, 7);
    scores.add("Zed", 123, 4, 5);
    // The file holds plain numbers, S=7, while the text shown for the row pads them to 00:42:07.
    EXPECT_EQ(table(), "[Anna]\nH=0\nM=42\nS=7\n\n[Zed]\nH=123\nM=4\nS=5\n\n");

    HiScore again;
    ASSERT_TRUE(again.load());
    // Reading the file back gives the same rows, so name and time survive the way through the
    // text.
    EXPECT_EQ(rows(again), rows(scores));
}

TEST_F(HiScoreTest, AFailedSaveIsLoggedAndTheTableKeepsTheChange)
{
    HiScore scores;
    ASSERT_TRUE(scores.load());
    // Removed only after the load, so that the load succeeds and just the save inside add() fails.
    // The entry stays in memory even though it did not reach the disk.
    fs::remove_all(xdg / "Tarrow");
    scores.add("Anna", 0, 1, 2);
    EXPECT_EQ(rows(scores), (std::vector<std::string>{"Anna 00:01:02"}));
    EXPECT_NE(debugLog().find("<HiScore: save()> FAILED"), std::string::npos);
}

} // namespace
