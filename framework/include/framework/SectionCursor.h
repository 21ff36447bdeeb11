#pragma once

#include "framework/TCfgFile.h"

#include <string>
#include <string_view>

namespace kelc::file {

// Reads a section's entries by position, the way every game reader takes its script values,
// without ever reading outside the section. Each next* call consumes one entry; past the end
// it yields an empty value (0 as a number, never "yes") and exhausted() is true.
//
//     SectionCursor in(*section);
//     const std::string& path = in.next();
//     const int count = in.nextCount();
//     for (int i = 0; i < count && !in.exhausted(); ++i)
//         items.push_back({in.nextInt(), in.nextFloat()});
//
// The section must outlive the cursor.
class SectionCursor {
public:
    explicit SectionCursor(const Section& section, size_t start = 0);

    // The next entry, or null past the end.
    const Entry* nextEntry();
    // The next value, or an empty string past the end.
    const std::string& next();
    // Decimal integer (as atoi; text that is not a number reads as 0).
    int nextInt();
    // Decimal fraction (as atof).
    float nextFloat();
    // True only for exactly "yes".
    bool nextYes();
    // A count of records to read: nextInt, with negative values read as 0.
    int nextCount();
    // Moves past n entries (or to the end).
    void skip(size_t n);

    // No entries left to read.
    bool exhausted() const { return position_ >= section_.entries.size(); }
    size_t position() const { return position_; }
    size_t remaining() const { return exhausted() ? 0 : section_.entries.size() - position_; }

private:
    const Section& section_;
    size_t position_;
};

// The conversions the readers use, in the C locale: toInt as atoi, toFloat as atof,
// isYes for exactly "yes"; yesNoValue is 1 for exactly "yes", 0 for exactly "no" and -1 for
// anything else, for readers that reject other values.
int toInt(std::string_view value);
float toFloat(std::string_view value);
bool isYes(std::string_view value);
int yesNoValue(std::string_view value);

}  // namespace kelc::file
