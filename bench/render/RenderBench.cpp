// Renders a play frame offscreen at 1280x720 from the run folder's data: the selected pen with
// its animated seedlings, machines and magazine, the scenery, the storehouse, the truck on its
// path, product sprites that follow world points, a 2D interface of sprites and glyph strings,
// and a running fade. Each frame takes turns with a yardstick frame of the same work drawn by
// the simplest means (Yardstick.h); the ratio of the two medians is the renderer's overhead.
// Run: SDL_VIDEODRIVER=offscreen build/<dir>/bench/render/bench_render

#include "engine/Engine.h"
#include "gl/GlDevice.h"
#include "gl/GlSceneRenderer.h"
#include "platform/PathResolver.h"
#include "platform/Platform.h"
#include "platform/Window.h"
#include "scene/SceneView.h"

#include "RunFolder.h"
#include "Yardstick.h"

#include <benchmark/benchmark.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kActorsPerPen = 24;
constexpr int kProducts = 40;
constexpr int kSprites = 150;
constexpr int kStrings = 40;
constexpr int kGlyphsPerString = 10;

const char* const crops[] = {"Apple", "Carrot", "Chicken", "Cow", "Currant", "Fish", "Sheep", "Tomato", "Wheat"};

// The entries of a script in file order (key=value lines; section lines skipped).
struct Script {
    std::vector<std::pair<std::string, std::string>> entries;

    bool read(const std::string& path)
    {
        std::ifstream in(platform::resolvePath(path));
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const size_t eq = line.find('=');
            if (eq != std::string::npos && line[0] != '[')
                entries.emplace_back(line.substr(0, eq), line.substr(eq + 1));
        }
        return !entries.empty();
    }
    std::string text(const std::string& key) const
    {
        for (const auto& [k, v] : entries)
            if (k == key)
                return v;
        return {};
    }
    float number(const std::string& key) const { return std::strtof(text(key).c_str(), nullptr); }
    TV_3DVECTOR vector(const std::string& prefix) const
    {
        return {number(prefix + " x"), number(prefix + " y"), number(prefix + " z")};
    }
};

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

// The game's scene for one play frame, laid out from its own scripts: World.dat scenery, the
// pens at their nodes with the seedlings of their fields, the selected pen's machines and
// magazine, the storehouse and the truck driving round it.
class PlayFrame {
public:
    bool build(int pensShown, std::string& error);
    // One frame; returns the engine tick's milliseconds.
    double frame(CTVEngine& engine);
    // A frame without time passing or a fade, the same on every run.
    void still(CTVEngine& engine);
    int objects() const { return objects_; }
    // The 2D quads of the last frame, the fade over the whole frame last.
    const std::vector<Quad2D>& quads2D() const { return quads2D_; }
    const tvscene::SceneView& view() { return tvscene::buildSceneView(*scene_); }

private:
    CTVMesh* mesh(const std::string& path, std::string& error);
    CTVActor* actor(const std::string& path, std::string& error);
    bool buildWorld(std::string& error);
    bool buildPen(int crop, bool selected, std::string& error);
    bool buildMachines(const std::string& folder, const std::string& crop, CTVNode& node, std::string& error);
    bool buildMagazine(const Script& pen, const TV_3DVECTOR& at, std::string& error);
    void draw2D();

    std::unique_ptr<CTVScene> scene_ = std::make_unique<CTVScene>();
    CTVPath truckPath_;
    std::vector<TV_3DVECTOR> productPoints_;
    std::vector<int> sheets_;
    std::vector<Quad2D> quads2D_;
    int objects_ = 0;
    bool fadingIn_ = false;
};

CTVMesh* PlayFrame::mesh(const std::string& path, std::string& error)
{
    CTVMesh* m = scene_->CreateMesh();
    if (!m->LoadTVM(path)) {
        error = "can't load " + path;
        return nullptr;
    }
    ++objects_;
    return m;
}

CTVActor* PlayFrame::actor(const std::string& path, std::string& error)
{
    CTVActor* a = scene_->CreateActor();
    if (!a->LoadTVA(path)) {
        error = "can't load " + path;
        return nullptr;
    }
    a->PlayAnimation(1.0f);
    ++objects_;
    return a;
}

