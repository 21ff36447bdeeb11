#pragma once

#include <string>

class CTVEngine;

namespace preview {

// Renders every model under <run>/Data/Models through the engine: one sheet per model folder,
// a row per model, three views a row (meshes from front-left, front-right and the side the play
// camera sees; actors from the play camera's side at their first, middle and last frame). The run folder is the working
// directory. Returns the number of models that failed to load.
int renderModelSheets(CTVEngine& engine, const std::string& outFolder);

}  // namespace preview
