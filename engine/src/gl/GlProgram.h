#pragma once

#include <epoxy/gl.h>

#include <string>

namespace gl {

// A linked vertex + fragment program; 0 when compiling or linking failed.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Builds the program from GLSL 3.30 bodies, each preceded by the version line and
    // `defines`; the driver's message goes to `error` on failure.
    bool build(const char* vertexBody, const char* fragmentBody, std::string& error,
               const std::string& defines = "");
    GLuint id() const { return id_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

} // namespace gl
