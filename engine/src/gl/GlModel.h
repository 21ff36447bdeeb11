#pragma once

#include "gl/GlResources.h"

#include <vector>

namespace tvscene {
struct ModelData;
}

namespace gl {

// All primitives of a model in one vertex buffer, each vertex tagged with its node, and the
// triangles grouped by material, so that one object draws with few calls per material whatever
// its node count. Within a group the triangles run node by node, in the order the nodes first
// show over the animation, so that nodes the pose hides can be left out and the shown ones
// mostly join; and in pieces of at most kRunIndices indices. Each piece has a block of
// vertices of its own, no more than its index count, the blocks in the pieces' order, so
// neighbouring pieces join into one vertex range: software OpenGL transforms the vertex
// range of such a draw straight through, where a longer or open-ended draw sends each index
// through a small cache first. Shared by every clone of the model.
class GlModel : public GlResource {
public:
    static constexpr GLsizei kRunIndices = 1023;

    struct NodeRange {
        int node = 0;
        GLsizei firstIndex = 0;
        GLsizei count = 0;
        GLuint firstVertex = 0;
        GLuint lastVertex = 0;
    };
    struct Group {
        int texture = 0;
        bool doubleSided = false;
        std::vector<NodeRange> pieces;  // in index order, together the whole group
    };

    explicit GlModel(std::weak_ptr<const int> device);
    ~GlModel();

    void upload(const tvscene::ModelData& model);
    void bind() const { glBindVertexArray(vao_); }
    const std::vector<Group>& groups() const { return groups_; }

private:
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    std::vector<Group> groups_;
};

} // namespace gl
