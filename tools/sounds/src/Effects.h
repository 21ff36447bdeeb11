#pragma once

#include "Signal.h"

#include <string>

namespace sounds {

// The effect called name (the file name without its extension); false for an unknown name.
bool makeEffect(const std::string& name, Mono& out);

} // namespace sounds
