// Renders a play frame offscreen at 1280x720: the selected pen with its animated seedlings,
// machines and magazine, scenery, the storehouse, the truck on its path, product sprites that
// follow world points, a 2D interface of sprites and glyph strings, and a running fade.
// Run: SDL_VIDEODRIVER=offscreen build/<dir>/bench/render/bench_render

#include "engine/Engine.h"
#include "gl/GlDevice.h"
#include "gl/GlSceneRenderer.h"
#include "platform/Platform.h"
#include "platform/Window.h"
#include "scene/SceneView.h"

#include <benchmark/benchmark.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kActorsPerPen = 24;
constexpr int kScenery = 60;
constexpr int kProducts = 40;
constexpr int kSprites = 150;
constexpr int kStrings = 40;
constexpr int kGlyphsPerString = 10;

const std::string models = std::string(GLENROW_RUN_DIR) + "/Data/Models/";

const char* const crops[] = {"Apple", "Carrot", "Chicken", "Cow", "Currant", "Fish", "Sheep", "Tomato", "Wheat"};

// Sprite sheets like the interface's: a few atlases, each holding many pictures.
std::vector<int> makeSheets(int count)
{
    std::vector<int> sheets;
    const std::string folder = std::filesystem::temp_directory_path().string();
    std::vector<unsigned char> rgba(256 * 256 * 4);
    for (int s = 0; s < count; ++s) {
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = static_cast<unsigned char>(40 * s);
            rgba[i + 1] = static_cast<unsigned char>(i / 1024);
            rgba[i + 2] = 200;
            rgba[i + 3] = static_cast<unsigned char>((i / 4) % 256);
        }
        const std::string path = folder + "/bench_render_sheet" + std::to_string(s) + ".png";
        stbi_write_png(path.c_str(), 256, 256, 4, rgba.data(), 256 * 4);
        sheets.push_back(CTVTextureManager().LoadTexture(path));
        std::filesystem::remove(path);
    }
    return sheets;
}

struct Pen {
    CTVNode* node = nullptr;
    std::vector<CTVActor*> seedlings;
};

class PlayFrame {
public:
    bool build(int pensShown, std::string& error);
    // One frame; returns the engine tick's milliseconds.
    double frame(CTVEngine& engine);

private:
    CTVMesh* mesh(const std::string& file, std::string& error);
    CTVActor* actor(const std::string& file, std::string& error);
    bool buildPen(int crop, const TV_3DVECTOR& at, bool selected, std::string& error);
    void draw2D();

    std::unique_ptr<CTVScene> scene_ = std::make_unique<CTVScene>();
    CTVPath truckPath_;
    std::vector<TV_3DVECTOR> productPoints_;
    std::vector<int> sheets_;
    int font_ = 0;
    int frameNumber_ = 0;
    int standIns_ = 0;

public:
    int standIns() const { return standIns_; }
};

// A model the data set does not have yet is replaced by the first stand-in it has; the
// "stand_ins" counter says how many were needed.
CTVMesh* PlayFrame::mesh(const std::string& file, std::string& error)
{
    CTVMesh* m = scene_->CreateMesh();
    if (m->LoadTVM(models + file))
        return m;
    for (const char* standIn : {"Pens/Apple/Pen.tvm", "Storage/Raw palette.tvm"})
        if (m->LoadTVM(models + standIn)) {
            ++standIns_;
            return m;
        }
    error = "can't load " + models + file;
    return nullptr;
}

CTVActor* PlayFrame::actor(const std::string& file, std::string& error)
{
    CTVActor* a = scene_->CreateActor();
    bool loaded = a->LoadTVA(models + file);
    for (const char* standIn : {"Pens/Apple/Seedling.tva", "Storage/Raw box.tva"}) {
        if (loaded)
            break;
        loaded = a->LoadTVA(models + standIn);
        standIns_ += loaded ? 1 : 0;
    }
    if (!loaded) {
        error = "can't load " + models + file;
        return nullptr;
    }
    a->PlayAnimation(1.0f);
    return a;
}

