// Checks the pictures, sprite scripts and fonts that the art generator writes into the run
// folder: they load through the framework, hold the sprites their readers index, and every
// rectangle lies inside its picture.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "RunFolder.h"

#include "engine/CTVTextureManager.h"
#include "framework/TScreen2D.h"
#include "framework/TSprite.h"
#include "framework/TSpriteFactory.h"
#include "framework/TText.h"
#include "framework/TWindow.h"

namespace fs = std::filesystem;
using kelc::tv3du::TScreen2D;
using kelc::tv3du::TSprite;
using kelc::tv3du::TSpriteFactory;
using kelc::tv3du::TText;

namespace {

std::string slashes(std::string p)
{
    for (char& c : p)
        if (c == '\\')
            c = '/';
    return p;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// RGBA pixels of a picture, decoded once per file.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    unsigned alpha(int x, int y) const { return px[(static_cast<size_t>(y) * w + x) * 4 + 3]; }
};

const Picture& picture(const std::string& path)
{
    static std::map<std::string, Picture> cache;
    auto it = cache.find(path);
    if (it != cache.end())
        return it->second;
    Picture p;
    int n = 0;
    if (unsigned char* data = stbi_load(path.c_str(), &p.w, &p.h, &n, 4)) {
        p.px.assign(data, data + static_cast<size_t>(p.w) * p.h * 4);
        stbi_image_free(data);
    }
    return cache.emplace(path, std::move(p)).first->second;
}

// The run folder as the working directory and a 1920 x 1200 2D layer with a texture list.
class RunFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string run = runFolder();
        ASSERT_TRUE(fs::is_directory(run)) << "no run folder at " << run;
        saved_ = fs::current_path();
        fs::current_path(run);
        kelc::tv3du::TVideoMode& mode = kelc::tv3du::TWindow::instance.currentMode;
        savedMode_ = mode;
        mode.width = 1920;
        mode.height = 1200;
        screen_ = std::make_unique<TScreen2D>();
        screen_->textureManager = std::make_unique<CTVTextureManager>();
        screen_->setActualResolution(1920, 1200);
        TScreen2D::instance = screen_.get();
    }
    void TearDown() override
    {
        TScreen2D::instance = nullptr;
        screen_.reset();
        kelc::tv3du::TWindow::instance.currentMode = savedMode_;
        if (!saved_.empty())
            fs::current_path(saved_);
    }

    TV_TEXTURE textureSize(int texture) const { return screen_->textureManager->GetTextureInfo(texture); }

private:
    fs::path saved_;
    kelc::tv3du::TVideoMode savedMode_;
    std::unique_ptr<TScreen2D> screen_;
};

struct ScriptCase {
    const char* path;
    unsigned sprites;
};

// Every sprite script and the number of sprites its reader indexes.
const ScriptCase kScripts[] = {
    {"Data\\Scripts\\Menu\\Sprites.dat", 29},
    {"Data\\Scripts\\Game.dat", 3},
    {"Data\\Scripts\\Interface\\Bar sprites.dat", 4},
    {"Data\\Scripts\\Interface\\Order sprites.dat", 38},
    {"Data\\Scripts\\Interface\\Crop sprites.dat", 9},
    {"Data\\Scripts\\Interface\\Crop boar sprites.dat", 9},
    {"Data\\Scripts\\Interface\\Indicator sprites.dat", 9},
    {"Data\\Scripts\\Interface\\Buy sprites.dat", 9},
    {"Data\\Scripts\\Interface\\Feed sprites.dat", 9},
    {"Data\\Scripts\\Tutorial sprites.dat", 11},
    {"Data\\Scripts\\Shop Sprites.dat", 144},
    {"Data\\Scripts\\Story.dat", 3},
};

