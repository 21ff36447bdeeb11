#pragma once

#include <string>

namespace platform {

// The per-machine folder for settings, profiles, saves and high scores, with a final '/':
// $XDG_DATA_HOME/Tarrow/Glenrow/, or $HOME/.local/share/Tarrow/Glenrow/ when XDG_DATA_HOME
// is unset or empty. It is not created here (see createFolder).
std::string dataFolder();

}  // namespace platform
