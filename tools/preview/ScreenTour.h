#pragma once

#include <string>

namespace preview {

// Runs the game's own states in the application window at three screen sizes and writes a
// screenshot of every screen a player meets into outFolder/<width>x<height>/. The run folder is
// the working directory; profiles go to a scratch folder inside outFolder. Returns the number of
// steps that failed.
int renderScreenTour(const std::string& outFolder);

}  // namespace preview
