#pragma once
#include "TgaPicture.h"

// A 2D layer that stands without a window, and the interface's data, for the interface tests.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ScreenFixture.h"

#include "framework/TSprite.h"
#include "game/common/EffectPlayer.h"

namespace fixture {

// A sprite with a source rectangle of the given pixel size and no texture; on the 1920 x 1200
// screen 12 pixels of height are 1 percent.
inline kelc::tv3du::TSprite sizedSprite(float width, float height)
{
    kelc::tv3du::TSprite sprite;
    sprite.srcWidth = width;
    sprite.srcHeight = height;
    sprite.loadedWidth = width;
    sprite.loadedHeight = height;
    return sprite;
}

// Records the effects asked for, as (group, entry).
struct EffectRecorder : game::EffectPlayer {
    void playEffect(int group, int entry) override { played.emplace_back(group, entry); }
    std::vector<std::pair<int, int>> played;
};

// The interface's sprite scripts, fonts and one picture under Data/ of the working directory.
// Sizes on the 1920 x 1200 screen, in percent (width x height): bar 20 x 10 at the bottom-right,
// menu button 5 x 10, pen icons 10 x 10 at (0, -1), indicators 2 x 5, Buy and Feed buttons
// 10 x 5 at x 100, product icons and overlays 5 x 8, the failed mark 10 x 5, card 10 x 15.
// Every font glyph is 5 percent wide at scale 1.
class InterfaceData {
public:
    struct Rect {
        int x, y, width, height;
        float posX = 0.0f, posY = 0.0f;
    };

    InterfaceData()
    {
        writePicture("Data/Images/ui.tga", 64, 64);
        writePicture("Data/Fonts/font.tga", 16, 16);
        writeScript("Bar sprites", {{0, 0, 384, 120, 78, 86}, {0, 0, 4, 4}, {0, 200, 96, 120, 90, 40},
                                    {0, 400, 38, 24}});
        std::vector<Rect> order;
        for (int t = 0; t < 18; ++t) {
            order.push_back({t * 100, 0, 96, 96});
            order.push_back({t * 100, 100, 96, 96});
        }
        order.push_back({0, 300, 192, 60});
        order.push_back({0, 400, 192, 180});
        writeScript("Order sprites", order);
        writeScript("Crop sprites", perPen({0, 0, 192, 120, 0, -1}));
        writeScript("Crop boar sprites", perPen({0, 200, 192, 120}));
        writeScript("Indicator sprites", perPen({0, 400, 38, 60}));
        writeScript("Buy sprites", perPen({0, 500, 192, 60, 100, 70}));
        writeScript("Feed sprites", perPen({0, 600, 192, 60, 100, 60}));
        for (const char* size : {"large", "medium", "small"})
            writeFont(std::string("Data/Fonts/Interface ") + size + ".fnt");
    }

    static void writeScript(const std::string& name, const std::vector<Rect>& sprites)
    {
        std::string text;
        for (size_t i = 0; i < sprites.size(); ++i) {
            const Rect& r = sprites[i];
            text += "[Sprite " + std::to_string(i) + "]\nTexture filename=Data\\Images\\ui.tga\nTexture x=" +
                    std::to_string(r.x) + "\nTexture y=" + std::to_string(r.y) + "\nTexture width=" +
                    std::to_string(r.width) + "\nTexture height=" + std::to_string(r.height) +
                    "\nPosition x=" + std::to_string(r.posX) + "\nPosition y=" + std::to_string(r.posY) + "\n\n";
        }
        write("Data/Scripts/Interface/" + name + ".dat", text);
    }

    static std::vector<Rect> perPen(Rect r)
    {
        std::vector<Rect> sprites;
        for (int c = 0; c < 9; ++c) {
            sprites.push_back(r);
            r.x += 200;
        }
        return sprites;
    }

private:
    static void write(const std::string& path, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static void writePicture(const std::string& path, int width, int height)
    {
        write(path, fixture::whiteTga(width, height));
    }

    static void writeFont(const std::string& path)
    {
        const std::string chars = "0123456789$+-/ ";
        std::string text = "info face=\"Test\" size=32\ncommon lineHeight=32 base=26 scaleW=64 scaleH=64 pages=1\n"
                           "page id=0 file=\"font.tga\"\nchars count=" + std::to_string(chars.size()) + "\n";
        for (const char c : chars)
            text += "char id=" + std::to_string(static_cast<int>(c)) +
                    " x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=96 page=0 chnl=15\n";
        write(path, text);
    }
};

} // namespace fixture
