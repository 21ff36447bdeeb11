// A small program on the framework: a window with a state that draws a mesh, an actor walking
// a path, sprites and bitmap text, with screen fades in and out. Runs offscreen for a few
// frames and ends itself.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "../FrameworkFixture.h"
#include "GlbBuilder.h"
#include "framework/TCfgFile.h"
#include "framework/TModel.h"
#include "framework/TScreen2D.h"
#include "framework/TSpriteFactory.h"
#include "framework/TText.h"
#include "framework/TWindow.h"

#include "engine/CTVActor.h"
#include "engine/CTVCamera.h"
#include "engine/CTVGraphicEffect.h"
#include "engine/CTVPath.h"
#include "engine/CTVScene.h"

using namespace kelc::tv3du;

namespace {

// A box of half size h standing on y = 0, each face in its own colour.
void addBox(std::vector<float>& positions, std::vector<float>& colours, std::vector<std::uint16_t>& indices, float h,
            float y0)
{
    // Corners are in units of h, with y running from 0 to 2. For h = 0.5 and y0 = 0 the box spans
    // -0.5 to 0.5 sideways and 0 to 1 in height. The faces share no corners, since a shared vertex
    // could carry only one colour.
    const float faces[6][4][3] = {
        {{-1, 0, -1}, {1, 0, -1}, {1, 2, -1}, {-1, 2, -1}}, {{1, 0, 1}, {-1, 0, 1}, {-1, 2, 1}, {1, 2, 1}},
        {{-1, 0, 1}, {-1, 0, -1}, {-1, 2, -1}, {-1, 2, 1}}, {{1, 0, -1}, {1, 0, 1}, {1, 2, 1}, {1, 2, -1}},
        {{-1, 2, -1}, {1, 2, -1}, {1, 2, 1}, {-1, 2, 1}},   {{-1, 0, 1}, {1, 0, 1}, {1, 0, -1}, {-1, 0, -1}},
    };
    const float tints[6][3] = {{0.9f, 0.5f, 0.2f}, {0.8f, 0.4f, 0.2f}, {0.4f, 0.7f, 0.3f},
                               {0.3f, 0.6f, 0.3f}, {0.95f, 0.85f, 0.5f}, {0.3f, 0.2f, 0.1f}};
    for (int f = 0; f < 6; ++f) {
        // The number of vertices stored so far, at three floats each. The second face starts at 4,
        // so its indices do not point back into the first.
        const auto base = static_cast<std::uint16_t>(positions.size() / 3);
        for (const auto& corner : faces[f]) {
            positions.insert(positions.end(), {corner[0] * h, y0 + corner[1] * h, corner[2] * h});
            colours.insert(colours.end(), {tints[f][0], tints[f][1], tints[f][2], 1.0f});
        }
        // Two triangles that share the diagonal from corner 0 to corner 2. Seen from outside the
        // box both run counter-clockwise, which glTF takes as the front side; another order would
        // turn the faces inwards.
        for (const int i : {0, 2, 1, 0, 3, 2})
            indices.push_back(static_cast<std::uint16_t>(base + i));
    }
}

// Puts the box's data into the builder and returns just the JSON primitive that refers to it by
// number. The text is therefore valid only for the same builder, and the call must come before
// build().
std::string boxPrimitive(fixture::GlbBuilder& glb, float h, float y0)
{
    std::vector<float> positions, colours;
    std::vector<std::uint16_t> indices;
    addBox(positions, colours, indices, h, y0);
    const int p = glb.addFloats(positions, "VEC3", 3, true);
    const int c = glb.addFloats(colours, "VEC4", 4);
    const int i = glb.addIndices(indices);
    return "{\"attributes\":{\"POSITION\":" + std::to_string(p) + ",\"COLOR_0\":" + std::to_string(c) +
           "},\"indices\":" + std::to_string(i) + "}";
}

std::string crateModel()
{
    fixture::GlbBuilder glb;
    const std::string box = boxPrimitive(glb, 1.0f, 0.0f);
    return glb.build("\"scenes\":[{\"nodes\":[0]}],\"nodes\":[{\"mesh\":0}],\"meshes\":[{\"primitives\":[" + box + "]}]");
}

// A body with a head that nods over frames 0..30.
std::string walkerModel()
{
    fixture::GlbBuilder glb;
    const std::string body = boxPrimitive(glb, 0.5f, 0.0f);
    const std::string head = boxPrimitive(glb, 0.3f, 0.0f);
    const int times = glb.addFloats({0.0f, 0.5f, 1.0f}, "SCALAR", 1, true);
    // A quaternion holds the sine and cosine of half the angle, so 0.3 gives a turn of 0.6 radians
    // about x. The head is upright at 0 s, tipped at 0.5 s and upright again at 1 s, so the clip
    // ends as it began.
    const float s = std::sin(0.3f), c = std::cos(0.3f);
    const int turns = glb.addFloats({0, 0, 0, 1, s, 0, 0, c, 0, 0, 0, 1}, "VEC4", 4);
    // The head is a child of the body and is raised by 1, the body's height of 2 * 0.5, so it sits
    // on top. The animation channel targets node 1, the head, and leaves the body still.
    return glb.build(
        "\"scenes\":[{\"nodes\":[0]}],"
        "\"nodes\":[{\"mesh\":0,\"children\":[1]},{\"mesh\":1,\"translation\":[0,1,0]}],"
        "\"meshes\":[{\"primitives\":[" + body + "]},{\"primitives\":[" + head + "]}],"
        "\"animations\":[{\"samplers\":[{\"input\":" + std::to_string(times) + ",\"output\":" + std::to_string(turns) +
        "}],\"channels\":[{\"sampler\":0,\"target\":{\"node\":1,\"path\":\"rotation\"}}]}]");
}

// A 3 x 5 pixel font, each pixel 4 x 4 texels, in one page.
const std::string kFontCharacters = "0123456789DEMO ";
// One entry per character of kFontCharacters, in the same order, because writeFont() uses one
// index for both. Each string is five rows of three pixels: 111 101 101 101 111 is the 0.
const std::array<const char*, 15> kFontRows = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111",
    "110101101101110", "111100111100111", "101111111101101", "111101101101111", "000000000000000"};