bool PlayFrame::buildWorld(std::string& error)
{
    Script world;
    if (!world.read("Data\\Scripts\\World.dat")) {
        error = "no World.dat";
        return false;
    }
    // Each entry: kind, model, then position, rotation and scale as nine values.
    const auto& e = world.entries;
    for (size_t i = 0; i + 10 < e.size() + 1; ) {
        if (e[i].first != "Kind") {
            ++i;
            continue;
        }
        const bool isActor = e[i].second == "actor";
        const std::string model = e[i + 1].second;
        float v[9] = {};
        for (int k = 0; k < 9 && i + 2 + static_cast<size_t>(k) < e.size(); ++k)
            v[k] = std::strtof(e[i + 2 + static_cast<size_t>(k)].second.c_str(), nullptr);
        i += 11;
        if (isActor) {
            CTVActor* a = actor(model, error);
            if (!a)
                return false;
            a->SetPosition(v[0], v[1], v[2]);
            a->SetRotation(v[3], v[4], v[5]);
            a->SetScale(v[6], v[7], v[8]);
            continue;
        }
        CTVMesh* m = mesh(model, error);
        if (!m)
            return false;
        m->SetPosition(v[0], v[1], v[2]);
        m->SetRotation(v[3], v[4], v[5]);
        m->SetScale(v[6], v[7], v[8]);
    }
    return true;
}

bool PlayFrame::buildMachines(const std::string& folder, const std::string& crop, CTVNode& node, std::string& error)
{
    for (const char* kind : {"Processing", "Production", "Resource"}) {
        Script machine;
        machine.read(folder + kind + " " + crop + ".dat");
        CTVActor* a = actor(machine.text("Model"), error);
        if (!a)
            return false;
        a->AttachTo(TV_PARENT_NODE, node.GetIndex());
        a->SetPosition(machine.vector("Position"));
    }
    return true;
}

bool PlayFrame::buildMagazine(const Script& pen, const TV_3DVECTOR& at, std::string& error)
{
    CTVMesh* raw = mesh(pen.text("Palette model"), error);
    CTVMesh* processed = raw ? mesh(pen.text("Processed palette model"), error) : nullptr;
    CTVActor* rawBox = processed ? actor(pen.text("Box model"), error) : nullptr;
    CTVActor* processedBox = rawBox ? actor(pen.text("Processed box model"), error) : nullptr;
    if (!processedBox)
        return false;
    for (auto* hidden : {raw, processed})
        hidden->SetEnabled(false);
    rawBox->SetEnabled(false);
    processedBox->SetEnabled(false);
    const char* names[] = {"Palette 1", "Palette 2", "Palette 3", "Processed palette"};
    for (int p = 0; p < 4; ++p) {
        CTVMesh* palette = (p < 3 ? raw : processed)->Clone("", true);
        palette->SetEnabled(true);
        const TV_3DVECTOR local = pen.vector(names[p]);
        const TV_3DVECTOR base(at.x + local.x, at.y + local.y, at.z + local.z);
        palette->SetPosition(base);
        for (int b = 0; b < 4; ++b) {
            CTVActor* box = (p < 3 ? rawBox : processedBox)->Clone();
            box->SetEnabled(true);
            box->SetAnimationLoop(false);
            box->SetPosition(base.x - 0.6f + 1.2f * static_cast<float>(b % 2), 0.4f,
                             base.z - 0.6f + 1.2f * static_cast<float>(b / 2));
            box->PlayAnimation(2.0f);
        }
        objects_ += 5;
    }
    return true;
}

bool PlayFrame::buildPen(int crop, bool selected, std::string& error)
{
    const std::string folder = std::string("Data\\Scripts\\Pens\\") + crops[crop] + "\\";
    Script pen;
    if (!pen.read(folder + "Pen " + crops[crop] + ".dat")) {
        error = std::string("no pen script for ") + crops[crop];
        return false;
    }
    Script seedlingScript;
    seedlingScript.read(folder + "Seedling " + crops[crop] + ".dat");
    const TV_3DVECTOR at = pen.vector("Position");
    CTVNode* node = scene_->CreateNode();
    node->SetPosition(at);
    CTVMesh* penMesh = mesh(pen.text("Model"), error);
    if (!penMesh)
        return false;
    penMesh->AttachTo(TV_PARENT_NODE, node->GetIndex(), -1, true, false);
    // The seedling model named by the pen's folder; the field's cells as a 6 x 4 grid.
    CTVActor* seedling = actor(std::string("Data\\Models\\Pens\\") + crops[crop] + "\\Seedling.tva", error);
    if (!seedling)
        return false;
    seedling->SetEnabled(false);
    for (int i = 0; i < kActorsPerPen; ++i) {
        CTVActor* clone = seedling->Clone();
        clone->SetEnabled(true);
        clone->SetPosition(at.x - 7.5f + static_cast<float>(i % 6) * 3.0f, 0.0f,
                           at.z - 4.5f + static_cast<float>(i / 6) * 3.0f);
        clone->SetAnimationFrame(static_cast<float>(i));
        clone->PlayAnimation(1.0f);
        ++objects_;
    }
    if (!selected)
        return true;
    if (!buildMachines(folder, crops[crop], *node, error) || !buildMagazine(pen, at, error))
        return false;
    for (int i = 0; i < kProducts; ++i)
        productPoints_.push_back({at.x - 7.0f + static_cast<float>(i % 8) * 2.0f, 0.5f,
                                  at.z - 5.0f + static_cast<float>(i / 8) * 2.5f});
    CTVCamera camera;
    const TV_3DVECTOR target = pen.vector("Camera target");
    camera.SetPosition(at.x + target.x, at.y + target.y, at.z + target.z);
    camera.SetRotation(std::atan2(target.y, -target.z), 0.0f, 0.0f);
    return true;
}

