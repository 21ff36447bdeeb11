/*
 * Checks how a profile list keeps its file, its index of the current profile and the save files on
 * disk in step. A list takes its folder from the environment when it is constructed, reads the
 * file on load, and is then changed through add, select, delete and reset. The tests write list
 * files by hand or through the list, then compare the sections in memory with the files on disk.
 * Much of this is about which save file a profile may use: an entry that points outside the
 * folder, or at another file in it, gives an empty path, and then nothing is copied or deleted.
 */
#include "game/interface/ProfilesList.h"
#include "platform/Files.h"

#include "PrivateWorkFolder.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using game::ProfilesList;
namespace fs = std::filesystem;

namespace {

// Registered during static initialization, so the environment is in place before a test constructs
// a list that writes to debug.txt.
[[maybe_unused]] const auto* const kPrivateLogFolder = ::testing::AddGlobalTestEnvironment(new PrivateWorkFolder);

class ProfilesListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before a test constructs its first ProfilesList, which works out its folder
        // from this variable. The last argument makes setenv replace the value the previous test
        // left.
        setenv("XDG_DATA_HOME", xdg.path().c_str(), 1);
        defaultSave = xdg.write("Default.dat", "fresh game");
    }

    // Ends in a slash, like the list's own folder field, so file names can be appended directly.
    std::string profilesFolder() const { return xdg / "Tarrow/Glenrow/"; }
    void writeProfiles(const std::string& text) const { xdg.write("Tarrow/Glenrow/Profiles.dat", text); }
    std::string readSave(const std::string& name) const { return xdg.read("Tarrow/Glenrow/" + name); }

    // Keeps the order of the list, because a position here is the index that selecting and
    // deleting take.
    static std::vector<std::string> names(const ProfilesList& list)
    {
        std::vector<std::string> out;
        for (const auto& s : list.profiles.sections)
            out.push_back(s.name);
        return out;
    }

    // The debug log the list writes to, in the working directory.
    static std::string debugLog()
    {
        std::ifstream in("debug.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempFolder xdg;
    std::string defaultSave;
};

} // namespace

TEST_F(ProfilesListTest, FirstStartCreatesTheFolderAndAnEmptyList)
{
    // The constructor alone creates the folders; load then creates the empty list file. -1 stands
    // for "no profile" in both indexes, and currentProfile turns it into a null pointer.
    ProfilesList first;
    EXPECT_EQ(first.folder, profilesFolder());
    EXPECT_EQ(first.profilesFilePath, profilesFolder() + "Profiles.dat");
    EXPECT_TRUE(fs::is_directory(profilesFolder()));
    ASSERT_TRUE(first.load());
    EXPECT_TRUE(fs::exists(first.profilesFilePath));
    EXPECT_TRUE(first.profiles.sections.empty());
    EXPECT_EQ(first.lastUsed, -1);
    EXPECT_EQ(first.current, -1);
    EXPECT_EQ(first.currentProfile(), nullptr);

    // The second list finds the folder and the file already there, which must work just as well.
    ProfilesList second;
    EXPECT_TRUE(second.load());
    EXPECT_EQ(debugLog().find("Creating directory"), std::string::npos);
}

TEST_F(ProfilesListTest, AFolderThatCannotBeMadeShowsAsAFailedLoad)
{
    // A plain file in the place of the data folder makes creating a directory beneath it fail. The
    // constructor has no result to report that with, so the failure shows in the log and in what
    // load returns.
    const std::string blocker = xdg.write("not-a-folder", "");
    setenv("XDG_DATA_HOME", blocker.c_str(), 1);
    ProfilesList list;
    EXPECT_FALSE(list.load());
    EXPECT_NE(debugLog().find("<ProfilesList> Creating directory " + blocker + "/Tarrow FAILED"), std::string::npos);
}

