#pragma once

#include <string>

namespace art {

// Creates the folders above a file path.
bool makeParentDirs(const std::string& path);
// Writes text as it stands (LF line endings).
bool writeText(const std::string& path, const std::string& text);

} // namespace art
