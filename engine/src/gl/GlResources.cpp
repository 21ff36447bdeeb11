/*
 * Creates, fills and frees a texture's GL name, counting each upload and deletion in a counter
 * shared by all textures.
 */
#include "gl/GlResources.h"

namespace gl {

GlTexture::GlTexture(std::weak_ptr<const int> device) : GlResource(std::move(device)) {}

GlTexture::~GlTexture()
{
    release();
}

void GlTexture::release()
{
    if (id_ && deviceAlive()) {
        glDeleteTextures(1, &id_);
        ++changes_;
    }
    id_ = 0;
}

void GlTexture::upload(int width, int height, const std::uint8_t* rgba)
{
    if (!id_)
        glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Builds the chain from level 0, so it must follow glTexImage2D; mipmapped samplers need every
    // level.
    glGenerateMipmap(GL_TEXTURE_2D);
    ++changes_;
    levelBytes_ = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

} // namespace gl
