#pragma once

#include <string>

namespace kelc::file {

// The key string of the scrambled files (saves, Default.dat, Town.dat, Shop.dat), fixed when
// the game is built. Files scrambled with another value do not read back. Never log or show it.
const std::string& scrambleKey();

}  // namespace kelc::file
