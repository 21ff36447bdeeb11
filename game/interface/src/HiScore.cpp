/*
 * Keeps a table of finish times, fastest first, and stores it as text in HiScores.dat. Loaded and
 * newly added results both pass through enter(), which drops repeats, holds the table to its size
 * limit and leaves it sorted; add() then writes the file if the table changed. Names are cut and
 * reduced to ASCII on the way in, so what is compared in memory is what the file holds.
 */
#include "game/interface/HiScore.h"

#include <algorithm>
#include <tuple>

#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"

namespace game {
namespace {

using kelc::file::Section;
using kelc::file::SectionCursor;
using kelc::file::TCfgFile;
using kelc::tv3du::TLog;

// A tuple of references, compared hours first, then minutes, then seconds. It must not outlive the
// entry.
auto timeOf(const HiScoreEntry& entry) { return std::tie(entry.hours, entry.minutes, entry.seconds); }

// An equal time counts as slower, so against a last place of 0:10:05 a new 0:10:05 is refused and
// 0:10:04 gets in.
bool slower(int hours, int minutes, int seconds, const HiScoreEntry& than)
{
    return std::tie(hours, minutes, seconds) >= timeOf(than);
}

// Pads but never cuts: 7 gives "07" and 123 gives "123".
std::u16string twoDigits(int value)
{
    const std::string digits = value < 10 ? "0" + std::to_string(value) : std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// The values stand in the order H, M, S because load() reads them by position, not by key.
std::string sectionText(const HiScoreEntry& entry)
{
    return "[" + HiScore::narrowName(entry.name) + "]\nH=" + std::to_string(entry.hours) +
           "\nM=" + std::to_string(entry.minutes) + "\nS=" + std::to_string(entry.seconds) + "\n\n";
}

} // namespace

std::string HiScore::filePath() { return platform::dataFolder() + "HiScores.dat"; }

std::u16string HiScore::makeTimeText(int hours, int minutes, int seconds)
{
    return twoDigits(hours) + u":" + twoDigits(minutes) + u":" + twoDigits(seconds);
}

// Cuts by bytes before converting, and each byte outside ASCII becomes its own '?', so a two-byte
// UTF-8 letter gives two.
std::u16string HiScore::widenName(const std::string& name)
{
    std::u16string wide;
    for (const char c : name.substr(0, kMaxNameLength)) {
        const auto byte = static_cast<unsigned char>(c);
        wide.push_back(byte < 0x80 ? static_cast<char16_t>(byte) : u'?');
    }
    return wide;
}

std::string HiScore::narrowName(const std::u16string& name)
{
    std::string narrow;
    for (const char16_t c : name.substr(0, kMaxNameLength))
        narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return narrow;
}

bool HiScore::load()
{
    TCfgFile file;
    if (!TCfgFile::loadFile(filePath(), file, true, "")) {
        TLog::getInstance()->write("<HiScore: load()> FAILED");
        return false;
    }
    // Entries already in the table stay; loading the same file again adds nothing because enter()
    // refuses repeats.
    for (const Section& section : file.sections) {
        // A section without all three values is not a finish time.
        if (section.entries.size() < 3)
            continue;
        SectionCursor in(section);
        const int hours = in.nextInt();
        const int minutes = in.nextInt();
        const int seconds = in.nextInt();
        // Entered without saving: the file already holds these times, and a rewrite per
        // section would leave a shortened table if the program were killed meanwhile.
        enter(section.name, hours, minutes, seconds);
    }
    sort();
    return true;
}

void HiScore::add(const std::string& name, int hours, int minutes, int seconds)
{
    if (enter(name, hours, minutes, seconds))
        save();
}

bool HiScore::enter(const std::string& name, int hours, int minutes, int seconds)
{
    // The slowest time must be last before entries.back() is compared and removed below.
    sort();
    if (contains(name, hours, minutes, seconds))
        return false;
    if (entries.size() >= kMaxEntries) {
        // A full table keeps its ten fastest times.
        if (slower(hours, minutes, seconds, entries.back()))
            return false;
        entries.pop_back();
    }
    entries.push_back({widenName(name), makeTimeText(hours, minutes, seconds), hours, minutes, seconds});
    sort();
    return true;
}

bool HiScore::contains(const std::string& name, int hours, int minutes, int seconds) const
{
    // Compares the name in its stored form, so a long name matches the entry that was cut from it.
    const std::u16string wide = widenName(name);
    return std::any_of(entries.begin(), entries.end(), [&](const HiScoreEntry& entry) {
        return entry.name == wide && timeOf(entry) == std::tie(hours, minutes, seconds);
    });
}

void HiScore::save()
{
    // The file is replaced as a whole, one section per entry in table order.
    std::string text;
    for (const HiScoreEntry& entry : entries)
        text += sectionText(entry);
    if (!platform::replaceFile(filePath(), text))
        TLog::getInstance()->write("<HiScore: save()> FAILED");
}

void HiScore::sort()
{
    // Being stable, the sort leaves a new entry behind older ones with the same time.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const HiScoreEntry& a, const HiScoreEntry& b) { return timeOf(a) < timeOf(b); });
}

} // namespace game
