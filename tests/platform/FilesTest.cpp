/*
 * Checks the platform file layer against real files in temporary folders. Reading and writing are
 * tested for line ends, then whole-file replacement, which writes a temporary file and renames it
 * over the target. The replacement tests compare the old contents and the number of folder entries
 * afterwards, so both a damaged target and a leftover temporary file show up. The rest covers the
 * sweep of such leftovers and the folder, copy and delete helpers.
 */
#include "platform/Files.h"

#include "FileSizeLimit.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string readAll(const std::string& path, const char* mode, size_t chunk)
{
    platform::File file(path, mode);
    std::string out;
    std::string buffer(chunk, '\0');
    // A result of 0 ends the loop. Only the n bytes just read are appended, since a short read
    // leaves older bytes in the rest of the buffer.
    while (const size_t n = file.read(buffer.data(), buffer.size()))
        out.append(buffer, 0, n);
    return out;
}

TEST(FileTest, TextModeDropsTheCrOfEachCrLf)
{
    TempFolder dir;
    const std::string bytes = "a\r\nb\r\n\r\nc\rd\r";
    const std::string path = dir.write("t.dat", bytes);

    // Chunks of 2 split CR LF pairs across reads.
    for (size_t chunk : {1, 2, 64}) {
        // The 12 bytes become 9: three pairs lose their CR, while the CR before d and the last one
        // have no LF after them and stay. With chunk 1, a read() that returned 0 for a dropped CR
        // would end readAll() after the a.
        EXPECT_EQ(readAll(path, "r", chunk), "a\nb\n\nc\rd\r") << chunk;
        EXPECT_EQ(readAll(path, "rb", chunk), bytes) << chunk;
    }
    std::string text;
    ASSERT_TRUE(platform::readWholeFile(path, text, true));
    EXPECT_EQ(text, "a\nb\n\nc\rd\r");
}

TEST(FileTest, WritingStoresLineFeedsAsTheyAre)
{
    TempFolder dir;
    {
        platform::File file(dir / "w.txt", "w");
        ASSERT_TRUE(file);
        EXPECT_TRUE(file.write("x\ny\n"));
        EXPECT_TRUE(file.printf("%d=%s\n", 7, "z"));
        EXPECT_TRUE(file.close());
    }
    EXPECT_EQ(dir.read("w.txt"), "x\ny\n7=z\n");
}

TEST(FileTest, MissingFileDoesNotOpen)
{
    TempFolder dir;
    platform::File file(dir / "none.dat", "r");
    EXPECT_FALSE(file);
    EXPECT_EQ(file.size(), -1);
    std::string out;
    EXPECT_FALSE(platform::readWholeFile(dir / "none.dat", out));
}

class ReplaceFileTest : public ::testing::Test {
protected:
    // Counts folders and names with a leading dot too, so a temporary file left behind raises the
    // number.
    size_t filesInFolder() const
    {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir.path()),
                                                 std::filesystem::directory_iterator()));
    }
    TempFolder dir;
};

