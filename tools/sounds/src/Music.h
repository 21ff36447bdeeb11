#pragma once

#include "Signal.h"

#include <string>

namespace sounds {

// The music track called name (the file name without its extension), made to loop without a
// seam; false for an unknown name.
bool makeMusic(const std::string& name, Stereo& out);

} // namespace sounds
