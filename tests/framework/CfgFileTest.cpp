/*
 * Exercises the section and entry file format from raw text up to files on disk, comparing results
 * as compact strings. Parsing and lookup run in memory, while the disk tests go through load and
 * save in a temporary folder that each test gets afresh. Refused loads are checked from several
 * sides: the return value, the sections already in the object, the bytes left on disk and, for the
 * size limits, the line in debug.txt. Keyed files rest on one XOR routine that both scrambles and
 * restores.
 */
#include "framework/TCfgFile.h"

#include "framework/ScrambleKey.h"
#include "FileSizeLimit.h"
#include "PrivateWorkFolder.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The call runs during static initialisation, so the environment is registered before the tests
// start. Googletest takes ownership of the object, so it must not be deleted here.
[[maybe_unused]] const auto* const kPrivateLogFolder = ::testing::AddGlobalTestEnvironment(new PrivateWorkFolder);

using kelc::file::Entry;
using kelc::file::Section;
using kelc::file::TCfgFile;

// Sections written as "[name]key=value|key=value" for compact expectations.
std::string describe(const TCfgFile& file)
{
    // Nothing is escaped, so key "a" with value "b=c" prints as a=b=c. Expected strings have to be
    // read with that in mind.
    std::string out;
    for (const Section& section : file.sections) {
        out += "[" + section.name + "]";
        for (size_t i = 0; i < section.entries.size(); ++i)
            out += (i ? "|" : "") + section.entries[i].key + "=" + section.entries[i].value;
    }
    return out;
}

std::string parsed(const std::string& text)
{
    // The result of parse is not looked at; a refused text would show up as missing sections in
    // the comparison.
    TCfgFile file;
    TCfgFile::parse(text + "\n", file);
    return describe(file);
}

