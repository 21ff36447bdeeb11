#pragma once

#include "engine/TVTypes.h"

class CTVDeviceInfo {
public:
    bool IsMultiSampleSupported(int samples, bool windowed = false) const;
    int GetDisplayModeCount() const;
    // Width, height and bits per pixel of mode i, in the adapter's order, duplicates kept.
    TV_MODEFORMAT GetDisplayMode(int index) const;
};
