#pragma once

#include <epoxy/gl.h>

namespace gl {

// Sampler objects for the four filters (0 nearest, 1 bilinear, 2 trilinear, 3 anisotropic),
// repeating for models and clamped to the edge for 2D.
class GlSamplers {
public:
    GlSamplers() = default;
    ~GlSamplers();
    GlSamplers(const GlSamplers&) = delete;
    GlSamplers& operator=(const GlSamplers&) = delete;

    void init();
    // Filters outside 0..3 count as bilinear.
    GLuint get(int filter, bool repeat) const;

private:
    GLuint samplers_[2][4] = {};
};

} // namespace gl
