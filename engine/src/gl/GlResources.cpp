#include "gl/GlResources.h"

namespace gl {

GlTexture::GlTexture(std::weak_ptr<const int> device) : GlResource(std::move(device)) {}

GlTexture::~GlTexture()
{
    if (id_ && deviceAlive()) {
        glDeleteTextures(1, &id_);
        ++changes_;
    }
}

void GlTexture::upload(int width, int height, const std::uint8_t* rgba)
{
    if (!id_)
        glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    ++changes_;
}

} // namespace gl