TEST_F(ProfilesListTest, LastUsedIsTheFirstFullSectionMarkedYes)
{
    // A is full but marked no. B is marked yes but has one entry instead of two, so it is passed
    // over. C, at index 2, is the first that fits, and D comes too late.
    writeProfiles("[A]\nSave file=A_save.dat\nLast used=no\n\n"
                  "[B]\nLast used=yes\n\n"
                  "[C]\nSave file=C_save.dat\nLast used=yes\n\n"
                  "[D]\nSave file=D_save.dat\nLast used=yes\n");
    ProfilesList list;
    ASSERT_TRUE(list.load());
    EXPECT_EQ(list.lastUsed, 2);
    // Loading tells which profile was used last but does not select it.
    EXPECT_EQ(list.current, -1);
}

TEST_F(ProfilesListTest, AddCopiesTheDefaultSaveAndWritesTheList)
{
    ProfilesList list;
    ASSERT_TRUE(list.load());
    ASSERT_TRUE(list.addProfile("Anna", defaultSave));
    EXPECT_EQ(readSave("Anna_save.dat"), "fresh game");
    EXPECT_EQ(list.current, -1);
    ASSERT_EQ(list.profiles.sections.size(), 1u);
    // The order of the two entries matters as well as their content: the save file is read from
    // the first entry whatever its key, and "Last used" is the second.
    const auto& entries = list.profiles.sections[0].entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "Save file");
    EXPECT_EQ(entries[0].value, "Anna_save.dat");
    EXPECT_EQ(entries[1].key, "Last used");
    EXPECT_EQ(entries[1].value, "no");

    // A second list reads the file again, which shows that adding wrote it to disk and did not
    // just change memory.
    ProfilesList reread;
    ASSERT_TRUE(reread.load());
    EXPECT_EQ(names(reread), std::vector<std::string>{"Anna"});

    // If the default save cannot be copied, no section is added, so the list does not name a save
    // file that does not exist.
    EXPECT_FALSE(list.addProfile("Bob", xdg / "missing.dat"));
    EXPECT_EQ(names(list), std::vector<std::string>{"Anna"});
}

TEST_F(ProfilesListTest, AddRefusesNamesThatWouldShareOrEscapeASaveFile)
{
    // Bob's save file is deliberately named after somebody else: adding "Carl" would lead to
    // Carl_save.dat, which is carl_save.dat apart from case. So a new name is compared with the
    // save files in use as well as with the profile names.
    writeProfiles("[Anna]\nSave file=Anna_save.dat\nLast used=yes\n\n"
                  "[Bob]\nSave file=carl_save.dat\nLast used=no\n");
    xdg.write("Tarrow/Glenrow/Anna_save.dat", "Anna's farm");
    ProfilesList list;
    ASSERT_TRUE(list.load());

    // Brackets and '=' would turn into other sections or entries of Profiles.dat.
    for (const char* name : {"", "Anna", "anna", "ANNA", "Carl", "a/b", "..", "x:y", "a[b", "a]b", "x=y", "[Bob]"}) {
        EXPECT_FALSE(list.addProfile(name, defaultSave)) << name;
    }
    EXPECT_EQ(readSave("Anna_save.dat"), "Anna's farm");
    EXPECT_EQ(names(list), (std::vector<std::string>{"Anna", "Bob"}));

    // Sharing the beginning of a name is no conflict; the whole name has to match.
    EXPECT_TRUE(list.addProfile("Annabel", defaultSave));
}

TEST_F(ProfilesListTest, DeleteKeepsTheSameProfileCurrent)
{
    ProfilesList list;
    ASSERT_TRUE(list.load());
    for (const char* name : {"A", "B", "C"})
        ASSERT_TRUE(list.addProfile(name, defaultSave));
    // C is selected at index 2. Deleting A moves it to index 1, so the list has to lower its
    // current index too, or it would point past the end.
    list.selectProfileAt(2);

    list.deleteProfile(0);
    EXPECT_FALSE(fs::exists(profilesFolder() + "A_save.dat"));
    EXPECT_EQ(names(list), (std::vector<std::string>{"B", "C"}));
    ASSERT_NE(list.currentProfile(), nullptr);
    EXPECT_EQ(list.currentProfile()->name, "C");

    // Indexes past either end are ignored: the list has two sections here, so 5 and -1 delete
    // nothing.
    list.deleteProfile(5);
    list.deleteProfile(-1);
    EXPECT_EQ(list.profiles.sections.size(), 2u);

    // This time the current profile itself goes, and the index becomes -1 instead of passing to
    // the neighbour B.
    list.deleteProfile(1);
    EXPECT_FALSE(fs::exists(profilesFolder() + "C_save.dat"));
    EXPECT_EQ(list.current, -1);
    EXPECT_TRUE(fs::exists(profilesFolder() + "B_save.dat"));
}