// The sections of a sprite script as plain text: "[name]" lines, then key=value lines with a
// single '=', no '[' in a value, no carriage return, unique names and the seven keys in order.
std::vector<std::string> readSections(const std::string& text, std::vector<std::string>& errors)
{
    static const std::vector<std::string> keys{"Texture filename", "Texture x", "Texture y", "Texture width",
                                               "Texture height",   "Position x", "Position y"};
    std::vector<std::string> names;
    std::vector<std::string> seen;
    std::istringstream in(text);
    std::string line;
    const auto close = [&] {
        if (!names.empty() && seen != keys)
            errors.push_back("keys of [" + names.back() + "]");
        seen.clear();
    };
    while (std::getline(in, line)) {
        if (line.find('\r') != std::string::npos)
            errors.push_back("carriage return in " + line);
        if (line.empty())
            continue;
        if (line.front() == '[') {
            close();
            if (line.back() != ']' || line.find('[', 1) != std::string::npos)
                errors.push_back("header " + line);
            names.push_back(line.substr(1, line.size() - 2));
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos || line.find('=', eq + 1) != std::string::npos ||
            line.find_first_of("[]") != std::string::npos || line.find(" =") != std::string::npos ||
            line.find("= ") != std::string::npos)
            errors.push_back("entry " + line);
        else
            seen.push_back(line.substr(0, eq));
    }
    close();
    const std::set<std::string> unique(names.begin(), names.end());
    if (unique.size() != names.size())
        errors.push_back("repeated section names");
    return names;
}

} // namespace

TEST_F(RunFolder, SpriteScriptsLoadWithTheirSpriteCountsAndRectanglesInsideTheirPictures)
{
    for (const ScriptCase& sc : kScripts) {
        SCOPED_TRACE(sc.path);
        std::vector<std::string> errors;
        const std::vector<std::string> names = readSections(readFile(slashes(sc.path)), errors);
        EXPECT_EQ(errors, std::vector<std::string>{});
        EXPECT_EQ(names.size(), sc.sprites);

        TSpriteFactory factory;
        ASSERT_TRUE(factory.loadFromScript(sc.path));
        ASSERT_EQ(factory.sprites.size(), sc.sprites);
        for (unsigned i = 0; i < sc.sprites; ++i) {
            const TSprite& s = *factory.getSprite(i);
            const TV_TEXTURE size = textureSize(s.texture);
            EXPECT_GT(s.srcWidth, 0) << i;
            EXPECT_GT(s.srcHeight, 0) << i;
            EXPECT_LE(s.srcX + s.srcWidth, size.Width) << "sprite " << i;
            EXPECT_LE(s.srcY + s.srcHeight, size.Height) << "sprite " << i;
        }
    }
}

// Size relations that the screens' layouts rely on.
TEST_F(RunFolder, PicturesKeepTheSizeRelationsOfTheirLayouts)
{
    const auto load = [](TSpriteFactory& f, const char* path) { ASSERT_TRUE(f.loadFromScript(path)); };
    TSpriteFactory menu, shop, story, crops, buys, orders;
    load(menu, "Data\\Scripts\\Menu\\Sprites.dat");
    load(shop, "Data\\Scripts\\Shop Sprites.dat");
    load(story, "Data\\Scripts\\Story.dat");
    load(crops, "Data\\Scripts\\Interface\\Crop sprites.dat");
    load(buys, "Data\\Scripts\\Interface\\Buy sprites.dat");
    load(orders, "Data\\Scripts\\Interface\\Order sprites.dat");
    if (HasFatalFailure())
        return;
    // Backgrounds cover the design screen, or they are shifted instead of centred.
    for (const TSprite* bg : {menu.getSprite(0), shop.getSprite(143)}) {
        EXPECT_GE(bg->srcWidth, 1920.0f);
        EXPECT_GE(bg->srcHeight, 1200.0f);
    }
    // Story pages are scaled and placed by the first one.
    for (unsigned i = 1; i < 3; ++i) {
        EXPECT_EQ(story.getSprite(i)->srcWidth, story.getSprite(0)->srcWidth);
        EXPECT_EQ(story.getSprite(i)->srcHeight, story.getSprite(0)->srcHeight);
    }
    // Pen icons share one size (hints use icon 0), and so do the Buy buttons and the
    // time overlays with their icons.
    for (unsigned c = 1; c < 9; ++c) {
        EXPECT_EQ(crops.getSprite(c)->srcWidth, crops.getSprite(0)->srcWidth) << c;
        EXPECT_EQ(crops.getSprite(c)->srcHeight, crops.getSprite(0)->srcHeight) << c;
        EXPECT_EQ(buys.getSprite(c)->srcWidth, buys.getSprite(0)->srcWidth) << c;
    }
    for (unsigned t = 0; t < 18; ++t) {
        EXPECT_EQ(orders.getSprite(2 * t + 1)->srcWidth, orders.getSprite(2 * t)->srcWidth) << t;
        EXPECT_EQ(orders.getSprite(2 * t + 1)->srcHeight, orders.getSprite(2 * t)->srcHeight) << t;
    }
}

