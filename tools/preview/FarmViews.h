#pragma once

#include <string>

class CTVEngine;

namespace preview {

// Loads the farm and the scenery the way a game starts, from Default.dat with every pen, palette
// and machine made available and seedlings bought, and renders each pen from its camera target
// plus one view over the whole farm. The run folder is the working directory. False when the
// farm does not load.
bool renderFarmViews(CTVEngine& engine, const std::string& outFolder);

}  // namespace preview
