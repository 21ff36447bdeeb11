// Look review of the data set in a run folder: model sheets rendered by the game's engine,
// contact sheets of the interface pictures and screenshots of the game's screens, written as PNG
// into the output folder.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "AtlasSheets.h"
#include "FarmViews.h"
#include "ModelShots.h"
#include "ScreenTour.h"
#include "engine/CTVEngine.h"
#include "engine/CTVTextureManager.h"
#include "platform/Platform.h"
#include "platform/Window.h"

namespace fs = std::filesystem;

namespace {

constexpr int kViewWidth = 640;
constexpr int kViewHeight = 400;

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <run folder> <output folder>\n", argv[0]);
        return 2;
    }
    std::error_code ec;
    const fs::path out = fs::absolute(argv[2], ec);
    fs::create_directories(out, ec);
    fs::current_path(argv[1], ec);
    if (ec) {
        std::fprintf(stderr, "cannot enter %s\n", argv[1]);
        return 2;
    }
    int failed = preview::writeAtlasSheets(out.string());
    if (!platform::initialize()) {
        std::fprintf(stderr, "no video driver\n");
        return 1;
    }
    {
        const auto window = platform::Window::create(kViewWidth, kViewHeight, false);
        CTVEngine engine;
        if (!window || !engine.InitWindowed(window.get(), true)) {
            std::fprintf(stderr, "no OpenGL 3.3 window\n");
            platform::shutdown();
            return 1;
        }
        failed += preview::renderModelSheets(engine, out.string());
        failed += preview::renderFarmViews(engine, out.string()) ? 0 : 1;
        // GL textures go while the context still exists.
        CTVTextureManager().DeleteAllTextures(true);
    }
    platform::shutdown();
    failed += preview::renderScreenTour(out.string());
    return failed == 0 ? 0 : 1;
}
