/*
 * Runs the scramble tool as a separate process and checks its exit codes and files against
 * TCfgFile and scrambleKey(). Tests that write files do so in a TempFolder of their own; the last
 * one only reads scripts from the run folder.
 */
#include "framework/ScrambleKey.h"
#include "framework/TCfgFile.h"

#include "RunFolder.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>

namespace {

using kelc::file::TCfgFile;

// std::system returns a wait status, not the exit code, so it has to be unpacked. A run that did
// not exit normally gives -1, which matches none of the expected codes.
int runTool(const std::string& arguments)
{
    const int status = std::system((std::string("'") + SCRAMBLE_TOOL + "' " + arguments).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Keeps a path with spaces, such as "Town plain.dat", one shell argument. The path must not
// contain a single quote.
std::string quoted(const std::string& path)
{
    return "'" + path + "'";
}

TEST(ScrambleToolTest, EncodesWhatTheGameReadsAndDecodesBack)
{
    TempFolder dir;
    const std::string plain = dir.write("Town plain.dat", "[Town]\r\nOrders=3\r\nPrice 1=12\r\n");
    // Nothing has created the Scripts folder yet, so the tool must make it.
    const std::string scrambled = dir / "Scripts/Town.dat";
    ASSERT_EQ(runTool("encode " + quoted(plain) + " " + quoted(scrambled)), 0);

    // The line ends lose their carriage returns before scrambling, and decoding therefore gives
    // this text back, not the bytes first written.
    std::string expected = "[Town]\nOrders=3\nPrice 1=12\n";
    const std::string& key = kelc::file::scrambleKey();
    TCfgFile::xorWithKey(expected.data(), static_cast<int>(expected.size()), key, expected.data());
    EXPECT_EQ(dir.read("Scripts/Town.dat"), expected);

    TCfgFile town;
    ASSERT_TRUE(TCfgFile::loadFile(scrambled, town, false, key));
    ASSERT_NE(town.findEntry("Town", "Price 1"), nullptr);
    EXPECT_EQ(town.findEntry("Town", "Price 1")->value, "12");

    ASSERT_EQ(runTool("decode " + quoted(scrambled) + " " + quoted(dir / "back.dat")), 0);
    EXPECT_EQ(dir.read("back.dat"), "[Town]\nOrders=3\nPrice 1=12\n");
}

TEST(ScrambleToolTest, RefusesBadCommandsAndMissingInput)
{
    TempFolder dir;
    // Exit code 2 stands for a wrong command line, 1 for input that cannot be read.
    EXPECT_EQ(runTool("shuffle a b"), 2);
    EXPECT_EQ(runTool("encode"), 2);
    EXPECT_EQ(runTool("encode " + quoted(dir / "none.dat") + " " + quoted(dir / "out.dat")), 1);
    // A failed encode must not leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dat"));
}

TEST(ScrambleToolTest, ShippedScrambledScriptsReadWithTheKey)
{
    const std::string runDir = runFolder();
    int found = 0;
    for (const char* name : {"Town.dat", "Shop.dat", "Default.dat"}) {
        const std::string path = runDir + "/Data/Scripts/" + name;
        if (!std::filesystem::exists(path))
            continue;
        ++found;
        TCfgFile keyed;
        ASSERT_TRUE(TCfgFile::loadFile(path, keyed, false, kelc::file::scrambleKey())) << name;
        EXPECT_FALSE(keyed.sections.empty()) << name;
        // Scrambled on disk: read as plain text it does not start with a section.
        std::ifstream in(path, std::ios::binary);
        EXPECT_NE(in.get(), '[') << name;
    }
    // Absent scripts are passed over one by one; the test is skipped only when none of the three
    // exists.
    if (found == 0)
        GTEST_SKIP() << "no scrambled scripts in the run folder yet";
}

}  // namespace
