#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace game {

struct HiScoreEntry {
    std::u16string name;
    std::u16string timeText;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

// The machine's table of the fastest finish times, shared by every profile, fastest first,
// stored in HiScores.dat in the per-machine folder.
class HiScore {
public:
    static constexpr std::size_t kMaxEntries = 10;
    // Longest name kept, in characters.
    static constexpr std::size_t kMaxNameLength = 32;

    HiScore() = default;
    virtual ~HiScore() = default;

    // Reads HiScores.dat, creating it empty when it is missing; each section is entered as add
    // enters it, but the file is not written.
    bool load();
    // Enters a finish time and saves the table. A time already held under that name changes
    // nothing; in a full table the new time takes the slowest entry's place only when it is
    // faster.
    void add(const std::string& name, int hours, int minutes, int seconds);
    bool contains(const std::string& name, int hours, int minutes, int seconds) const;
    void save();

    // "HH:MM:SS": each part below 10 gets a leading "0"; hours keep all their digits.
    static std::u16string makeTimeText(int hours, int minutes, int seconds);
    // Profile names are ASCII: any other byte becomes '?', and at most kMaxNameLength are kept.
    static std::u16string widenName(const std::string& name);
    static std::string narrowName(const std::u16string& name);
    static std::string filePath();

    std::vector<HiScoreEntry> entries;

private:
    // add without the save; false when the table stays as it was.
    bool enter(const std::string& name, int hours, int minutes, int seconds);
    void sort();
};

} // namespace game
