#pragma once

#include "TempFolder.h"

#include <string>

// A temporary folder that also writes short tone files.
class AudioFixture : public TempFolder {
public:
    // A 16-bit mono WAV tone of the given length.
    std::string writeTone(const std::string& name, double seconds) const;
    const std::string& folder() const { return path(); }
};
