/*
 * Forwards each call to the current GL device, looked up afresh every time, so no pointer outlasts
 * a change of device. Without one, switching grabs is ignored and the readers return an empty
 * vector or 0.
 */
#include "engine/testing/FrameReadback.h"

#include "gl/GlDevice.h"

namespace tvscene::testing {

void setFrameGrabs(bool on)
{
    if (gl::GlDevice* device = gl::GlDevice::current())
        device->setFrameGrabs(on);
}

std::vector<std::uint8_t> readFrame(int x, int y, int width, int height)
{
    const gl::GlDevice* device = gl::GlDevice::current();
    return device ? device->readPixels(x, y, width, height) : std::vector<std::uint8_t>{};
}

int frameWidth()
{
    const gl::GlDevice* device = gl::GlDevice::current();
    return device ? device->modeWidth() : 0;
}

int frameHeight()
{
    const gl::GlDevice* device = gl::GlDevice::current();
    return device ? device->modeHeight() : 0;
}

}  // namespace tvscene::testing
