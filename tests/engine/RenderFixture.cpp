/*
 * Brings up the platform, a window and the engine once per test suite, and gives tests helpers to
 * read pixels back and write PNG files. A step that fails during suite setup records its reason
 * and returns early, and SetUp then turns that reason into a skip for each test. Otherwise SetUp
 * resets the 2D state, background and antialiasing, so that one test's settings do not leak into
 * the next.
 */
#include "RenderFixture.h"

#include "engine/CTVImmediate2D.h"
#include "engine/CTVTextureManager.h"
#include "engine/CTVViewport.h"
#include "gl/GlDevice.h"
#include "platform/Platform.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

// GoogleTest builds a new fixture object for each test, so whatever must last through the suite is
// static.
CTVEngine* RenderFixture::engine = nullptr;
std::unique_ptr<platform::Window> RenderFixture::window;
std::string RenderFixture::skipReason;
std::unique_ptr<TempFolder> RenderFixture::temp;
std::string RenderFixture::folder;

void RenderFixture::SetUpTestSuite()
{
    temp = std::make_unique<TempFolder>();
    folder = temp->path();
    // Set before the GL context is made, so that Mesa finds it; a value already in the environment
    // wins.
    if (!std::getenv("MESA_SHADER_CACHE_DIR"))
        setenv("MESA_SHADER_CACHE_DIR", (folder + "/mesa").c_str(), 1);
    if (!platform::initialize()) {
        skipReason = "no video driver";
        return;
    }
    window = platform::Window::create(kWidth, kHeight, false);
    if (!window) {
        skipReason = "no window";
        return;
    }
    // The engine stays non-null even if InitWindowed fails, so skipReason, not this pointer, tells
    // whether rendering works.
    engine = new CTVEngine;
    if (!engine->InitWindowed(window.get(), true)) {
        skipReason = "no OpenGL 3.3 context on this machine";
        return;
    }
    gl::GlDevice::current()->setFrameGrabs(true);
}

void RenderFixture::TearDownTestSuite()
{
    // Released in reverse order of creation: textures and engine first, then the window, then the
    // platform.
    CTVTextureManager().DeleteAllTextures(true);
    delete engine;
    engine = nullptr;
    window.reset();
    platform::shutdown();
    temp.reset();
}

void RenderFixture::SetUp()
{
    // GTEST_SKIP returns from this function only. A derived SetUp carries on after it, but the
    // test body is not run.
    if (!skipReason.empty())
        GTEST_SKIP() << "GL rendering skipped: " << skipReason;
    // Every test starts from the settings the 2D layer uses in the game.
    CTVImmediate2D twoD;
    twoD.SetBlendingMode(true, 1);
    twoD.SetAlphaTest(false, 128);
    twoD.SetTextureFilter(0);
    CTVViewport().SetBackgroundColor(0);
    engine->SetAntialiasing(false, 0);
}

void RenderFixture::TearDown() {}

RenderFixture::Pixel RenderFixture::pixel(int x, int y)
{
    const std::vector<std::uint8_t> p = gl::GlDevice::current()->readPixels(x, y, 1, 1);
    return {p[0], p[1], p[2], p[3]};
}

std::string RenderFixture::describe(const Pixel& p)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%d, %d, %d, %d)", p[0], p[1], p[2], p[3]);
    return text;
}

std::string RenderFixture::writePng(const std::string& name, int width, int height,
                                    const std::uint32_t* argb)
{
    std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        // Turns each ARGB word into R, G, B, A bytes: 0xFF0000FF becomes 0, 0, 255, 255, opaque
        // blue.
        rgba[i * 4 + 0] = static_cast<std::uint8_t>(argb[i] >> 16);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(argb[i] >> 8);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(argb[i]);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(argb[i] >> 24);
    }
    const std::string path = folder + "/" + name;
    stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4);
    return path;
}

::testing::AssertionResult colorNear(const RenderFixture::Pixel& got, int r, int g, int b, int tolerance)
{
    const int expected[3] = {r, g, b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[static_cast<size_t>(i)] - expected[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "got " << RenderFixture::describe(got) << ", expected (" << r << ", " << g
                   << ", " << b << ")";
    return ::testing::AssertionSuccess();
}
