/*
 * Reads a section's values in file order as text, numbers or flags. The typed reads go through
 * nextEntry, which moves the position by one, so calls must follow the order of the entries. Past
 * the end they yield empty text, which converts to 0 or false.
 */
#include "framework/SectionCursor.h"

#include <algorithm>
#include <cstdlib>

namespace kelc::file {

SectionCursor::SectionCursor(const Section& section, size_t start)
    : section_(section), position_(start)
{
}

const Entry* SectionCursor::nextEntry()
{
    if (exhausted())
        return nullptr;
    return &section_.entries[position_++];
}

const std::string& SectionCursor::next()
{
    static const std::string empty;
    const Entry* entry = nextEntry();
    return entry ? entry->value : empty;
}

int SectionCursor::nextInt()
{
    return toInt(next());
}

float SectionCursor::nextFloat()
{
    return toFloat(next());
}

bool SectionCursor::nextYes()
{
    return isYes(next());
}

int SectionCursor::nextCount()
{
    return std::max(nextInt(), 0);
}

void SectionCursor::skip(size_t n)
{
    // Clamped to what is left, so a large n stops at the end.
    position_ += std::min(n, remaining());
}

int toInt(std::string_view value)
{
    // strtol rather than atoi: same result, but defined for out-of-range text.
    const std::string text(value);
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

float toFloat(std::string_view value)
{
    const std::string text(value);
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

bool isYes(std::string_view value)
{
    return value == "yes";
}

int yesNoValue(std::string_view value)
{
    if (isYes(value))
        return 1;
    // Text other than yes and no gives -1, so callers can report it.
    return value == "no" ? 0 : -1;
}

}  // namespace kelc::file