TEST_F(ProfilesListTest, SelectMarksOnlyTheChosenProfile)
{
    ProfilesList list;
    ASSERT_TRUE(list.load());
    for (const char* name : {"A", "B", "C"})
        ASSERT_TRUE(list.addProfile(name, defaultSave));

    list.selectProfileAt(1);
    EXPECT_EQ(list.current, 1);
    EXPECT_EQ(list.lastUsed, 1);
    // Selecting also sets the other sections back to "no", so that the next load finds a single
    // last used profile.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(list.profiles.sections[i].entries[1].value, i == 1 ? "yes" : "no");
    EXPECT_EQ(list.currentSavePath(), profilesFolder() + "B_save.dat");

    list.selectProfileAt(3);
    list.selectProfileAt(-1);
    EXPECT_EQ(list.current, 1);

    // Selection by section looks for the name. An unknown one clears the current profile but
    // leaves lastUsed at 1, and without a current profile the save path is empty.
    list.selectProfile(kelc::file::Section{"Zed", {}});
    EXPECT_EQ(list.current, -1);
    EXPECT_EQ(list.lastUsed, 1);
    EXPECT_EQ(list.currentSavePath(), "");
}

TEST_F(ProfilesListTest, ResetSaveCopiesOnlyOverTheCurrentProfile)
{
    ProfilesList list;
    ASSERT_TRUE(list.load());
    ASSERT_TRUE(list.addProfile("Anna", defaultSave));
    xdg.write("Tarrow/Glenrow/Anna_save.dat", "level 3");

    // No profile is current yet, so there is no save to reset and Anna's file keeps its content.
    list.resetSave(defaultSave);
    EXPECT_EQ(readSave("Anna_save.dat"), "level 3");

    list.selectProfileAt(0);
    list.resetSave("");
    EXPECT_EQ(readSave("Anna_save.dat"), "level 3");
    list.resetSave(defaultSave);
    EXPECT_EQ(readSave("Anna_save.dat"), "fresh game");
}

TEST_F(ProfilesListTest, SaveFileIsTheFirstEntryWhateverItsKey)
{
    // The key reads "File" and not "Save file", and the entry is used all the same because its
    // position decides.
    writeProfiles("[Ann]\nFile=ann.dat\nLast used=no\n");
    ProfilesList list;
    ASSERT_TRUE(list.load());
    list.selectProfileAt(0);
    EXPECT_EQ(list.currentSavePath(), profilesFolder() + "ann.dat");
}

TEST_F(ProfilesListTest, UnsafeSaveFileNamesAreNeverUsed)
{
    const std::string victim = xdg.write("Tarrow/victim.dat", "someone's document");
    // Different ways out of the folder: a parent step with either kind of slash, an absolute path,
    // a detour through a subfolder, a drive prefix and the bare parent.
    for (const std::string& value : {std::string("../victim.dat"), std::string("..\\victim.dat"), victim,
                                     std::string("sub/../../victim.dat"), std::string("C:victim.dat"),
                                     std::string("..")}) {
        writeProfiles("[Eve]\nSave file=" + value + "\nLast used=yes\n");
        ProfilesList list;
        ASSERT_TRUE(list.load());
        list.selectProfileAt(0);
        // Such a profile can still be selected. It is only its save path that comes back empty.
        ASSERT_EQ(list.current, 0);
        EXPECT_EQ(list.currentSavePath(), "") << value;
        // Both calls would write to or delete the file if they used the entry. The section must
        // still go, so that a player can get rid of such a profile.
        list.resetSave(defaultSave);
        list.deleteProfile(0);
        EXPECT_TRUE(list.profiles.sections.empty());
        EXPECT_EQ(xdg.read("Tarrow/victim.dat"), "someone's document") << value;
    }
}