bool PlayFrame::build(int pensShown, std::string& error)
{
    scene_->SetTextureFilter(1);
    if (!buildWorld(error))
        return false;
    for (int p = 0; p < pensShown; ++p)
        if (!buildPen(p, p == 0, error))
            return false;
    Script store;
    store.read("Data\\Scripts\\Storehouse.dat");
    CTVMesh* storehouse = mesh(store.text("Model"), error);
    Script truckScript;
    truckScript.read("Data\\Scripts\\Truck.dat");
    CTVActor* truck = storehouse ? actor(truckScript.text("Model"), error) : nullptr;
    if (!truck)
        return false;
    const TV_3DVECTOR s = store.vector("Position");
    storehouse->SetPosition(s);
    for (const TV_3DVECTOR& node : {TV_3DVECTOR(s.x + 12, 0, s.z - 20), TV_3DVECTOR(s.x + 50, 0, s.z - 20),
                                    TV_3DVECTOR(s.x + 50, 0, s.z - 50), TV_3DVECTOR(s.x + 12, 0, s.z - 50)})
        truckPath_.AddNode(node);
    truck->SetPath(&truckPath_, true);
    truck->FollowPath(4.0f, true);
    truck->PlayAnimation(2.0f);
    sheets_ = makeSheets(5);
    return true;
}

void PlayFrame::draw2D()
{
    CTVImmediate2D twoD;
    CTVMathLibrary math;
    quads2D_.clear();
    twoD.Begin2D();
    // Products follow world points; all come from one sheet.
    for (const TV_3DVECTOR& p : productPoints_) {
        float x = 0.0f;
        float y = 0.0f;
        math.Project3DTo2D(p, &x, &y);
        twoD.DrawTexture(sheets_[0], x - 24, y - 24, 48, 48, 0, 24, 24, 0xFFFFFFFF, 0xFFFFFFFF,
                         0xFFFFFFFF, 0xFFFFFFFF, 0.0f, 0.0f, 0.25f, 0.25f);
        quads2D_.push_back({x - 24, y - 24, 48, 48, 0});
    }
    // Interface sprites, grouped by sheet as the interface draws them.
    for (int i = 0; i < kSprites; ++i) {
        const int run = 1 + i * 3 / kSprites;
        const int sheet = sheets_[static_cast<size_t>(run)];
        const float x = static_cast<float>((i * 83) % kWidth);
        const float y = static_cast<float>((i * 37) % kHeight);
        twoD.DrawTexture(sheet, x, y, 64, 64, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                         0xC0FFFFFF, 0.25f, 0.25f, 0.5f, 0.5f);
        quads2D_.push_back({x, y, 64, 64, run});
    }
    // Bitmap-font strings: one quad per glyph from the font page.
    const int font = sheets_.back();
    for (int s = 0; s < kStrings; ++s)
        for (int g = 0; g < kGlyphsPerString; ++g) {
            twoD.DrawTexture(font, static_cast<float>(20 + g * 14), static_cast<float>(10 + s * 17), 14, 16, 0,
                             0, 0, 0xFF202020, 0xFF202020, 0xFF202020, 0xFF202020,
                             static_cast<float>(g) / 16.0f, 0.5f, static_cast<float>(g + 1) / 16.0f, 0.5625f);
            quads2D_.push_back({static_cast<float>(20 + g * 14), static_cast<float>(10 + s * 17), 14, 16, 4});
        }
    twoD.End2D();
    // The running fade covers the whole frame.
    quads2D_.push_back({0, 0, kWidth, kHeight, 5});
}

