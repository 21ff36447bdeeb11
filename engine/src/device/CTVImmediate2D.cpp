/*
 * Turns 2D draw calls into textured or plain quads and queues them in the device's batch, where
 * they keep their call order. Blending, alpha test and filter calls only change shared device
 * settings; a quad takes a copy of them when it is queued, so a change affects later quads only.
 * Without a current device the draw calls do nothing.
 */
#include "engine/CTVImmediate2D.h"

#include "gl/GlDevice.h"
#include "scene/SceneView.h"

#include <cmath>

namespace {

void setCorner(gl::Vertex2D& v, float x, float y, float u, float t, TV_COLOR color)
{
    v.x = x;
    v.y = y;
    v.u = u;
    v.v = t;
    gl::unpackColor(color, v.rgba);
}

} // namespace

void CTVImmediate2D::SetBlendingMode(bool enabled, int mode)
{
    gl::deviceSettings().blending2D = enabled && mode != 0;
}

void CTVImmediate2D::SetAlphaTest(bool enabled, int reference)
{
    // The reference counts in 255ths: quadState2D turns 51 into 0.2, and a disabled test into -1.
    gl::deviceSettings().alphaTest2D = enabled;
    gl::deviceSettings().alphaReference2D = reference;
}

void CTVImmediate2D::SetTextureFilter(int filter)
{
    gl::deviceSettings().filter2D = filter;
}

// Quads queue up as they are drawn; End2D (or the next 3D pass, or the present) draws them.
void CTVImmediate2D::Begin2D() {}

void CTVImmediate2D::End2D()
{
    // flush2D does nothing until the frame has begun drawing, so without a 3D pass the quads wait
    // for the present, which can then skip a repeated frame.
    if (gl::GlDevice* device = gl::GlDevice::current())
        device->flush2D();
}

void CTVImmediate2D::DrawTexture(int texture, float x, float y, float width, float height,
                                 float angle, float centerX, float centerY, TV_COLOR color1,
                                 TV_COLOR color2, TV_COLOR color3, TV_COLOR color4, float u1,
                                 float v1, float u2, float v2)
{
    gl::GlDevice* device = gl::GlDevice::current();
    if (!device)
        return;
    const GLuint id = device->texture(tvscene::findTexture(texture));
    if (!id)
        return;
    // Corners relative to the top-left one, turned clockwise on screen about the centre.
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float dx[4] = {0.0f, width, 0.0f, width};
    const float dy[4] = {0.0f, 0.0f, height, height};
    const float us[4] = {u1, u2, u1, u2};
    const float vs[4] = {v1, v1, v2, v2};
    const TV_COLOR colors[4] = {color1, color2, color3, color4};
    gl::Vertex2D corners[4];
    for (int i = 0; i < 4; ++i) {
        // With x = y = 100, a 64x64 quad, centre (32, 32) and a quarter turn (c = 0, s = 1), the
        // top-left corner has rx = ry = -32 and lands at (164, 100), where the top-right one was.
        const float rx = dx[i] - centerX;
        const float ry = dy[i] - centerY;
        setCorner(corners[i], x + centerX + rx * c - ry * s, y + centerY + rx * s + ry * c, us[i],
                  vs[i], colors[i]);
    }
    device->batch().quad(device->quadState2D(id), corners);
}

void CTVImmediate2D::DrawFilledBox(float x1, float y1, float x2, float y2, TV_COLOR color1,
                                   TV_COLOR color2, TV_COLOR color3, TV_COLOR color4)
{
    gl::GlDevice* device = gl::GlDevice::current();
    if (!device)
        return;
    gl::Vertex2D corners[4];
    // The white texture is a single texel, so the corner colours show unchanged.
    setCorner(corners[0], x1, y1, 0.5f, 0.5f, color1);
    setCorner(corners[1], x2, y1, 0.5f, 0.5f, color2);
    setCorner(corners[2], x1, y2, 0.5f, 0.5f, color3);
    setCorner(corners[3], x2, y2, 0.5f, 0.5f, color4);
    // A filled box is always blended.
    gl::QuadState state = device->quadState2D(device->batch().whiteTexture());
    state.blending = true;
    device->batch().quad(state, corners);
}
