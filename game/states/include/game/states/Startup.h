#pragma once

#include <string>

#include "framework/TVideoMode.h"

namespace game {

// Why the video mode could not be read from Config.dat, each with its own message box.
enum class ConfigFailure { None, CantCreate, CantSave, CantLoad };

// Reads the video mode from Config.dat; when that fails, appends the default "Video mode" and
// "Audio" sections to what the file holds, saves it and reads it again.
ConfigFailure readVideoMode(const std::string& configPath, kelc::tv3du::TVideoMode& mode);

// The mode the window starts with: a width of 0 asks for the desktop at its size, windowed;
// sizes or colour depths that no screen has fall back to the defaults.
kelc::tv3du::TVideoMode startupMode(const kelc::tv3du::TVideoMode& read, int desktopWidth, int desktopHeight);

// The whole program: settings, window, the five states, the main loop and the release.
// Returns the exit code, 0 on every path.
int runGame();

} // namespace game