// A glyph covers 12 x 20 texels of its cell. That leaves 4 free columns on the right and 2 free
// lines above and below, which keep neighbours apart when the texture is filtered.
constexpr int kCellWidth = 16;
constexpr int kCellHeight = 24;

void writeFont(const TempFolder& folder)
{
    const int width = kCellWidth * static_cast<int>(kFontCharacters.size());
    // The empty texels are white with a zero alpha byte, so filtering at a glyph's edge blends the
    // alpha without darkening the colour.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * kCellHeight), 0x00FFFFFF);
    std::string chars;
    for (std::size_t g = 0; g < kFontCharacters.size(); ++g) {
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                if (kFontRows[g][row * 3 + col] != '1')
                    continue;
                for (int dy = 0; dy < 4; ++dy)
                    for (int dx = 0; dx < 4; ++dx)
                        pixels[static_cast<std::size_t>((2 + row * 4 + dy) * width + g * kCellWidth + col * 4 + dx)] =
                            0xFFFFFFFF;
            }
        }
        // The id is the character code and x the left edge of its cell: the 0 gets id=48 x=0, the
        // D gets id=68 x=160.
        chars += "char id=" + std::to_string(static_cast<int>(kFontCharacters[g])) + " x=" +
                 std::to_string(g * kCellWidth) + " y=0 width=16 height=24 xoffset=0 yoffset=0 xadvance=16 page=0\n";
    }
    fixture::writePixels(folder / "Demo_0.tga", width, kCellHeight, pixels);
    // The page is named without a folder, so the picture is written next to the .fnt file.
    folder.write("Demo.fnt", "info face=\"Demo\" size=24\ncommon lineHeight=24 pages=1\npage id=0 file=\"Demo_0.tga\"\n"
                             "chars count=" + std::to_string(kFontCharacters.size()) + "\n" + chars);
}