bool PlayFrame::buildPen(int crop, const TV_3DVECTOR& at, bool selected, std::string& error)
{
    const std::string folder = std::string("Pens/") + crops[crop] + "/";
    CTVNode* node = scene_->CreateNode();
    node->SetPosition(at);
    CTVActor* seedling = actor(folder + "Seedling.tva", error);
    if (!seedling)
        return false;
    seedling->SetEnabled(false);
    for (int i = 0; i < kActorsPerPen; ++i) {
        CTVActor* clone = seedling->Clone();
        clone->SetEnabled(true);
        clone->SetPosition(at.x - 6.0f + static_cast<float>(i % 6) * 2.4f, 0.0f,
                           at.z - 4.0f + static_cast<float>(i / 6) * 2.4f);
        clone->SetAnimationFrame(static_cast<float>(i));
        clone->PlayAnimation(1.0f);
    }
    if (!selected)
        return true;
    CTVMesh* pen = mesh(folder + "Pen.tvm", error);
    if (!pen)
        return false;
    pen->AttachTo(TV_PARENT_NODE, node->GetIndex(), -1, true, false);
    const char* machines[] = {"Processing.tva", "Production.tva", "Resource.tva"};
    for (int i = 0; i < 3; ++i) {
        CTVActor* machine = actor(folder + machines[i], error);
        if (!machine)
            return false;
        machine->AttachTo(TV_PARENT_NODE, node->GetIndex());
        machine->SetPosition(-8.0f + 8.0f * static_cast<float>(i), 0.0f, 9.0f);
    }
    // The magazine: three raw palettes and a processed one, four boxes on each.
    CTVMesh* raw = mesh("Storage/Raw palette.tvm", error);
    CTVMesh* processed = mesh("Storage/Processed palette.tvm", error);
    CTVActor* rawBox = raw ? actor("Storage/Raw box.tva", error) : nullptr;
    CTVActor* processedBox = processed ? actor("Storage/Processed box.tva", error) : nullptr;
    if (!rawBox || !processedBox)
        return false;
    raw->SetEnabled(false);
    processed->SetEnabled(false);
    rawBox->SetEnabled(false);
    processedBox->SetEnabled(false);
    for (int p = 0; p < 4; ++p) {
        CTVMesh* palette = (p < 3 ? raw : processed)->Clone("", true);
        palette->SetEnabled(true);
        const TV_3DVECTOR base(at.x + 11.0f, 0.0f, at.z - 6.0f + 4.0f * static_cast<float>(p));
        palette->SetPosition(base);
        for (int b = 0; b < 4; ++b) {
            CTVActor* box = (p < 3 ? rawBox : processedBox)->Clone();
            box->SetEnabled(true);
            box->SetAnimationLoop(false);
            box->SetPosition(base.x - 0.6f + 1.2f * static_cast<float>(b % 2), 0.4f,
                             base.z - 0.6f + 1.2f * static_cast<float>(b / 2));
            box->PlayAnimation(2.0f);
        }
    }
    for (int i = 0; i < kProducts; ++i)
        productPoints_.push_back({at.x - 6.0f + static_cast<float>(i % 8) * 1.6f, 0.5f,
                                  at.z - 5.0f + static_cast<float>(i / 8) * 2.0f});
    return true;
}

bool PlayFrame::build(int pensShown, std::string& error)
{
    scene_->SetTextureFilter(1);
    for (int p = 0; p < pensShown; ++p) {
        const TV_3DVECTOR at(static_cast<float>(p % 3 - 1) * 30.0f, 0.0f, static_cast<float>(p / 3) * 30.0f);
        if (!buildPen(p, at, p == 0, error))
            return false;
    }
    // Scenery: every pen and world model the data set has, cloned round the farm.
    std::vector<CTVMesh*> sources;
    for (const char* crop : crops)
        if (CTVMesh* m = mesh(std::string("Pens/") + crop + "/Pen.tvm", error))
            sources.push_back(m);
    if (CTVMesh* ground = mesh("World/Ground.tvm", error))
        ground->SetScale(1.0f, 1.0f, 1.0f);
    if (sources.empty())
        return false;
    for (int i = 0; i < kScenery; ++i) {
        CTVMesh* m = sources[static_cast<size_t>(i) % sources.size()]->Clone("", true);
        const float angle = static_cast<float>(i) * 0.105f;
        m->SetPosition(std::sin(angle) * 70.0f, 0.0f, 40.0f + std::cos(angle) * 70.0f);
        m->SetScale(0.3f, 0.3f, 0.3f);
    }
    for (CTVMesh* m : sources)
        m->SetEnabled(false);
    CTVMesh* storehouse = mesh("Storehouse/Storehouse.tvm", error);
    CTVActor* truck = actor("Truck/Truck 0.tva", error);
    if (!storehouse || !truck)
        return false;
    storehouse->SetPosition(0.0f, 0.0f, -25.0f);
    for (const TV_3DVECTOR& node : {TV_3DVECTOR(-20, 0, -20), TV_3DVECTOR(20, 0, -20), TV_3DVECTOR(20, 0, 20),
                                    TV_3DVECTOR(-20, 0, 20)})
        truckPath_.AddNode(node);
    truck->SetPath(&truckPath_, true);
    truck->FollowPath(4.0f, true);
    truck->PlayAnimation(2.0f);

    CTVCamera camera;
    camera.SetPosition(0.0f, 22.0f, -30.0f);
    camera.SetRotation(0.6f, 0.0f, 0.0f);
    sheets_ = makeSheets(5);
    font_ = sheets_.back();
    CTVGraphicEffect().FadeIn(1e9f);
    return true;
}