// Indicators and order-time overlays slide their source rectangle down by up to its own
// height: that area must be inside the picture and clear.
TEST_F(RunFolder, SlidingRectanglesHaveAClearAreaBelowThem)
{
    struct Slide {
        const char* script;
        unsigned count, first, last, step;
    };
    const Slide slides[] = {{"Data\\Scripts\\Interface\\Indicator sprites.dat", 9, 0, 8, 1},
                            {"Data\\Scripts\\Interface\\Order sprites.dat", 38, 1, 35, 2}};
    for (const Slide& sl : slides) {
        SCOPED_TRACE(sl.script);
        TSpriteFactory factory;
        ASSERT_TRUE(factory.loadFromScript(sl.script));
        ASSERT_EQ(factory.sprites.size(), sl.count);
        const std::vector<std::string> files = [&] {
            std::vector<std::string> f;
            std::istringstream in(readFile(slashes(sl.script)));
            std::string line;
            while (std::getline(in, line))
                if (line.rfind("Texture filename=", 0) == 0)
                    f.push_back(slashes(line.substr(17)));
            return f;
        }();
        for (unsigned i = sl.first; i <= sl.last; i += sl.step) {
            const TSprite& s = *factory.getSprite(i);
            const Picture& pic = picture(files[i]);
            const int x0 = static_cast<int>(s.srcX), y0 = static_cast<int>(s.srcY + s.srcHeight);
            const int w = static_cast<int>(s.srcWidth), h = static_cast<int>(s.srcHeight);
            ASSERT_LE(y0 + h, pic.h) << "sprite " << i;
            unsigned opaque = 0;
            for (int y = y0; y < y0 + h; ++y)
                for (int x = x0; x < x0 + w; ++x)
                    opaque += pic.alpha(x, y) != 0;
            EXPECT_EQ(opaque, 0u) << "sprite " << i;
        }
    }
}

// Every texture costs its full size in video memory: packed atlases end within a gutter and
// a 4-pixel rounding of their furthest sprite (indicators with the clear area they slide into).
TEST_F(RunFolder, PackedAtlasesEndAtTheirFurthestSprite)
{
    const std::set<std::string> packed{"Data/Images/Menu.png", "Data/Images/Boards.png", "Data/Images/Interface.png",
                                       "Data/Images/Tutorial.png", "Data/Images/Shop.png",
                                       "Data/Images/Shop descriptions 1.png", "Data/Images/Shop descriptions 2.png",
                                       "Data/Images/Shop descriptions 3.png", "Data/Images/Shop extras.png"};
    std::map<std::string, std::pair<float, float>> furthest;
    for (const ScriptCase& sc : kScripts) {
        TSpriteFactory factory;
        ASSERT_TRUE(factory.loadFromScript(sc.path)) << sc.path;
        const bool slides = std::string(sc.path).find("Indicator") != std::string::npos;
        std::istringstream in(readFile(slashes(sc.path)));
        std::string line;
        for (unsigned i = 0; std::getline(in, line);) {
            if (line.rfind("Texture filename=", 0) != 0)
                continue;
            const TSprite& s = *factory.getSprite(i++);
            auto& [right, bottom] = furthest[slashes(line.substr(17))];
            right = std::max(right, s.srcX + s.srcWidth);
            bottom = std::max(bottom, s.srcY + s.srcHeight * (slides ? 2 : 1));
        }
    }
    for (const std::string& file : packed) {
        SCOPED_TRACE(file);
        ASSERT_EQ(furthest.count(file), 1u);
        const Picture& pic = picture(file);
        EXPECT_LE(pic.w, furthest[file].first + 8);
        EXPECT_LE(pic.h, furthest[file].second + 8);
    }
}

