#pragma once

#include "engine/TVTypes.h"

// A handle on the main viewport; a default-constructed object addresses it too.
class CTVViewport {
public:
    void SetAutoResize(bool autoResize);
    void SetBackgroundColor(TV_COLOR color);
};