TEST_F(ProfilesListTest, ShortOrCorruptSectionsAreReadSafely)
{
    writeProfiles("\x01\x02junk==\n[Half]\nSave file=Half_save.dat\n\n[Empty]\n\n[Bare]\nx\n");
    ProfilesList list;
    ASSERT_TRUE(list.load());
    EXPECT_EQ(list.lastUsed, -1);
    ASSERT_FALSE(list.profiles.sections.empty());
    // Counted from the end, so the test does not depend on whether the junk before the first
    // header counts as a section. Half is the last one although two headers follow it in the text,
    // because neither of them brings a usable entry.
    const int half = static_cast<int>(list.profiles.sections.size()) - 1;
    ASSERT_EQ(list.profiles.sections.back().name, "Half");

    list.selectProfileAt(half);
    EXPECT_EQ(list.current, half);
    // Half has no "Last used" entry. Selecting it must cope with that and must not add one.
    EXPECT_EQ(list.profiles.sections.back().entries.size(), 1u);
    EXPECT_EQ(list.currentSavePath(), profilesFolder() + "Half_save.dat");

    // The name is enough to find the section; the passed one has no entries and still selects
    // Half.
    list.selectProfile(kelc::file::Section{"Half", {}});
    EXPECT_EQ(list.current, half);
}

TEST_F(ProfilesListTest, SaveFilesNamingTheFoldersOtherFilesAreNeverUsed)
{
    const std::vector<std::string> others = {"Config.dat", "HiScores.dat", "Bob_save.dat"};
    for (const char* value : {"Config.dat", "config.DAT", "Profiles.dat", "PROFILES.dat", "HiScores.dat",
                                     "hiscores.dat", "Bob_save.dat", "bob_SAVE.DAT"}) {
        // Written again for each value, so that damage from one pass cannot hide in the next.
        for (const std::string& file : others)
            xdg.write("Tarrow/Glenrow/" + file, "kept " + file);
        const std::string text = "[Bob]\nSave file=Bob_save.dat\nLast used=no\n\n[Eve]\nSave file=" +
                                 std::string(value) + "\nLast used=yes\n";
        writeProfiles(text);
        ProfilesList list;
        ASSERT_TRUE(list.load());
        list.selectProfileAt(1);
        ASSERT_EQ(list.current, 1);
        EXPECT_EQ(list.currentSavePath(), "") << value;
        EXPECT_NE(debugLog().find("<ProfilesList: currentSavePath()> Save file of profile Eve is another file of the "
                                  "folder"),
                  std::string::npos);
        list.resetSave(defaultSave);
        // The text still ends in the newline it was written with, which the list's own writing
        // leaves out, as the check after the delete shows. So up to here nothing has rewritten the
        // file.
        EXPECT_EQ(xdg.read("Tarrow/Glenrow/Profiles.dat"), text) << value;

        list.deleteProfile(1);
        // Deleting Eve removes her section but no file, since the name in her entry belongs to
        // something else in the folder.
        for (const std::string& file : others)
            EXPECT_EQ(readSave(file), "kept " + file) << value;
        EXPECT_EQ(xdg.read("Tarrow/Glenrow/Profiles.dat"), "[Bob]\nSave file=Bob_save.dat\nLast used=no") << value;
        // The first profile to list a save file keeps it.
        list.selectProfileAt(0);
        EXPECT_EQ(list.currentSavePath(), profilesFolder() + "Bob_save.dat") << value;
    }
}

