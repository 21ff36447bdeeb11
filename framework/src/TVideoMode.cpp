/*
 * Converts display settings to and from the text entries of a config file. Loading and saving both
 * step through one table of key names and use the position in it to pick the field, so the two
 * directions stay in agreement. TCfgFile does the parsing and writing.
 */
#include "framework/TVideoMode.h"

#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"

#include <array>
#include <cstdio>

namespace kelc::tv3du {
namespace {

using file::Entry;
using file::Section;
using file::TCfgFile;

const char* const kSectionName = "Video mode";

// Each value is an index into kKeys, as the loops cast their counter to Key; a new setting needs
// the same position in both, and a case in store and format.
enum Key { Width, Height, ColorDepth, Fullscreen, VSync, Antialiasing, TextureFilter, Gamma };

// In the order start-up writes them.
constexpr std::array<const char*, 8> kKeys = {
    "Resolution width", "Resolution height", "Colors depth", "Fullscreen",
    "VSync",            "Antialiasing",      "Texture filter", "Gamma",
};

void store(TVideoMode& mode, Key key, const std::string& value)
{
    const int number = file::toInt(value);
    switch (key) {
    case Width: mode.width = number; break;
    case Height: mode.height = number; break;
    case ColorDepth: mode.colorDepth = number; break;
    case Fullscreen: mode.fullscreen = number != 0; break;
    case VSync: mode.vsync = number != 0; break;
    case Antialiasing: mode.antialiasing = number; break;
    case TextureFilter: mode.textureFilter = number; break;
    case Gamma: mode.gamma = file::toFloat(value); break;
    }
}

std::string format(const TVideoMode& mode, Key key)
{
    switch (key) {
    case Width: return std::to_string(mode.width);
    case Height: return std::to_string(mode.height);
    case ColorDepth: return std::to_string(mode.colorDepth);
    case Fullscreen: return mode.fullscreen ? "1" : "0";
    case VSync: return mode.vsync ? "1" : "0";
    case Antialiasing: return std::to_string(mode.antialiasing);
    case TextureFilter: return std::to_string(mode.textureFilter);
    case Gamma: break;
    }
    // Shortest form, at most six significant digits: 1.0 is "1".
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(mode.gamma));
    return text;
}

// The reference points into config.sections and is valid only until a section is added or removed.
// A "Video mode" header without entries is dropped by the parser, so it counts as absent here.
Section& firstVideoSection(TCfgFile& config)
{
    if (Section* section = config.findSection(kSectionName))
        return *section;
    config.sections.push_back({kSectionName, {}});
    return config.sections.back();
}

}  // namespace

bool TVideoMode::loadFromConfigFile(const std::string& path, TVideoMode& mode)
{
    TCfgFile config;
    if (!TCfgFile::loadFile(path, config, false, ""))
        return false;
    for (size_t i = 0; i < kKeys.size(); ++i) {
        const Entry* entry = config.findEntry(kSectionName, kKeys[i]);
        if (!entry) {
            TLog::getInstance()->write(
                "TVideoMode: loadFromConfigFile(): Error loading config file: %s", path.c_str());
            return false;
        }
        // Stored at once, key by key: if only "Gamma", the last key, is missing, the other seven
        // fields have already changed when the load fails.
        store(mode, static_cast<Key>(i), entry->value);
    }
    return true;
}

bool TVideoMode::saveToConfigFile(const std::string& path, const TVideoMode& mode)
{
    // The existing file is read first because saveFile rebuilds the whole text from the parsed
    // sections; starting from an empty config would lose the other sections.
    TCfgFile config;
    if (!TCfgFile::loadFile(path, config, true, ""))
        return false;
    for (size_t i = 0; i < kKeys.size(); ++i) {
        const std::string value = format(mode, static_cast<Key>(i));
        // The search covers all sections of that name, so a key standing in a second one is
        // updated there and not duplicated in the first. With an empty file the first key creates
        // the section and the other seven join it.
        if (Entry* entry = config.findEntry(kSectionName, kKeys[i]))
            entry->value = value;
        else
            firstVideoSection(config).entries.push_back({kKeys[i], value});
    }
    return config.saveFile(path, "");
}

}  // namespace kelc::tv3du