TEST(CfgFileParseTest, FollowsTheFormatRules)
{
    // A section appears only once it has an entry, so [a] without one vanishes. A header without
    // its closing bracket drops the lines up to the next good header. Every '=' starts an entry
    // whose value runs to the end of the line: a=b=c gives a with "b=c" and then b with "c". Text
    // straight after a header keeps the bracket in its key, "]x", and a header in mid-line both
    // stays in the value and opens a section.
    const struct {
        const char* text;
        const char* sections;
    } cases[] = {
        {"", ""},
        {"no section here\nk=v", ""},
        {"[a]\nx=1\ny=2\n\n[b]\nz=3", "[a]x=1|y=2[b]z=3"},
        {"[a]\nx=1\n[b", "[a]x=1"},
        {"[a]\nx=1\n[b\nk=v\n[c]\nm=n", "[a]x=1[c]m=n"},
        {"[a]\n\nno equals\n[b]\nk=v", "[b]k=v"},
        {"junk=1\n[s]\nk=v", "[s]k=v"},
        {"[s]\nk = v ", "[s]k = v "},
        {"[s]\na=b=c", "[s]a=b=c|b=c"},
        {"[s]x=1\ny=2", "[s]]x=1|y=2"},
        {"[s]\nk=v[t]\nm=n", "[s]k=v[t][t]m=n"},
        {"[a b]\nk=", "[a b]k="},
        {"[s]\n=v", "[s]=v"},
        {"[s]\nk=v\n[s]\nk=w", "[s]k=v[s]k=w"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parsed(c.text), c.sections) << c.text;
}

TEST(CfgFileParseTest, StopsAtTheFirstZeroByte)
{
    TCfgFile file;
    using namespace std::string_literals;
    // The s suffix builds the string with its full length. From a plain literal the constructor
    // would stop at the zero itself, and the test would pass whatever parse did.
    TCfgFile::parse("[s]\nk=v\n\0[t]\nm=n\n"s, file);
    EXPECT_EQ(describe(file), "[s]k=v");
}

TEST(CfgFileLookupTest, DuplicatesAndRemoval)
{
    TCfgFile file;
    // Positions are v at 0, w at 1 and the second v at 2, so index 3 is the first one past the
    // end.
    TCfgFile::parse("[v]\na=1\n[w]\nb=0\n[v]\na=9\nb=2\n", file);

    ASSERT_NE(file.findSection("v"), nullptr);
    EXPECT_EQ(file.findSection("v"), file.getSection(0));
    EXPECT_EQ(file.findSection("V"), nullptr);
    EXPECT_EQ(file.findEntry("v", "a")->value, "1");
    // The first [v] holds only a, so the search for b goes on into the second [v]. For a, present
    // in both, the earlier value 1 wins over 9.
    EXPECT_EQ(file.findEntry("v", "b")->value, "2");
    EXPECT_EQ(file.findEntry("v", "c"), nullptr);
    EXPECT_EQ(file.getSection(3), nullptr);

    // One call takes out one section, the first of that name; the second [v] stays. An unknown
    // name changes nothing.
    file.removeSection("v");
    EXPECT_EQ(describe(file), "[w]b=0[v]a=9|b=2");
    file.removeSection("none");
    EXPECT_EQ(file.sections.size(), 2u);
}

TEST(CfgFileScrambleTest, CycleIsTheKeyAndItsTerminatingZero)
{
    const std::string& key = kelc::file::scrambleKey();
    ASSERT_EQ(key.size(), 12u);
    const std::string plain(40, 'q');
    std::string scrambled(plain.size(), '\0');
    TCfgFile::xorWithKey(scrambled.data(), static_cast<int>(plain.size()), key, plain.data());
    // Twelve key bytes and the zero after them make a cycle of 13. XOR with zero changes nothing,
    // so bytes 12, 25 and 38 stay 'q' and the others must differ. Forty bytes cover three whole
    // cycles.
    for (size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(scrambled[i] == plain[i], i % 13 == 12) << i;

    std::string back(plain.size(), '\0');
    // Applying the same key again from offset 0 undoes the first pass, so there is no separate
    // routine for unscrambling.
    TCfgFile::xorWithKey(back.data(), static_cast<int>(back.size()), key, scrambled.data());
    EXPECT_EQ(back, plain);
}

std::string debugLog()
{
    // The name is relative, so the log is looked for in the current working directory. A file that
    // cannot be opened gives an empty string.
    std::ifstream in("debug.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What loadFile gives for a process that may write path but not read it. Root reads every
// file, so the load runs in a child process, which a root test drops to an unprivileged user
// who owns the file.
bool loadsWithoutReadPermission(const std::string& path, bool createIfMissing)
{
    constexpr uid_t kNobody = 65534;
    const bool root = geteuid() == 0;
    // The parent folder needs search permission for others, or the unprivileged child would fail
    // on the path and not on the file's own mode.
    if (root && (chown(path.c_str(), kNobody, kNobody) != 0 ||
                 chmod(std::filesystem::path(path).parent_path().c_str(), 0755) != 0))
        return false;
    // Mode 0200 leaves the owner write access alone, so creating or truncating the file would be
    // possible while reading is not.
    if (chmod(path.c_str(), 0200) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        // The group has to change first: after setuid the process no longer has the right to call
        // setgid.
        if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(2);
        TCfgFile file;
        // The exit status carries the answer: 1 for loaded, 0 for refused, 2 for privileges not
        // dropped. _exit skips exit handlers and buffered output inherited from the parent, which
        // would otherwise run or print twice.
        _exit(TCfgFile::loadFile(path, file, createIfMissing, "") ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Read access comes back here because the caller compares the file's contents next.
    chmod(path.c_str(), 0644);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not drop privileges";
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

class CfgFileDiskTest : public ::testing::Test {
protected:
    TempFolder dir;
};

TEST_F(CfgFileDiskTest, PlainFilesReadInTextMode)
{
    // The carriage returns must not end up in the values, so x is "1" and not "1\r". The last line
    // has no line feed and still counts.
    const std::string path = dir.write("Crlf.dat", "[a]\r\nx=1\r\ny=2\r\n\r\n[b]\r\nz=3");
    TCfgFile file;
    ASSERT_TRUE(TCfgFile::loadFile(path, file, false, ""));
    EXPECT_EQ(describe(file), "[a]x=1|y=2[b]z=3");
    EXPECT_EQ(file.fileName, path);
}

TEST_F(CfgFileDiskTest, MissingAndEmptyFiles)
{
    TCfgFile file;
    EXPECT_FALSE(TCfgFile::loadFile(dir / "none.dat", file, false, ""));

    ASSERT_TRUE(TCfgFile::loadFile(dir / "Config.dat", file, true, ""));
    EXPECT_EQ(file.fileName, dir / "Config.dat");
    EXPECT_TRUE(file.sections.empty());
    EXPECT_EQ(dir.read("Config.dat"), "");

    TCfgFile again;
    EXPECT_TRUE(TCfgFile::loadFile(dir / "Config.dat", again, false, ""));
    EXPECT_TRUE(again.sections.empty());
    // Creating covers the file itself, not its folder, so a missing parent still fails.
    EXPECT_FALSE(TCfgFile::loadFile(dir / "no/folder.dat", file, true, ""));
}

TEST_F(CfgFileDiskTest, AnExistingPathThatCannotBeReadFailsAndStaysAsItWas)
{
    const std::string kept = "[Video mode]\nResolution width=1024\n";
    // With create set, an unreadable file must not be mistaken for a missing one, since creating
    // it would wipe the contents.
    for (const bool create : {true, false}) {
        const std::string file = dir.write("Profiles.dat", kept);
        EXPECT_FALSE(loadsWithoutReadPermission(file, create)) << "create " << create;
        EXPECT_EQ(dir.read("Profiles.dat"), kept) << "create " << create;

        const std::string folder = dir / "HiScores.dat";
        // On the second round the folder already exists; create_directory then returns false
        // without throwing.
        std::filesystem::create_directory(folder);
        TCfgFile out;
        EXPECT_FALSE(TCfgFile::loadFile(folder, out, create, "")) << "create " << create;
        EXPECT_FALSE(TCfgFile::loadFile(folder, out, create, kelc::file::scrambleKey())) << "create " << create;
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_TRUE(out.sections.empty());
    }
}

// Entries hold their key, their value and their own record; a file whose entries would hold
// more than 64 times its size, or more than 64 MiB, is refused.
TEST_F(CfgFileDiskTest, TextsWhoseEntriesWouldOutgrowTheFileAreRefusedFast)
{
    const auto repeated = [](const std::string& line, size_t bytes) {
        std::string text;
        while (text.size() < bytes)
            text += line;
        return text;
    };
    // A line of n '=' gives n entries with values of n-1 down to 0 characters. For n = 200 that is
    // 19,900 characters from 201 bytes, about 99 times the size. Bare "=" lines stay below that
    // ratio but make 1,572,864 entries, whose records alone pass 64 MiB. The ordinary lines have
    // two '=' each and stay within both limits.
    const struct {
        const char* what;
        std::string text;
        bool loads;
    } cases[] = {
        {"one line of 300 000 '='", "[s]\nk=v\n" + std::string(300000, '=') + "\n", false},
        {"runs of 200 '=' on every line", "[s]\n" + repeated(std::string(200, '=') + "\n", 100000), false},
        {"a 3 MiB file of bare '=' lines, past 64 MiB in all", "[s]\n" + repeated("=\n", 3 << 20), false},
        {"a 2 MiB file of ordinary lines", "[s]\n" + repeated("Key 12=Value=34\n", 2 << 20), true},
    };
    for (const auto& c : cases) {
        const std::string path = dir.write("Config.dat", c.text);
        TCfgFile file;
        // A section put in beforehand shows that loading appends: two sections after success, the
        // old one alone after a refusal.
        file.sections = {{"before", {{"k", "v"}}}};
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(TCfgFile::loadFile(path, file, true, ""), c.loads) << c.what;
        const auto took = std::chrono::steady_clock::now() - start;
        if (!c.loads) {
            // The time bound makes sure the limit stops the work early; the 300,000 '=' line would
            // otherwise copy some 45 billion characters.
            EXPECT_LT(took, std::chrono::seconds(2)) << c.what;
        }
        EXPECT_EQ(file.sections.size(), c.loads ? 2u : 1u) << c.what << ": a refused file adds nothing";
        EXPECT_EQ(dir.read("Config.dat"), c.text) << c.what;
    }
    EXPECT_NE(debugLog().find("<TCfgFile: loadFile()> Entries of " + dir / "Config.dat" + " exceed the parse limit"),
              std::string::npos);

    TCfgFile parsed;
    EXPECT_FALSE(TCfgFile::parse("[s]\n" + std::string(5000, '=') + "\n", parsed));
    EXPECT_TRUE(parsed.sections.empty());
}

// Sparse files: nothing is read, so a size that memory cannot hold fails like any other load.
TEST_F(CfgFileDiskTest, FilesOver64MiBAreRefusedUnread)
{
    const std::string path = dir / "Profiles.dat";
    // One byte over the limit, then 64 GiB. The file is rewritten before each resize, so both
    // sizes start from the same short text.
    for (const std::uintmax_t size : {(std::uintmax_t{64} << 20) + 1, std::uintmax_t{64} << 30}) {
        dir.write("Profiles.dat", "[Anna]\nSave file=Anna_save.dat\n");
        std::filesystem::resize_file(path, size);
        for (const bool create : {true, false}) {
            for (const std::string& key : {std::string(), kelc::file::scrambleKey()}) {
                TCfgFile file;
                EXPECT_FALSE(TCfgFile::loadFile(path, file, create, key)) << size;
                EXPECT_TRUE(file.sections.empty());
            }
        }
        // An unchanged size proves that none of the loads, with create set or not, truncated or
        // replaced the file.
        EXPECT_EQ(std::filesystem::file_size(path), size);
    }
    EXPECT_NE(debugLog().find("<TCfgFile: loadFile()> " + path + " exceeds the size limit"), std::string::npos);
}

TEST_F(CfgFileDiskTest, SaveWritesTheTextFormat)
{
    TCfgFile file;
    file.sections = {{"a", {{"x", "1"}, {"y", "2"}}}, {"b", {{"z", "3"}}}};
    ASSERT_TRUE(file.saveFile(dir / "out.dat", ""));
    // A blank line separates sections, and the last entry has no line feed after it.
    EXPECT_EQ(dir.read("out.dat"), "[a]\nx=1\ny=2\n\n[b]\nz=3");

    // The second text is shorter, so leftovers of the first save would show at the end of the
    // file.
    file.sections.pop_back();
    ASSERT_TRUE(file.saveFile("", ""));
    EXPECT_EQ(dir.read("out.dat"), "[a]\nx=1\ny=2");
}

TEST_F(CfgFileDiskTest, KeyedRoundTrip)
{
    const std::string& key = kelc::file::scrambleKey();
    TCfgFile file;
    file.sections = {{"Farm", {{"Cash", "1250"}, {"Level", "3"}}},
                     {"Camera", {{"x", "-1.5"}}},
                     {"Game", {{"a", "yes"}, {"b", ""}}}};
    ASSERT_TRUE(file.saveFile(dir / "Anna.dat", key));

    const std::string stored = dir.read("Anna.dat");
    EXPECT_EQ(stored.find("Farm"), std::string::npos);
    std::string plain(stored.size(), '\0');
    TCfgFile::xorWithKey(plain.data(), static_cast<int>(plain.size()), key, stored.data());
    EXPECT_EQ(plain.substr(0, 6), "[Farm]");

    TCfgFile back;
    ASSERT_TRUE(TCfgFile::loadFile(dir / "Anna.dat", back, false, key));
    EXPECT_EQ(describe(back), describe(file));

    TCfgFile unkeyed;
    // Nothing in the file tells whether the key fits: reading without it still succeeds, and only
    // the sections come out different.
    EXPECT_TRUE(TCfgFile::loadFile(dir / "Anna.dat", unkeyed, false, ""));
    EXPECT_NE(describe(unkeyed), describe(file));
}

TEST_F(CfgFileDiskTest, FailedSaveKeepsTheOldFile)
{
    const std::string path = dir.write("Profiles.dat", "[P]\nAnna=1");
    TCfgFile file;
    // The new text takes 4105 bytes against a limit of 64, so the save breaks off partway.
    file.sections = {{"P", {{"Anna", std::string(4096, '1')}}}};

    bool saved_ok = true;
    {
        // The limit object lives only in this block, and saved_ok carries the result out so that
        // the assertions run after it is gone.
        const FileSizeLimit limit(64);
        ASSERT_TRUE(limit.active());
        saved_ok = file.saveFile(path, "");
    }

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(dir.read("Profiles.dat"), "[P]\nAnna=1");
}

}  // namespace
