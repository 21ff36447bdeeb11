#pragma once

#include <cstddef>
#include <vector>

namespace art {

// A coverage picture (0..1 per pixel), used for glyphs and their outlines and shadows.
class Mask {
public:
    Mask() = default;
    Mask(int width, int height) : w_(width), h_(height), v_(static_cast<std::size_t>(width) * height, 0.0f) {}

    int width() const { return w_; }
    int height() const { return h_; }
    float at(int x, int y) const
    {
        return x < 0 || y < 0 || x >= w_ || y >= h_ ? 0.0f : v_[static_cast<std::size_t>(y) * w_ + x];
    }
    void put(int x, int y, float v)
    {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) {
            float& d = v_[static_cast<std::size_t>(y) * w_ + x];
            d = v > d ? v : d;
        }
    }

    // Grown by r pixels with a round, anti-aliased edge.
    Mask dilated(float r) const;
    // Box-blurred twice with the given radius.
    Mask blurred(int r) const;

private:
    int w_ = 0, h_ = 0;
    std::vector<float> v_;
};

} // namespace art
