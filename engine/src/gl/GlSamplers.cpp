/*
 * Makes one sampler object for each pairing of edge mode and filter, so that filtering is chosen
 * when drawing instead of being stored in each texture. init() needs a current GL context and must
 * run before get(), which returns 0 until then.
 */
#include "gl/GlSamplers.h"

#include <algorithm>

namespace gl {

GlSamplers::~GlSamplers()
{
    if (samplers_[0][0])
        glDeleteSamplers(8, &samplers_[0][0]);
}

void GlSamplers::init()
{
    glGenSamplers(8, &samplers_[0][0]);
    float maxAnisotropy = 1.0f;
    const bool anisotropic = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                             epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
    // The limit may be queried only where an extension offers it; elsewhere filter 3 stays the
    // same as trilinear.
    if (anisotropic)
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
    for (int wrap = 0; wrap < 2; ++wrap) {
        const GLint mode = wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        for (int filter = 0; filter < 4; ++filter) {
            const GLuint s = samplers_[wrap][filter];
            glSamplerParameteri(s, GL_TEXTURE_WRAP_S, mode);
            glSamplerParameteri(s, GL_TEXTURE_WRAP_T, mode);
            glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, filter == 0 ? GL_NEAREST : GL_LINEAR);
            const GLint minFilter = filter == 0 ? GL_NEAREST : filter == 1 ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR;
            glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, minFilter);
            // A driver limit of 8 gives 8 here, and one of 32 is held to 16.
            if (filter == 3 && anisotropic)
                glSamplerParameterf(s, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(16.0f, maxAnisotropy));
        }
    }
}

GLuint GlSamplers::get(int filter, bool repeat) const
{
    if (filter < 0 || filter > 3)
        filter = 1;
    return samplers_[repeat ? 1 : 0][filter];
}

} // namespace gl
