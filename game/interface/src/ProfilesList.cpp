/*
 * Keeps the player profiles as sections of Profiles.dat, in which a section's first entry is the
 * save file name and its second a yes/no mark for the profile used last. load() fills the list and
 * remembers the marked position in lastUsed, and selecting a profile sets current, on which the
 * save path and reset calls depend. Adding and deleting write the list at once, while selecting
 * changes only memory until save() is called. Existing saves are reached through savePathOf(),
 * which gives an empty path for a name that could touch another file.
 */
#include "game/interface/ProfilesList.h"

#include "framework/TLog.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"

#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <vector>

namespace game {
namespace {

using kelc::file::Section;
using kelc::tv3du::TLog;

constexpr const char* kSaveSuffix = "_save.dat";
// Counted in bytes and with the suffix included, so a new profile's name can have at most 255 - 9
// = 246 bytes.
constexpr std::size_t kMaxFileName = 255;
// The folder's other files, which no profile's save may name.
constexpr std::array<const char*, 3> kOwnFiles = {"Config.dat", "Profiles.dat", "HiScores.dat"};

void logOsVersion()
{
    int major = 0;
    int minor = 0;
    utsname system{};
    // A release such as "6.1.0" gives 6 and 1. If uname fails, the zeros set above are logged
    // instead.
    if (uname(&system) == 0)
        std::sscanf(system.release, "%d.%d", &major, &minor);
    TLog::getInstance()->write("<ProfilesList: Construct()> OS version %d.%d", major, minor);
}

void createLevel(const std::string& path)
{
    if (!platform::createFolder(path))
        TLog::getInstance()->write("<ProfilesList> Creating directory %s FAILED", path.c_str());
}

bool equalsIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    // Only A to Z are folded, so the result doesn't depend on the locale, and bytes of non-ASCII
    // letters must match exactly.
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

bool listsSaveFile(const std::vector<Section>& sections, const std::string& saveFile)
{
    return std::any_of(sections.begin(), sections.end(), [&](const Section& s) {
        return !s.entries.empty() && equalsIgnoringAsciiCase(s.entries[0].value, saveFile);
    });
}

} // namespace

ProfilesList& ProfilesList::instance()
{
    // Built on the first call, so that call also creates the data folders and logs the system
    // version.
    static ProfilesList list;
    return list;
}

ProfilesList::ProfilesList()
{
    profiles.sections.reserve(8);
    logOsVersion();
    const std::string glenrow = platform::dataFolder();
    // Cuts the last nine characters, the length of "/Glenrow/", to get the parent:
    // "/home/u/Glenrow/" becomes "/home/u". The parent is created before the folder inside it.
    const std::string tarrow = glenrow.substr(0, glenrow.size() - std::string("/Glenrow/").size());
    createLevel(tarrow);
    createLevel(glenrow);
    folder = glenrow;
    profilesFilePath = folder + "Profiles.dat";
}

// Used both for names typed for a new profile and for names read back from Profiles.dat, which can
// be edited by hand. Any ".." is refused, even inside a name such as "a..b".
bool ProfilesList::isPlainFileName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxFileName || name.find("..") != std::string::npos)
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Without the cast, bytes of UTF-8 letters would be negative where char is signed and
        // would be refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        // Brackets and '=' would break the name's section in Profiles.dat.
        return u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == ':' || c == '[' || c == ']' || c == '=';
    });
}

bool ProfilesList::load()
{
    if (!kelc::file::TCfgFile::loadFile(profilesFilePath, profiles, true, ""))
        return false;
    const auto& sections = profiles.sections;
    // The first section marked "yes" wins, and with no mark lastUsed keeps its value. current
    // isn't touched, so a profile still has to be selected after loading.
    const auto marked = std::find_if(sections.begin(), sections.end(), [](const Section& s) {
        return s.entries.size() >= 2 && s.entries[1].value == "yes";
    });
    if (marked != sections.end())
        lastUsed = static_cast<int>(marked - sections.begin());
    platform::removeReplaceLeftovers(folder);
    return true;
}

bool ProfilesList::save()
{
    if (profiles.saveFile("", ""))
        return true;
    TLog::getInstance()->write("<ProfilesList: save()> FAILED");
    return false;
}

// Names that differ only in ASCII case clash, as "Anna" and "anna" do. The save file is checked as
// well, because a hand-edited section may list it under a different name.
bool ProfilesList::clashes(const std::string& name, const std::string& saveFile) const
{
    const auto& sections = profiles.sections;
    return std::any_of(sections.begin(), sections.end(),
                       [&](const Section& s) { return equalsIgnoringAsciiCase(s.name, name); }) ||
           listsSaveFile(sections, saveFile);
}

