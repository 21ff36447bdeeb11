#pragma once

#include "Image.h"

class CTVEngine;
class CTVScene;

namespace preview {

// Draws one frame of the scene and reads it back from the mode-sized frame.
Image grabFrame(CTVEngine& engine, CTVScene& scene);

}  // namespace preview
