#pragma once

#include "engine/CTVEngine.h"
#include "platform/Window.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// One window and engine for every rendering test; the tests skip when the machine cannot
// make an OpenGL 3.3 context.
class RenderFixture : public ::testing::Test {
public:
    using Pixel = std::array<int, 4>;
    static std::string describe(const Pixel& p);

protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // RGBA of the last presented frame at (x, y), counted from the top-left.
    static Pixel pixel(int x, int y);

    // Writes an RGBA image as a PNG under the test's temporary folder; returns its path.
    static std::string writePng(const std::string& name, int width, int height,
                                const std::uint32_t* argb);

    static CTVEngine* engine;
    static std::unique_ptr<platform::Window> window;
    static std::string skipReason;
    static std::unique_ptr<TempFolder> temp;
    static std::string folder;  // temp's path
};

// Each channel within `tolerance` of the expected RGB (alpha is not compared).
::testing::AssertionResult colorNear(const RenderFixture::Pixel& got, int r, int g, int b,
                                     int tolerance = 2);