void writeSprites(const TempFolder& folder)
{
    std::vector<std::uint32_t> pixels(64 * 32);
    // The left half is opaque blue. The right half is partly transparent, and its green rises by 8
    // a row up to 248 in row 31, so it stays within its byte.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            pixels[static_cast<std::size_t>(y * 64 + x)] =
                x < 32 ? 0xFF3080D0u : (0xC0000000u | static_cast<std::uint32_t>(y * 8) << 8 | 0xE0);
    fixture::writePixels(folder / "Panel.tga", 64, 32, pixels);
    // The script gets the picture's path inside the temporary folder, so finding it does not
    // depend on a Data folder in the working directory.
    const std::string picture = folder / "Panel.tga";
    folder.write("Sprites.dat", "[Sky]\nTexture filename=" + picture +
                                    "\nTexture x=0\nTexture y=0\nTexture width=32\nTexture height=32\n"
                                    "Position x=2\nPosition y=2\n\n[Badge]\nTexture filename=" + picture +
                                    "\nTexture x=32\nTexture y=0\nTexture width=32\nTexture height=32\n"
                                    "Position x=80\nPosition y=10\n");
}

// Call load() before the state is registered and entered: onEnter(), update() and render() use
// what it creates. The run ends when update() returns false. The folder is held by reference and
// must outlive the state.
class DemoState : public TEventsListener {
public:
    explicit DemoState(const TempFolder& folder) : folder_(folder) {}

    bool load()
    {
        scene_ = std::make_unique<CTVScene>();
        crate_.scene = scene_.get();
        walker_.scene = scene_.get();
        const std::string crate = folder_.write("Crate.tvm", crateModel());
        const std::string walker = folder_.write("Walker.tva", walkerModel());
        if (!crate_.load(kelc::file::Section{"Crate", {{"Model", crate}, {"Blend", "no"}, {"Test", "0"}, {"Color", "-1"}}}) ||
            !walker_.load(kelc::file::Section{"Walker", {{"Model", walker}, {"Blend", "no"}, {"Test", "0"}, {"Color", "-1"}}}))
            return false;
        for (const auto& node : {TV_3DVECTOR(-4, 0, -4), TV_3DVECTOR(4, 0, -4), TV_3DVECTOR(4, 0, 4), TV_3DVECTOR(-4, 0, 4)})
            path_.AddNode(node);
        // The actor gets the path's address, which is why the path is a member and not a local of
        // load(). Its nodes are the corners of an 8 x 8 square on the ground.
        walker_.actor->SetPath(&path_, true);
        walker_.actor->FollowPath(6.0f, true);
        walker_.actor->PlayAnimation(1.0f);
        CTVCamera camera;
        // From 9 up and 14 back, a downward pitch of 0.55 meets the ground after 9 / tan(0.55),
        // about 14.7, which is close to the origin. The whole square is laid out around that
        // point.
        camera.SetPosition(0.0f, 9.0f, -14.0f);
        camera.SetRotation(0.55f, 0.0f, 0.0f);
        writeSprites(folder_);
        writeFont(folder_);
        // Both loads read files that the two calls above have just written.
        return sprites_.loadFromScript(folder_ / "Sprites.dat") && font_.load(folder_ / "Demo.fnt");
    }

    void onEnter(TEventsListener*) override
    {
        fade_.FadeIn(150.0f);
        for (const auto& sprite : sprites_.sprites) {
            sprite->scaleX = 8.0f; // the pictures are small; the design screen is 1920 x 1200
            sprite->scaleY = 8.0f;
        }
        sprites_.getSprite(0)->fadeIn();
        sprites_.getSprite(1)->bobbing = true;
    }
    bool onEvent(const TEvent*) override { return true; }

    bool update(float dt, unsigned) override
    {
        ++frames;
        for (const auto& sprite : sprites_.sprites)
            sprite->update(dt);
        if (frames == 20)
            fade_.FadeOut(100.0f);
        // The frame check keeps a fade-in that is already over from being taken for the end. Only
        // from frame 21 on does a finished fade mean the fade-out.
        if (frames > 20 && fade_.IsFadeFinished()) {
            // Kept in a public field, so the test can see after the run that the walker moved.
            walkerProgress = walker_.actor->GetPathPosition();
            fadedOut = true;
            return false;
        }
        // A limit for a fade that does not finish. The loop then still ends, but fadedOut stays
        // false and the test fails.
        return frames < 2000;
    }

