/*
 * Answers capability questions: the sample limit comes from the current OpenGL device, the display
 * modes from the platform layer, so listing modes asks for no device.
 */
#include "engine/CTVDeviceInfo.h"

#include "gl/GlDevice.h"
#include "platform/Display.h"

bool CTVDeviceInfo::IsMultiSampleSupported(int samples, bool) const
{
    const gl::GlDevice* device = gl::GlDevice::current();
    // Without a current device no sample count is supported.
    return device && samples > 0 && samples <= device->maxSamples();
}

int CTVDeviceInfo::GetDisplayModeCount() const
{
    return static_cast<int>(platform::displayModes().size());
}

TV_MODEFORMAT CTVDeviceInfo::GetDisplayMode(int index) const
{
    const std::vector<platform::DisplayMode> modes = platform::displayModes();
    if (index < 0 || index >= static_cast<int>(modes.size()))
        return {};
    const platform::DisplayMode& m = modes[static_cast<size_t>(index)];
    return {m.width, m.height, m.bitsPerPixel};
}
