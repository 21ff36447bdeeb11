/*
 * Grows and softens coverage masks, returning a new mask of the same size and leaving the source
 * unchanged. Anything spreading past the border is lost, so callers need enough empty margin.
 */
#include "Mask.h"

#include <algorithm>
#include <cmath>

namespace art {

Mask Mask::dilated(float r) const
{
    if (r <= 0.0f)
        return *this;
    Mask out(w_, h_);
    const int k = static_cast<int>(std::ceil(r + 0.5f));
    struct Tap {
        int dx, dy;
        float weight;
    };
    std::vector<Tap> taps;
    for (int dy = -k; dy <= k; ++dy)
        for (int dx = -k; dx <= k; ++dx) {
            // Weights fade over one pixel at the rim: for r = 2, distance 1 gives 1, distance 2
            // gives 0.5 and distance 3 gives 0.
            const float w = std::clamp(r + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
            if (w > 0.0f)
                taps.push_back({dx, dy, w});
        }
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float m = 0.0f;
            for (const Tap& t : taps) {
                m = std::max(m, at(x + t.dx, y + t.dy) * t.weight);
                if (m >= 1.0f)
                    break;
            }
            out.v_[static_cast<size_t>(y) * w_ + x] = m;
        }
    return out;
}

Mask Mask::blurred(int r) const
{
    if (r <= 0)
        return *this;
    // Rows are averaged from a into b, then columns from b back into a. Cells are assigned
    // directly because put keeps the larger value and would retain the first pass. Pixels outside
    // count as zero, yet n stays 2r + 1, so borders darken.
    Mask a = *this, b(w_, h_);
    const float n = 2.0f * r + 1.0f;
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                float s = 0;
                for (int d = -r; d <= r; ++d)
                    s += a.at(x + d, y);
                b.v_[static_cast<size_t>(y) * w_ + x] = s / n;
            }
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                float s = 0;
                for (int d = -r; d <= r; ++d)
                    s += b.at(x, y + d);
                a.v_[static_cast<size_t>(y) * w_ + x] = s / n;
            }
    }
    return a;
}

} // namespace art
