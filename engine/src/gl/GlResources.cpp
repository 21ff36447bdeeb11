/*
 * Creates, fills and deletes a texture's storage on the device, counting each creation and
 * deletion in one counter shared by all textures; allocate must come before write.
 */
#include "gl/GlResources.h"

#include <algorithm>

namespace gl {

GlTexture::GlTexture(std::weak_ptr<const int> device) : GlResource(std::move(device)) {}

GlTexture::~GlTexture()
{
    release();
}

void GlTexture::release()
{
    // With the device gone, its context took the texture along, so only the name is forgotten.
    if (id_ && deviceAlive()) {
        glDeleteTextures(1, &id_);
        ++changes_;
    }
    id_ = 0;
}

void GlTexture::allocate(int width, int height, int levels)
{
    release();
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // Immutable storage takes texels in half the time on a software device.
    static const bool immutable = epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
    if (immutable) {
        glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, width, height);
    } else {
        // The max stops a side at 1: 256x64 at level 7 gives 2x1, not 2x0.
        for (int level = 0; level < levels; ++level)
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, std::max(1, width >> level), std::max(1, height >> level), 0,
                         GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Without this limit, a chain that stops short of 1x1 would be incomplete for mipmapped
        // sampling.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    }
    ++changes_;
    // Widened before multiplying, so large sizes don't overflow int.
    levelBytes_ = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

void GlTexture::write(int level, int y, int width, int rows, const std::uint8_t* rgba)
{
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, y, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

} // namespace gl
