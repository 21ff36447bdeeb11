#pragma once

#include "Canvas.h"

#include <string>
#include <vector>

namespace art {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// One picture file made of many sprites, packed bottom-left along a skyline with a gutter.
class Atlas {
public:
    // `file` is the picture's path below the run folder, written with '/'.
    Atlas(std::string file, int width, int height, int gutter = 4);

    // Packs a picture; with clearBelow an equally large transparent area is kept below it
    // (for sprites whose source rectangle slides down). Returns the rectangle of the picture.
    Rect place(const Canvas& picture, bool clearBelow = false);
    // Draws a picture at a fixed place (for atlases whose layout is given).
    Rect put(const Canvas& picture, int x, int y);

    const std::string& file() const { return file_; }
    // The path as the game's scripts name it, with backslashes.
    std::string gamePath() const;
    bool save(const std::string& runDir) const;
    bool ok() const { return ok_; }
    // No message when a picture does not fit (callers that retry with a larger size).
    void quiet() { quiet_ = true; }
    // Saves only the part holding placed pictures, so the game's texture costs no more than
    // its content; sprite coordinates stay, as the game derives them from the loaded size.
    void fitToContent() { fit_ = true; }

private:
    struct Segment {
        int x, y, w;
    };
    std::string file_;
    Canvas canvas_;
    int gutter_;
    std::vector<Segment> skyline_;
    int usedW_ = 0, usedH_ = 0;
    bool ok_ = true;
    bool quiet_ = false;
    bool fit_ = false;
};

// A sprite script: one section per sprite, in index order, with unique names.
class SpriteScript {
public:
    void add(const std::string& name, const std::string& gamePath, const Rect& r, float posX = 0, float posY = 0);
    void add(const std::string& name, const Atlas& atlas, const Rect& r, float posX = 0, float posY = 0)
    {
        add(name, atlas.gamePath(), r, posX, posY);
    }
    size_t size() const { return count_; }
    bool save(const std::string& runDir, const std::string& file) const;

private:
    std::string text_;
    std::vector<std::string> names_;
    size_t count_ = 0;
    bool ok_ = true;
};

std::string toGamePath(const std::string& file);
// Saves several atlases at once, one thread each; false when any fails.
bool saveAll(const std::string& runDir, const std::vector<const Atlas*>& atlases);

} // namespace art
