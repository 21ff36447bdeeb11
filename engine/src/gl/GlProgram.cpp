/*
 * Compiles a vertex and a fragment body into one linked GL program and owns its name. build() puts
 * the same version line and defines before both bodies, so one pair of sources can yield several
 * variants. The name is stored only after a successful link, so id() stays 0 if a first build
 * fails.
 */
#include "gl/GlProgram.h"

#include <vector>

namespace gl {

namespace {

GLuint compile(GLenum type, const std::string& source, std::string& error)
{
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok)
        return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length is 0 when the driver has no message; one char then still leaves a valid empty
    // string.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = log.data();
    glDeleteShader(shader);
    return 0;
}

} // namespace

GlProgram::~GlProgram()
{
    if (id_)
        glDeleteProgram(id_);
}

bool GlProgram::build(const char* vertexBody, const char* fragmentBody, std::string& error,
                      const std::string& defines)
{
    const std::string header = "#version 330 core\n" + defines;
    const GLuint vs = compile(GL_VERTEX_SHADER, header + vertexBody, error);
    if (!vs)
        return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, header + fragmentBody, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL defers deleting an attached shader, so these calls only give up the names and the shaders
    // go with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = log;
        glDeleteProgram(program);
        return false;
    }
    id_ = program;
    return true;
}

} // namespace gl
