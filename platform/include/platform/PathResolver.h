#pragma once

#include <string>
#include <string_view>

namespace platform {

// Turns a path as the game's scripts write it into one that opens on this system:
// backslashes become '/', and each component that does not exist as written is matched
// case-insensitively (ASCII) among the entries of its folder. When several entries match,
// the one that sorts first wins, so the result does not depend on directory order. The
// first component that matches nothing, and everything after it, stay as written, so a
// path to a file that is about to be created resolves too.
std::string resolvePath(std::string_view path);

}  // namespace platform