TEST_F(ReplaceFileTest, CreatesAndReplacesWholeFiles)
{
    const std::string path = dir / "Profiles.dat";
    // The length 9 is needed: built from the literal alone, the string would end at the zero byte
    // after three characters.
    ASSERT_TRUE(platform::replaceFile(path, std::string("new\0bytes", 9)));
    EXPECT_EQ(dir.read("Profiles.dat"), std::string("new\0bytes", 9));
    ASSERT_TRUE(platform::replaceFile(path, "short"));
    EXPECT_EQ(dir.read("Profiles.dat"), "short");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(ReplaceFileTest, FailedWriteKeepsTheOldFile)
{
    const std::string path = dir.write("save.dat", "old contents");

    platform::ReplaceResult replaced = platform::ReplaceResult::Replaced;
    {
        // Lasts for this block only, so the checks below run without the limit. The 4096 bytes
        // can't fit into 16, which makes the write fail after the temporary file exists.
        const FileSizeLimit limit(16);
        ASSERT_TRUE(limit.active());
        replaced = platform::tryReplaceFile(path, std::string(4096, 'n'));
    }

    EXPECT_EQ(replaced, platform::ReplaceResult::NotWritten);
    EXPECT_EQ(dir.read("save.dat"), "old contents");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(ReplaceFileTest, MissingFolderFails)
{
    EXPECT_FALSE(platform::replaceFile(dir / "no/such/file.dat", "x"));
    EXPECT_FALSE(platform::replaceFile("", "x"));
    // NotCreated tells that no temporary file could be made; NotWritten, in the tests around this
    // one, that it was made but the write or the rename failed.
    EXPECT_EQ(platform::tryReplaceFile(dir / "no/such/file.dat", "x"), platform::ReplaceResult::NotCreated);
    EXPECT_EQ(platform::tryReplaceFile("", "x"), platform::ReplaceResult::NotCreated);
    EXPECT_EQ(filesInFolder(), 0u);
}

// The old file is a folder: the temporary file is made and written, the rename fails.
TEST_F(ReplaceFileTest, ARenameThatFailsIsAFailedWrite)
{
    std::filesystem::create_directory(dir / "save.dat");
    EXPECT_EQ(platform::tryReplaceFile(dir / "save.dat", "x"), platform::ReplaceResult::NotWritten);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "save.dat"));
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(ReplaceFileTest, ResolvesToTheExistingSpelling)
{
    dir.write("Config.dat", "old");
    // On a case-sensitive file system a plain write would add a second file; the count of 1 shows
    // that the existing one was replaced.
    ASSERT_TRUE(platform::replaceFile(dir / "config.DAT", "new"));
    EXPECT_EQ(dir.read("Config.dat"), "new");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(ReplaceFileTest, OnlyTemporaryFilesAreSweptWhateverTheyWereToReplace)
{
    namespace fs = std::filesystem;
    // The swept form is a dot, a name, .tmp- and six letters or digits. The kept names miss it
    // narrowly, for example with five or seven characters at the end, a hyphen among them, or no
    // name before .tmp-.
    const std::vector<std::string> removed = {".Config.dat.tmp-Ab12Cd", ".Stranger_save.dat.tmp-zzzzzz",
                                              ".x.tmp-000000"};
    // A player's own copies and names close to the temporary ones.
    const std::vector<std::string> kept = {"Profiles.dat.backup",   "Anna_save.dat.before", "Config.dat.orig01",
                                           "Config.dat.Ab12Cd",     "Config.dat.tmp-Ab12Cd", ".tmp-Ab12Cd",
                                           ".Config.dat.tmp-Ab12C", ".Config.dat.tmp-Ab12Cde", ".Config.dat.tmp-Ab-2Cd",
                                           ".Config.dat.tmp_Ab12Cd", ".Config.dat"};
    dir.write("Config.dat", "settings");
    for (const std::string& name : removed)
        dir.write(name, "half");
    for (const std::string& name : kept)
        dir.write(name, "whole");
    // Both names fit the swept form, as folder and linkto have six letters, but a folder and a
    // link are not plain files and must stay.
    fs::create_directory(dir / ".Save.dat.tmp-folder");
    fs::create_symlink(dir / "Config.dat", dir / ".Save.dat.tmp-linkto");

    platform::removeReplaceLeftovers(dir.path() + "/");
    for (const std::string& name : removed)
        EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const std::string& name : kept)
        EXPECT_EQ(dir.read(name), "whole") << name;
    EXPECT_TRUE(fs::is_directory(dir / ".Save.dat.tmp-folder"));
    EXPECT_TRUE(fs::is_symlink(dir / ".Save.dat.tmp-linkto"));
    EXPECT_EQ(dir.read("Config.dat"), "settings");

    platform::removeReplaceLeftovers(dir / "missing/");
}

// A temporary name may not pass the 255 bytes of a folder entry.
TEST_F(ReplaceFileTest, ReplacesFilesOfTheLongestName)
{
    // In the swept form the temporary name would take 1 + 255 + 5 + 6 = 267 bytes, so it has to be
    // shortened for this to succeed.
    const std::string name(255, 'n');
    ASSERT_TRUE(platform::replaceFile(dir / name, "first"));
    ASSERT_TRUE(platform::replaceFile(dir / name, "second"));
    EXPECT_EQ(dir.read(name), "second");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST(FileServicesTest, FolderCopyAndDelete)
{
    TempFolder dir;
    const std::string folder = dir / "Tarrow/Glenrow";
    EXPECT_TRUE(platform::createFolder(folder));
    EXPECT_TRUE(platform::createFolder(folder));

    const std::string from = dir.write("Default.dat", "default");
    dir.write("Tarrow/Glenrow/Anna.dat", "older save");
    EXPECT_TRUE(platform::copyFile(from, folder + "/Anna.dat"));
    EXPECT_EQ(dir.read("Tarrow/Glenrow/Anna.dat"), "default");
    // A copy without a source must fail before it touches the existing target.
    EXPECT_FALSE(platform::copyFile(dir / "none.dat", folder + "/Anna.dat"));
    EXPECT_EQ(dir.read("Tarrow/Glenrow/Anna.dat"), "default");

    EXPECT_TRUE(platform::fileExists(folder + "/anna.dat"));
    EXPECT_TRUE(platform::deleteFile(folder + "/Anna.dat"));
    EXPECT_FALSE(platform::fileExists(folder + "/Anna.dat"));
    // Deleting a file that is already gone still counts as success.
    EXPECT_TRUE(platform::deleteFile(folder + "/Anna.dat"));
}

}  // namespace
