#pragma once

#include "Color.h"

#include <string>
#include <vector>

namespace art {

// An RGBA picture held premultiplied in floats, composited with "over".
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

    // Composites colour c (straight alpha) over pixel (x, y) with the given coverage.
    void blend(int x, int y, const Rgba& c, float coverage)
    {
        if (!contains(x, y) || coverage <= 0.0f)
            return;
        const float a = c.a * coverage;
        Px& d = px_[static_cast<size_t>(y) * w_ + x];
        const float k = 1.0f - a;
        d.r = c.r * a + d.r * k;
        d.g = c.g * a + d.g * k;
        d.b = c.b * a + d.b * k;
        d.a = a + d.a * k;
    }

    // Straight colour of a pixel; transparent outside.
    Rgba at(int x, int y) const;

    // Draws another canvas over this one with its top-left corner at (x, y).
    void draw(const Canvas& src, int x, int y);

    bool savePng(const std::string& path) const;

private:
    struct Px {
        float r = 0, g = 0, b = 0, a = 0;
    };
    int w_ = 0, h_ = 0;
    std::vector<Px> px_;
};

} // namespace art
