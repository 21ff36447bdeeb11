#pragma once

#include "gl/GlProgram.h"
#include "scene/SceneView.h"

#include <epoxy/gl.h>

#include <string>
#include <vector>

struct SDL_Window;

// A 2D rectangle in pixels of the frame; quads of one run share a draw call.
struct Quad2D {
    float x, y, width, height;
    int run;
};

// The same work as a play frame by the simplest means: the triangles the renderer submits,
// transformed once into clip space, drawn with a constant colour straight into the window,
// a call per material of each object, with the same depth test, culling and blending, and
// the same 2D quads.
class Yardstick {
public:
    Yardstick() = default;
    ~Yardstick();
    Yardstick(const Yardstick&) = delete;
    Yardstick& operator=(const Yardstick&) = delete;

    bool init(int width, int height, std::string& error);
    // Takes a frame's work: the triangles of the view's shown nodes and the 2D quads.
    void load(const tvscene::SceneView& view, const std::vector<Quad2D>& quads);
    void frame(SDL_Window* window);
    int drawCalls() const { return static_cast<int>(draws_.size()); }
    int triangles() const { return triangles_; }

private:
    struct Draw {
        GLint first;
        GLsizei count;
        bool blended;
        bool cull;
        bool is2D;
    };

    void addItem(const tvscene::SceneView& view, const tvscene::DrawItem& item);
    void add2D(const std::vector<Quad2D>& quads);
    void apply(const Draw& d);

    gl::GlProgram program_;
    GLint color_ = -1;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    std::vector<float> clip_;  // x, y, z, w per vertex
    std::vector<Draw> draws_;
    int triangles_ = 0;
    int width_ = 0;
    int height_ = 0;
};