void PlayFrame::draw2D()
{
    CTVImmediate2D twoD;
    CTVMathLibrary math;
    twoD.Begin2D();
    // Products follow world points; all come from one sheet.
    for (const TV_3DVECTOR& p : productPoints_) {
        float x = 0.0f;
        float y = 0.0f;
        math.Project3DTo2D(p, &x, &y);
        twoD.DrawTexture(sheets_[0], x - 24, y - 24, 48, 48, 0, 24, 24, 0xFFFFFFFF, 0xFFFFFFFF,
                         0xFFFFFFFF, 0xFFFFFFFF, 0.0f, 0.0f, 0.25f, 0.25f);
    }
    // Interface sprites, grouped by sheet as the interface draws them.
    for (int i = 0; i < kSprites; ++i) {
        const int sheet = sheets_[static_cast<size_t>(1 + i * 3 / kSprites)];
        const float x = static_cast<float>((i * 83) % kWidth);
        const float y = static_cast<float>((i * 37) % kHeight);
        twoD.DrawTexture(sheet, x, y, 64, 64, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                         0xC0FFFFFF, 0.25f, 0.25f, 0.5f, 0.5f);
    }
    // Bitmap-font strings: one quad per glyph from the font page.
    for (int s = 0; s < kStrings; ++s)
        for (int g = 0; g < kGlyphsPerString; ++g)
            twoD.DrawTexture(font_, static_cast<float>(20 + g * 14), static_cast<float>(10 + s * 17), 14, 16, 0,
                             0, 0, 0xFF202020, 0xFF202020, 0xFF202020, 0xFF202020,
                             static_cast<float>(g) / 16.0f, 0.5f, static_cast<float>(g + 1) / 16.0f, 0.5625f);
    twoD.End2D();
}

double PlayFrame::frame(CTVEngine& engine)
{
    engine.BeginFrame(false);
    const auto start = std::chrono::steady_clock::now();
    tvscene::tickScene(*scene_, std::min(engine.GetFrameTime(), 100.0f));
    const double tickMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    gl::GlDevice::current()->scene().drawScene(tvscene::buildSceneView(*scene_));
    draw2D();
    engine.PresentFrame();
    ++frameNumber_;
    return tickMs;
}

struct Device {
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<CTVEngine> engine;
    std::string error;

    Device()
    {
        if (!platform::initialize() || !(window = platform::Window::create(kWidth, kHeight, false))) {
            error = "no window";
            return;
        }
        engine = std::make_unique<CTVEngine>();
        if (!engine->InitWindowed(window.get(), true))
            error = "no OpenGL 3.3 context";
        engine->SetFrameTimeSmoothing(true, 10);
    }
};

Device& device()
{
    static Device d;
    return d;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void playFrame(benchmark::State& state)
{
    Device& d = device();
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        return;
    }
    PlayFrame frame;
    std::string error;
    if (!frame.build(static_cast<int>(state.range(0)), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 10; ++i)
        frame.frame(*d.engine);
    std::vector<double> frames;
    std::vector<double> ticks;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ticks.push_back(frame.frame(*d.engine));
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const gl::DrawStats& stats = gl::GlDevice::current()->lastFrameStats();
    const double frameMs = median(frames);
    const double tickMs = median(ticks);
    state.counters["median_frame_ms"] = frameMs;
    state.counters["tick_ms"] = tickMs;
    state.counters["tick_share_pct"] = frameMs > 0.0 ? 100.0 * tickMs / frameMs : 0.0;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["stand_ins"] = frame.standIns();
}

} // namespace

// (a) the selected pen's seedlings only; (b) every pen's seedlings shown.
BENCHMARK(playFrame)->Arg(1)->Arg(9)->ArgName("pens")->Unit(benchmark::kMillisecond)->MinTime(3.0);

BENCHMARK_MAIN();