double PlayFrame::frame(CTVEngine& engine)
{
    // A fade is always running, in and out by turns.
    CTVGraphicEffect fade;
    if (fade.IsFadeFinished())
        (fadingIn_ = !fadingIn_) ? fade.FadeIn(2000.0f) : fade.FadeOut(2000.0f);
    engine.BeginFrame(false);
    const auto start = std::chrono::steady_clock::now();
    tvscene::tickScene(*scene_, std::min(engine.GetFrameTime(), 100.0f));
    const double tickMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    gl::GlDevice::current()->scene().drawScene(tvscene::buildSceneView(*scene_));
    draw2D();
    engine.PresentFrame();
    return tickMs;
}

void PlayFrame::still(CTVEngine& engine)
{
    engine.BeginFrame(false);
    tvscene::tickScene(*scene_, 0.0f);
    gl::GlDevice::current()->scene().drawScene(tvscene::buildSceneView(*scene_));
    draw2D();
    engine.PresentFrame();
}

struct Device {
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<CTVEngine> engine;
    std::string error;

    Device()
    {
        // The scripts name their files relative to the run folder, as in the game.
        std::filesystem::current_path(runFolder());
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
    Yardstick yardstick;
    if (!yardstick.init(kWidth, kHeight, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The two take turns, back to back, so that both see the same load on the shared machine.
    // Every kRetake turns the yardstick takes the work of the frame just drawn: often enough
    // to follow the animation, seldom enough that the untimed pause leaves the pipelining of
    // the other turns alone. The yardstick frame after a pause is not counted.
    constexpr int kRetake = 32;
    std::vector<double> frames;
    std::vector<double> ticks;
    std::vector<double> yardsticks;
    std::vector<double> drawCalls;
    std::vector<double> triangles;
    std::vector<double> yardstickTriangles;
    int turn = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        ticks.push_back(frame.frame(*d.engine));
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        const gl::DrawStats& stats = gl::GlDevice::current()->lastFrameStats();
        drawCalls.push_back(stats.drawCalls);
        triangles.push_back(stats.triangles);
        const bool retake = turn++ % kRetake == 0;
        if (retake)
            yardstick.load(frame.view(), frame.quads2D());
        yardstickTriangles.push_back(yardstick.triangles());
        start = std::chrono::steady_clock::now();
        yardstick.frame(d.window->sdlWindow());
        if (!retake)
            yardsticks.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const double frameMs = median(frames);
    const double tickMs = median(ticks);
    const double yardstickMs = median(yardsticks);
    state.counters["median_frame_ms"] = frameMs;
    state.counters["yardstick_ms"] = yardstickMs;
    state.counters["ratio"] = yardstickMs > 0.0 ? frameMs / yardstickMs : 0.0;
    state.counters["yardstick_draw_calls"] = yardstick.drawCalls();
    state.counters["yardstick_triangles"] = median(yardstickTriangles);
    state.counters["tick_ms"] = tickMs;
    state.counters["tick_share_pct"] = frameMs > 0.0 ? 100.0 * tickMs / frameMs : 0.0;
    state.counters["draw_calls"] = median(drawCalls);
    state.counters["triangles"] = median(triangles);
    state.counters["objects"] = frame.objects();
}

// Writes a still frame of each case as <prefix>pens<n>.png, to compare renderer changes by.
bool grabFrames(const std::string& prefix)
{
    Device& d = device();
    if (!d.error.empty()) {
        std::fprintf(stderr, "%s\n", d.error.c_str());
        return false;
    }
    gl::GlDevice::current()->setFrameGrabs(true);
    for (const int pens : {1, 9}) {
        PlayFrame frame;
        std::string error;
        if (!frame.build(pens, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
        frame.still(*d.engine);
        const std::vector<std::uint8_t> rgba = gl::GlDevice::current()->readPixels(0, 0, kWidth, kHeight);
        const std::string path = prefix + "pens" + std::to_string(pens) + ".png";
        if (!stbi_write_png(path.c_str(), kWidth, kHeight, 4, rgba.data(), kWidth * 4))
            return false;
    }
    return true;
}

} // namespace

// (a) the selected pen's seedlings only; (b) every pen's seedlings shown.
BENCHMARK(playFrame)->Arg(1)->Arg(9)->ArgName("pens")->Unit(benchmark::kMillisecond)->MinTime(3.0);

// GLENROW_RENDER_GRAB=<prefix> writes the still frames instead of measuring.
int main(int argc, char** argv)
{
    if (const char* prefix = std::getenv("GLENROW_RENDER_GRAB"))
        return grabFrames(prefix) ? 0 : 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
