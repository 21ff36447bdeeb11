/*
 * Keeps tests independent although the engine holds its state in one global object: SetUp fills it
 * with fixed values and TearDown detaches the clock and clears the textures. A derived SetUp must
 * call this one before using path.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/Engine.h"
#include "scene/Globals.h"
#include "scene/SceneView.h"

// Resets the engine-wide state (camera, fade, textures, mode size, clock) for each test and
// gives it a scratch folder.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tvscene::Globals& g = tvscene::globals();
        g.camera = {};
        g.fade = {};
        g.textures.clear();
        g.modeWidth = 800;
        g.modeHeight = 600;
        g.frameTimeMs = 0.0f;
        // The clock captures this, so TearDown has to clear it before the fixture goes away.
        g.clockMs = [this] { return clock; };
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id keep tests running side by side out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() /
              ("engine_scene_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
               std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }

    void TearDown() override
    {
        tvscene::globals().clockMs = nullptr;
        tvscene::globals().textures.clear();
        std::filesystem::remove_all(dir);
    }

    // One frame of the given length through RenderAll.
    static void frame(CTVScene& scene, float milliseconds)
    {
        tvscene::setFrameTime(milliseconds);
        scene.RenderAll(true, true);
    }

    std::string path(const std::string& name) const { return (dir / name).string(); }

    std::uint64_t clock = 1000;
    std::filesystem::path dir;
};
