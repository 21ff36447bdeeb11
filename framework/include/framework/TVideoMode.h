#pragma once

#include <string>

namespace kelc::tv3du {

// Display settings the program runs with, and their "Video mode" section in Config.dat.
struct TVideoMode {
    int width = 0;  // of the screen in full screen, of the client area in a window
    int height = 0;
    int colorDepth = 0;  // bits per pixel, 16 or 32
    bool fullscreen = false;
    bool vsync = false;
    int antialiasing = 0;  // multisample count, 0 for none
    float gamma = 1.0f;
    int textureFilter = 0;  // 2D filter setting 0, 1 or 2

    // Reads the eight keys of the "Video mode" section, each from its first occurrence in
    // any section of that name. False when the file cannot be read (no log line) or a key is
    // missing (logged); fields read before the missing key keep their new values.
    static bool loadFromConfigFile(const std::string& path, TVideoMode& mode);
    // Writes each field into the entry that loadFromConfigFile reads it from. A key found in
    // no "Video mode" section is appended to the first one, which is created at the end of
    // the file when there is none; other sections and entries stay as they are. The file is
    // created when missing. False when it cannot be read or written.
    static bool saveToConfigFile(const std::string& path, const TVideoMode& mode);
};

}  // namespace kelc::tv3du