// Products.png holds product type t in the 96 x 96 cell at column t % 6, row t / 6; the order
// icons are those cells.
TEST_F(RunFolder, ProductPicturesAreCellsOfOneAtlas)
{
    const Picture& products = picture("Data/Images/Products.png");
    EXPECT_EQ(products.w, 576);
    EXPECT_EQ(products.h, 288);
    TSpriteFactory orders;
    ASSERT_TRUE(orders.loadFromScript("Data\\Scripts\\Interface\\Order sprites.dat"));
    for (int t = 0; t < 18; ++t) {
        const TSprite& icon = *orders.getSprite(static_cast<unsigned>(2 * t));
        EXPECT_FLOAT_EQ(icon.srcX, (t % 6) * 96.0f) << t;
        EXPECT_FLOAT_EQ(icon.srcY, (t / 6) * 96.0f) << t;
        EXPECT_FLOAT_EQ(icon.srcWidth, 96.0f) << t;
        // Every cell holds a picture.
        unsigned opaque = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x)
                opaque += products.alpha((t % 6) * 96 + x, (t / 6) * 96 + y) > 128;
        EXPECT_GT(opaque, 96u * 96u / 8) << t;
    }
}

// Pictures read by rectangles fixed in code or in plain scripts rather than sprite scripts.
TEST_F(RunFolder, FixedRectanglePicturesAreLargeEnough)
{
    const Picture& intro = picture("Data/Images/Intro.png");
    EXPECT_GE(intro.w, 1470);
    EXPECT_GE(intro.h, 1172);
    const Picture& pause = picture("Data/Images/Pause menu.png");
    EXPECT_GE(pause.w, 400);
    EXPECT_GE(pause.h, 288 + 140);
}

// The money panel's cash field is 320 pixels wide in the interface picture, which the screen
// draws at the font's own scale; the cash of the last goal has to fit it.
TEST_F(RunFolder, TheLargeFontFitsTheLastGoalsCashInItsField)
{
    TText font;
    ASSERT_TRUE(font.load("Data\\Fonts\\Interface large.fnt"));
    float width = 0;
    for (const char16_t c : std::u16string(u"$ 14 000"))
        width += font.glyphFor(c)->xadvance;
    EXPECT_LE(width, 320.0f);
}

TEST_F(RunFolder, FontsLoadWithOnePageAndTheCharactersTheGameDraws)
{
    const char* const fonts[] = {"Data\\Fonts\\Menu font.fnt",        "Data\\Fonts\\Board Font.fnt",
                                 "Data\\Fonts\\Interface large.fnt",  "Data\\Fonts\\Interface medium.fnt",
                                 "Data\\Fonts\\Interface small.fnt",  "Data\\Fonts\\Shop paper.fnt"};
    const std::u16string needed = u" 0123456789$:/+-xABCZabcz";
    for (const char* path : fonts) {
        SCOPED_TRACE(path);
        const std::string text = readFile(slashes(path));
        // The reader takes every "file" as a page name: only the page line may hold one.
        size_t files = 0;
        for (size_t at = text.find("file"); at != std::string::npos; at = text.find("file", at + 1))
            ++files;
        EXPECT_EQ(files, 1u);
        EXPECT_EQ(text.find('\r'), std::string::npos);

        TText font;
        ASSERT_TRUE(font.load(path));
        for (const char16_t c : needed)
            EXPECT_NE(font.glyphFor(c), nullptr) << static_cast<char>(c);
        EXPECT_GT(font.glyphFor(u' ')->xadvance, 0.0f);
        const TV_TEXTURE page = textureSize(font.glyphFor(u'0')->texture);
        for (const auto& g : font.glyphs) {
            EXPECT_EQ(g.texture, font.glyphFor(u'0')->texture) << g.id;
            EXPECT_LE(g.x + g.width, page.Width) << g.id;
            EXPECT_LE(g.y + g.height, page.Height) << g.id;
        }
        // "$ 1 000" keeps its spaces: seven advances.
        float sum = 0;
        for (const char16_t c : std::u16string(u"$ 1 000"))
            sum += font.glyphFor(c)->xadvance;
        EXPECT_FLOAT_EQ(font.textWidth(u"$ 1 000", 1.0f), sum * 100.0f / 1920.0f);
    }
}