bool ProfilesList::addProfile(const std::string& name, const std::string& defaultSavePath)
{
    // An empty name has to be stopped here, since with the suffix it would become "_save.dat",
    // which passes as a plain file name.
    if (name.empty())
        return false;
    // The suffix also keeps a new save apart from the files in kOwnFiles, none of which ends in
    // it.
    const std::string saveFile = name + kSaveSuffix;
    if (!isPlainFileName(saveFile)) {
        TLog::getInstance()->write("<ProfilesList: addProfile()> Profile name %s is not usable as a file name",
                                   name.c_str());
        return false;
    }
    if (clashes(name, saveFile)) {
        TLog::getInstance()->write("<ProfilesList: addProfile()> Profile %s already exists", name.c_str());
        return false;
    }
    // The copy is made before the profile is listed, so a failed copy leaves the list unchanged.
    // With an empty default path no save file is created here.
    if (!defaultSavePath.empty() && !platform::copyFile(defaultSavePath, folder + saveFile)) {
        TLog::getInstance()->write("<ProfilesList: addProfile()> Copying default save FAILED");
        return false;
    }
    // The order of the two entries matters: the rest of the code finds them by position, not by
    // key.
    profiles.sections.push_back(Section{name, {{"Save file", saveFile}, {"Last used", "no"}}});
    if (!profiles.saveFile("", "")) {
        TLog::getInstance()->write("<ProfilesList: addProfile()> Save FAILED!");
        return false;
    }
    return true;
}

void ProfilesList::deleteProfile(int index)
{
    if (!isPosition(index))
        return;
    const auto position = profiles.sections.begin() + index;
    // Path and file name are taken before the erase, which invalidates position. savePathOf() also
    // needs the section still in the list, because it recognises it by address.
    const std::string path = savePathOf(*position, "deleteProfile()");
    const std::string saveFile = position->entries.empty() ? std::string() : position->entries[0].value;
    // By position: with a hand-edited duplicate name the first section of that name may be
    // another profile.
    profiles.sections.erase(position);
    // current has to follow its profile as later sections move down: with current 3, deleting 1
    // makes it 2, and deleting 3 leaves nothing selected.
    if (index == current)
        current = -1;
    else if (index < current)
        --current;
    // The list goes first: a listed profile must never be left without its save. File names
    // match ignoring case, so a hand-edited list may give another profile the same save.
    if (save() && !path.empty() && !listsSaveFile(profiles.sections, saveFile))
        platform::deleteFile(path);
}

// Selects by name and rewrites the marks so that just the matching name has "yes". If no section
// matches, current ends at -1 and lastUsed keeps its old value.
void ProfilesList::selectProfile(const Section& section)
{
    const std::string name = section.name; // section may be one of ours
    current = -1;
    for (std::size_t i = 0; i < profiles.sections.size(); ++i) {
        Section& s = profiles.sections[i];
        const bool match = s.name == name;
        if (match)
            current = lastUsed = static_cast<int>(i);
        // A section with fewer than two entries has no mark to rewrite, but it can still be
        // selected.
        if (s.entries.size() >= 2)
            s.entries[1].value = match ? "yes" : "no";
    }
}

void ProfilesList::selectProfileAt(int index)
{
    if (isPosition(index))
        selectProfile(profiles.sections[static_cast<std::size_t>(index)]);
}

void ProfilesList::resetSave(const std::string& defaultSavePath)
{
    // Without a selected profile or a default save there is nothing to copy, and the call does
    // nothing.
    const Section* section = currentProfile();
    if (!section || defaultSavePath.empty())
        return;
    const std::string path = savePathOf(*section, "resetSave()");
    if (!path.empty() && !platform::copyFile(defaultSavePath, path))
        TLog::getInstance()->write("<ProfilesList: addProfile()> Copying default save FAILED");
}

std::string ProfilesList::currentSavePath() const
{
    const Section* section = currentProfile();
    return section ? savePathOf(*section, "currentSavePath()") : std::string();
}

// The pointer leads into the section vector, so it holds only until a profile is added or deleted.
// It is null when nothing is selected.
const Section* ProfilesList::currentProfile() const
{
    return isPosition(current) ? &profiles.sections[static_cast<std::size_t>(current)] : nullptr;
}

bool ProfilesList::isPosition(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < profiles.sections.size();
}

// Returns an empty string when the name is refused, so callers must test for that before using the
// path. caller serves only the log line.
std::string ProfilesList::savePathOf(const Section& section, const char* caller) const
{
    const std::string name = section.entries.empty() ? std::string() : section.entries[0].value;
    // A section without entries gives an empty name, which isPlainFileName() refuses. The length
    // test uses >= because PATH_MAX includes the terminating null.
    if (!isPlainFileName(name) || folder.size() + name.size() >= PATH_MAX) {
        TLog::getInstance()->write("<ProfilesList: %s> Save file of profile %s is not a plain file name", caller,
                                   section.name.c_str());
        return {};
    }
    if (namesAnotherFile(section, name)) {
        TLog::getInstance()->write("<ProfilesList: %s> Save file of profile %s is another file of the folder",
                                   caller, section.name.c_str());
        return {};
    }
    return folder + name;
}

// section must be an element of profiles.sections, not a copy: the loop stops at its address, and
// a copy would run into its own original and be taken for a duplicate.
bool ProfilesList::namesAnotherFile(const Section& section, const std::string& name) const
{
    if (std::any_of(kOwnFiles.begin(), kOwnFiles.end(),
                    [&](const char* file) { return equalsIgnoringAsciiCase(name, file); }))
        return true;
    // The first profile to list a save file keeps it; a later one must not reset or delete it.
    for (const Section& earlier : profiles.sections) {
        // Only earlier sections count. If the first and third profile both list "a_save.dat", the
        // first gets its path and the third is refused.
        if (&earlier == &section)
            return false;
        if (!earlier.entries.empty() && equalsIgnoringAsciiCase(earlier.entries[0].value, name))
            return true;
    }
    return false;
}

} // namespace game
