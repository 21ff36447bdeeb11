#pragma once
#include "TgaPicture.h"

// A 2D layer without a window, a scratch working directory for the states' files, and a
// stand-in for the state each one changes to.

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PrivateWorkFolder.h"
#include "ScreenFixture.h"

#include "engine/CTVTextureManager.h"
#include "framework/TEventsListener.h"
#include "framework/TScreen2D.h"
#include "framework/TWindow.h"

namespace fixture {

// Counts its visits.
struct NextState : kelc::tv3du::TEventsListener {
    bool onEvent(const kelc::tv3du::TEvent*) override { return true; }
    bool update(float, unsigned) override { return true; }
    bool render() override { return true; }
    void onEnter(kelc::tv3du::TEventsListener*) override { ++entered; }
    int entered = 0;
};

// Working directory and debug log of the whole test program.
using PrivateFolder = ::PrivateWorkFolder;

inline std::string debugLog()
{
    std::ifstream in("debug.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline void writePicture(const std::string& path, int width, int height)
{
    writeFile(path, whiteTga(width, height));
}

// TScreen2D::instance at a mode size, and a registered state under nextName, for one test.
class StateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CTVTextureManager().DeleteAllTextures(true);
        useScreen(1920, 1200);
    }
    void TearDown() override
    {
        for (const std::string& name : registered)
            kelc::tv3du::TWindow::instance.stateManager.unregisterState(name);
        kelc::tv3du::TWindow::instance.stateManager.current = nullptr;
        screen = nullptr;
        screenHolder.reset();
        std::filesystem::remove_all("Data");
    }

    void useScreen(int width, int height)
    {
        screenHolder.reset();
        screenHolder.emplace(width, height);
        screen = &**screenHolder;
    }

    void enroll(kelc::tv3du::TEventsListener& state, const std::string& name)
    {
        kelc::tv3du::TWindow::instance.stateManager.registerState(&state, name);
        registered.push_back(name);
    }
    static void enter(const std::string& name) { kelc::tv3du::TWindow::instance.stateManager.changeState(name); }
    static kelc::tv3du::TEventsListener* current() { return kelc::tv3du::TWindow::instance.stateManager.current; }

    std::optional<Screen> screenHolder;
    kelc::tv3du::TScreen2D* screen = nullptr;
    std::vector<std::string> registered;
    NextState next;
};

} // namespace fixture
