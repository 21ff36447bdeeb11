/*
 * Builds sprites from a script in which each section describes one: the texture and its source
 * rectangle are required, the position is optional. Loading appends to the sprites already held,
 * but one bad section empties the whole factory, earlier loads included. sprites and names grow
 * together, so an index means the same sprite in both. TScreen2D must be initialised first, since
 * setTexture loads through it.
 */
#include "framework/TSpriteFactory.h"

#include <memory>

#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"

namespace kelc::tv3du {

using file::Entry;
using file::TCfgFile;

namespace {

struct SpriteSource {
    std::string fileName;
    unsigned x = 0;
    unsigned y = 0;
    unsigned width = 0;
    unsigned height = 0;
};

// The entry must not be null. A negative number wraps to a large unsigned one.
unsigned unsignedValue(const Entry* entry) { return static_cast<unsigned>(file::toInt(entry->value)); }

// The five required keys of a sprite section; false when one is missing.
bool readSource(TCfgFile& script, const std::string& section, SpriteSource& source)
{
    const Entry* fileName = script.findEntry(section, "Texture filename");
    const Entry* x = script.findEntry(section, "Texture x");
    const Entry* y = script.findEntry(section, "Texture y");
    const Entry* width = script.findEntry(section, "Texture width");
    const Entry* height = script.findEntry(section, "Texture height");
    // Stored before the check, so the caller can log the file name even when another key is
    // missing.
    if (fileName != nullptr)
        source.fileName = fileName->value;
    if (fileName == nullptr || x == nullptr || y == nullptr || width == nullptr || height == nullptr)
        return false;
    source.x = unsignedValue(x);
    source.y = unsignedValue(y);
    source.width = unsignedValue(width);
    source.height = unsignedValue(height);
    return true;
}

// A missing key counts as 0, the left or top edge of the screen.
float positionValue(TCfgFile& script, const std::string& section, const char* key)
{
    const Entry* entry = script.findEntry(section, key);
    return entry == nullptr ? 0.0f : file::toFloat(entry->value);
}

} // namespace

bool TSpriteFactory::loadFromScript(const std::string& path)
{
    TCfgFile script;
    if (!TCfgFile::loadFile(path, script, false, "")) {
        TLog::getInstance()->write("TSpriteFactory: loadFromScript(): Unable to load a script file %s", path.c_str());
        return false;
    }
    for (const file::Section& section : script.sections) {
        SpriteSource source;
        auto sprite = std::make_unique<TSprite>();
        // The lookup goes by section name and takes the first match, so names must be unique for
        // sprites to differ.
        if (!readSource(script, section.name, source) ||
            !sprite->setTexture(source.fileName, source.x, source.y, source.width, source.height)) {
            TLog::getInstance()->write("TSpriteFactory: loadFromScript(): Unable to load texture %s in sprite \"%s\"",
                                       source.fileName.c_str(), section.name.c_str());
            clear();
            return false;
        }
        sprite->x = positionValue(script, section.name, "Position x");
        sprite->y = positionValue(script, section.name, "Position y");
        sprites.push_back(std::move(sprite));
        names.push_back(section.name);
    }
    return true;
}

// Gives null past the end. The factory keeps ownership; the pointer survives later appends,
// because the list holds pointers, but not clear or a failed load.
TSprite* TSpriteFactory::getSprite(unsigned index) const
{
    return index < sprites.size() ? sprites[index].get() : nullptr;
}

void TSpriteFactory::clear()
{
    sprites.clear();
    names.clear();
}

} // namespace kelc::tv3du
