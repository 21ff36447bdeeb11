#pragma once

#include "framework/TCfgFile.h"

#include <string>

namespace game {

// The per-machine list of player profiles in Profiles.dat: one section per profile, named
// after it, with the save file's name (entry 0) and whether it was the last one used
// (entry 1, "yes" or "no"). The profiles folder also holds Config.dat and HiScores.dat.
class ProfilesList {
public:
    // The one list of the program, made on the first call.
    static ProfilesList& instance();

    // Creates the profiles folder when it is missing. Tests make their own lists; the game
    // uses instance().
    ProfilesList();

    // Reads Profiles.dat, creating it empty when it is missing, and removes the temporary
    // files that a save or a copy cut short left in the folder, listed profile or not.
    bool load();
    bool save();
    // Adds a profile whose save file starts as a copy of defaultSavePath and writes
    // Profiles.dat; the current profile stays. A name that equals a profile's name or whose
    // save file equals a profile's save file, either ignoring ASCII case, is refused.
    bool addProfile(const std::string& name, const std::string& defaultSavePath);
    // Removes the profile, writes Profiles.dat and then deletes the save file; when
    // Profiles.dat cannot be written, or another profile names the save file ignoring ASCII
    // case, the save file stays.
    void deleteProfile(int index);
    // Makes the profile of that section's name current and the last used one.
    void selectProfile(const kelc::file::Section& section);
    void selectProfileAt(int index);
    // Starts the current profile's game anew from defaultSavePath.
    void resetSave(const std::string& defaultSavePath);
    // Empty when no profile is current or its save-file name is not a plain file name in the
    // profiles folder, so nothing is ever read or written outside it; also when it names,
    // ignoring ASCII case, Config.dat, Profiles.dat, HiScores.dat or the save of a profile
    // listed before it.
    std::string currentSavePath() const;
    // Null when no profile is current.
    const kelc::file::Section* currentProfile() const;

    // A name that stays inside the folder it is joined to.
    static bool isPlainFileName(const std::string& name);

    kelc::file::TCfgFile profiles;
    std::string folder;           // ends in '/'
    std::string profilesFilePath; // folder + "Profiles.dat"
    int current = -1;
    int lastUsed = -1;

private:
    bool isPosition(int index) const;
    bool clashes(const std::string& name, const std::string& saveFile) const;
    // folder + the section's save-file name, or empty (with one log line) when it is unsafe.
    std::string savePathOf(const kelc::file::Section& section, const char* caller) const;
    bool namesAnotherFile(const kelc::file::Section& section, const std::string& name) const;
};

} // namespace game