TEST_F(ProfilesListTest, DeleteWritesTheListBeforeItDeletesTheSave)
{
    ProfilesList list;
    ASSERT_TRUE(list.load());
    for (const char* name : {"Anna", "Bob"})
        ASSERT_TRUE(list.addProfile(name, defaultSave));

    // The list is written without Anna before her save goes. In the other order, a failure in
    // between would leave a list naming a save that is gone.
    list.deleteProfile(0);
    EXPECT_EQ(xdg.read("Tarrow/Glenrow/Profiles.dat"), "[Bob]\nSave file=Bob_save.dat\nLast used=no");
    EXPECT_FALSE(fs::exists(profilesFolder() + "Anna_save.dat"));

    // A list that cannot be written still names Bob on disk, so his save must stay.
    list.profiles.fileName = profilesFolder() + "missing/Profiles.dat";
    list.deleteProfile(0);
    // The failed write does not bring the section back: Bob is gone from memory, yet his save and
    // his entry on disk remain, and the next start would find him complete.
    EXPECT_TRUE(list.profiles.sections.empty());
    EXPECT_EQ(readSave("Bob_save.dat"), "fresh game");
    EXPECT_EQ(xdg.read("Tarrow/Glenrow/Profiles.dat"), "[Bob]\nSave file=Bob_save.dat\nLast used=no");
    EXPECT_NE(debugLog().find("<ProfilesList: save()> FAILED"), std::string::npos);
}

// A hand-edited list: both names resolve to the one file on disk.
TEST_F(ProfilesListTest, ASaveSharedByTwoProfilesStaysUntilTheLastOfThemIsDeleted)
{
    writeProfiles("[Anna]\nSave file=Anna_save.dat\nLast used=no\n\n[anna]\nSave file=anna_save.dat\nLast used=yes\n");
    xdg.write("Tarrow/Glenrow/Anna_save.dat", "level 4");
    ProfilesList list;
    ASSERT_TRUE(list.load());

    // The other section still leads to the same file, although it spells the name differently, so
    // the file must outlive this delete.
    list.deleteProfile(0);
    EXPECT_EQ(names(list), std::vector<std::string>{"anna"});
    EXPECT_EQ(readSave("Anna_save.dat"), "level 4");
    list.selectProfileAt(0);
    std::string bytes;
    // The path says anna_save.dat while the file on disk is Anna_save.dat. Reading through the
    // platform function finds it regardless of case, which a plain open on a case-sensitive file
    // system would not.
    EXPECT_TRUE(platform::readWholeFile(list.currentSavePath(), bytes));
    EXPECT_EQ(bytes, "level 4");

    list.deleteProfile(0);
    EXPECT_FALSE(fs::exists(profilesFolder() + "Anna_save.dat"));
}

TEST_F(ProfilesListTest, LoadRemovesWhatASaveOrCopyCutShortLeftAndNoCopyOfAPlayers)
{
    writeProfiles("[Anna]\nSave file=Anna_save.dat\nLast used=yes\n");
    // Carl's save was being copied for a new profile, so the list does not name it yet.
    const std::vector<std::string> leftovers = {".Profiles.dat.tmp-a1B2c3", ".Config.dat.tmp-XXXXXX",
                                                ".HiScores.dat.tmp-000000", ".Anna_save.dat.tmp-zzZZ99",
                                                ".Carl_save.dat.tmp-Q7w8E9"};
    // These resemble the leftovers in part, with an extra suffix or even six characters at the
    // end, but lack the leading dot and ".tmp-". They must stay.
    const std::vector<std::string> players = {"Profiles.dat.backup", "Anna_save.dat.before", "Config.dat.orig01",
                                              "Anna_save.dat.a1B2c3", "notes.txt", "Anna_save.dat"};
    for (const std::string& name : leftovers)
        xdg.write("Tarrow/Glenrow/" + name, "half a save");
    for (const std::string& name : players)
        xdg.write("Tarrow/Glenrow/" + name, "someone's");

    ProfilesList list;
    ASSERT_TRUE(list.load());
    for (const std::string& name : leftovers)
        EXPECT_FALSE(fs::exists(profilesFolder() + name)) << name;
    for (const std::string& name : players)
        EXPECT_EQ(readSave(name), "someone's") << name;
}
