/*
 * Checks that platform::resolvePath turns backslash paths of any letter case into paths that exist
 * on a case-sensitive disk. The fixture writes two files into a temporary folder before each test.
 * The tests then compare the returned string with the spelling on disk, so no file is opened
 * through the result.
 */
#include "platform/PathResolver.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class PathResolverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root.write("Data/Scripts/Pens/Apple/Pen Apple.dat", "x");
        root.write("Data/Scripts/Road.dat", "x");
    }
    TempFolder root;
};

TEST_F(PathResolverTest, MatchesMissingComponentsIgnoringCase)
{
    // A component with no match keeps its written spelling: data\Missing\road.dat gives
    // Data/Missing/road.dat. Doubled separators collapse, while a trailing one stays.
    const struct {
        const char* written;
        const char* resolved;
    } cases[] = {
        {"Data\\Scripts\\Pens\\Apple\\Pen Apple.dat", "Data/Scripts/Pens/Apple/Pen Apple.dat"},
        {"data\\scripts\\pens\\apple\\pen apple.dat", "Data/Scripts/Pens/Apple/Pen Apple.dat"},
        {"DATA/Scripts\\pens/APPLE//Pen Apple.DAT", "Data/Scripts/Pens/Apple/Pen Apple.dat"},
        {"data\\scripts\\New.dat", "Data/Scripts/New.dat"},
        {"data\\Missing\\road.dat", "Data/Missing/road.dat"},
        {"Data\\Scripts\\", "Data/Scripts/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::resolvePath(root.path() + "\\" + c.written), root / c.resolved)
            << c.written;
}

TEST_F(PathResolverTest, ResolvesRelativeToWorkingDirectory)
{
    // The working directory belongs to the whole process, so it is put back before the results are
    // checked.
    const std::string previous = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(root.path().c_str()), 0);
    const std::string resolved = platform::resolvePath("data\\scripts\\ROAD.dat");
    const std::string plain = platform::resolvePath("debug.txt");
    ASSERT_EQ(chdir(previous.c_str()), 0);
    EXPECT_EQ(resolved, "Data/Scripts/Road.dat");
    EXPECT_EQ(plain, "debug.txt");
}

TEST_F(PathResolverTest, SeveralMatchesPickTheFirstInOrder)
{
    root.write("Mixed/b.dat", "x");
    root.write("Mixed/B.dat", "x");
    // The request equals neither name exactly; B (0x42) sorts before b (0x62), so B.dat wins.
    EXPECT_EQ(platform::resolvePath(root / "mixed/b.DAT"), root / "Mixed/B.dat");
}

}  // namespace