    bool render() override
    {
        // The scene comes first, so that sprites and text lie over it. The 2D drawing has to stay
        // between beginFrame() and End2D().
        scene_->RenderAll(true, true);
        TScreen2D::instance->beginFrame();
        for (const auto& sprite : sprites_.sprites)
            sprite->draw();
        // The font has only digits, the letters D, E, M and O, and the space, so the label must
        // keep to these. They are ASCII, which makes copying char by char to UTF-16 correct.
        const std::string label = "DEMO " + std::to_string(frames);
        font_.print(30.0f, 82.0f, std::u16string(label.begin(), label.end()), 0xFFFFE080, 4.0f);
        TScreen2D::instance->immediate2D->End2D();
        return true;
    }

    int frames = 0;
    bool fadedOut = false;
    float walkerProgress = 0.0f;

private:
    const TempFolder& folder_;
    // Declared before the models, which hold a plain pointer to it. Members are destroyed in
    // reverse order, so the scene outlives both.
    std::unique_ptr<CTVScene> scene_;
    TModel crate_;
    TModel walker_;
    CTVPath path_;
    CTVGraphicEffect fade_;
    TSpriteFactory sprites_;
    TText font_;
};

// Asks the system to end the program from its third frame on.
class TerminatedState : public TEventsListener {
public:
    bool onEvent(const TEvent*) override { return true; }
    bool update(float, unsigned) override
    {
        // The equality raises the signal once. The loop may need further frames to notice it, so
        // the test asks for at least 3 frames and for fewer than the limit of 500.
        if (++frames == 3)
            std::raise(SIGTERM);
        return frames < 500;
    }
    bool render() override { return true; }

    int frames = 0;
};

} // namespace

TEST(Demo, RunsFramesOffscreenAndEndsAfterItsFadeOut)
{
    TempFolder folder;
    TWindow& window = TWindow::instance;
    TVideoMode mode = window.currentMode;
    mode.width = 640;
    mode.height = 480;
    mode.fullscreen = false;
    ASSERT_TRUE(window.setVideoMode(mode));
    if (!window.init()) {
        // shutdown() also follows a failed init(), to release what had been set up by then. A
        // machine without a display skips the test instead of failing it.
        window.shutdown();
        GTEST_SKIP() << "no window or OpenGL device here";
    }
    {
        // The inner block destroys the demo with its scene, models and sprites before shutdown()
        // takes the window down.
        DemoState demo(folder);
        ASSERT_TRUE(demo.load());
        window.stateManager.registerState(&demo, "Demo state");
        window.stateManager.changeState("Demo state");
        window.run();
        // The manager was given a pointer to a local object. Unregistering it and clearing current
        // leaves no pointer behind when the block ends.
        window.stateManager.unregisterState("Demo state");
        window.stateManager.current = nullptr;
        EXPECT_TRUE(demo.fadedOut);
        EXPECT_GT(demo.frames, 20);
        EXPECT_GT(demo.walkerProgress, 0.0f);
    }
    window.shutdown();
}

TEST(Demo, TerminationSignalEndsTheLoopLikeAQuitMessage)
{
    TWindow& window = TWindow::instance;
    TVideoMode mode = window.currentMode;
    mode.width = 320;
    mode.height = 240;
    mode.fullscreen = false;
    ASSERT_TRUE(window.setVideoMode(mode));
    if (!window.init()) {
        window.shutdown();
        GTEST_SKIP() << "no window or OpenGL device here";
    }
    TerminatedState state;
    window.stateManager.registerState(&state, "Terminated");
    window.stateManager.changeState("Terminated");
    window.run();
    window.stateManager.unregisterState("Terminated");
    // The state is a local here too, so the shared manager must let go of it before the test
    // returns.
    window.stateManager.current = nullptr;
    EXPECT_GE(state.frames, 3);
    EXPECT_LT(state.frames, 500) << "the loop ran on after SIGTERM";
    EXPECT_EQ(window.message.code, platform::WM_QUIT);
    window.shutdown();
}
