#include "gl/GlModel.h"

#include "scene/ModelData.h"
#include "scene/SceneView.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace gl {

namespace {

// The node index rides in the position's fourth component, which saves the vertex fetch an
// attribute.
struct ModelVertex {
    float position[3];
    float node;
    float uv[2];
    std::uint8_t color[4];
};

std::uint8_t toByte(float v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

struct VertexHash {
    std::size_t operator()(const ModelVertex& v) const
    {
        // FNV-1a over the vertex's bytes; the struct has no padding.
        std::size_t h = 14695981039346656037ull;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&v);
        for (std::size_t i = 0; i < sizeof v; ++i)
            h = (h ^ bytes[i]) * 1099511628211ull;
        return h;
    }
};

struct VertexEqual {
    bool operator()(const ModelVertex& a, const ModelVertex& b) const
    {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
};

static_assert(sizeof(ModelVertex) == 7 * sizeof(float), "ModelVertex must have no padding");

bool wellFormed(const tvscene::Primitive& p)
{
    const std::size_t vertices = p.positions.size() / 3;
    return vertices > 0 && p.positions.size() == vertices * 3 && p.uvs.size() == vertices * 2 &&
           p.colors.size() == vertices * 4;
}

// Appends a node's triangles to the ranges, joining them with the node's previous range.
void addRange(std::vector<GlModel::NodeRange>& ranges, int node, GLsizei first, GLsizei count)
{
    if (count == 0)
        return;
    if (!ranges.empty() && ranges.back().node == node) {
        ranges.back().count += count;
        return;
    }
    ranges.push_back({node, first, count});
}

// A model's triangles by material, over its distinct vertices.
struct Gathered {
    struct Material {
        std::vector<std::uint32_t> indices;
        std::vector<GlModel::NodeRange> nodes;  // firstIndex counts from the material's start
    };
    std::vector<ModelVertex> vertices;
    std::map<std::pair<int, bool>, Material> materials;
};

// The nodes by the frame of the animation they first show at, so that the nodes a frame shows
// tend to sit together and draw in few runs: growing plants hide most of their parts at first
// and swap some later.
std::vector<std::size_t> byAppearance(const tvscene::ModelData& model)
{
    std::vector<int> first(model.nodes.size(), model.lastFrame + 1);
    std::vector<TV_3DMATRIX> pose;
    for (int frame = model.lastFrame; frame >= 0; --frame) {
        model.pose(static_cast<float>(frame), pose);
        for (std::size_t n = 0; n < pose.size(); ++n)
            if (!tvscene::collapses(pose[n]))
                first[n] = frame;
    }
    std::vector<std::size_t> order(model.nodes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return first[a] < first[b]; });
    return order;
}

// Files often repeat a vertex for every triangle; equal vertices are found here, so that a
// piece stores and transforms each once.
Gathered gather(const tvscene::ModelData& model)
{
    Gathered out;
    std::unordered_map<ModelVertex, std::uint32_t, VertexHash, VertexEqual> known;
    std::vector<std::uint32_t> remap;
    for (const std::size_t n : byAppearance(model)) {
        const int mesh = model.nodes[n].mesh;
        if (mesh < 0 || mesh >= static_cast<int>(model.meshes.size()))
            continue;
        for (const tvscene::Primitive& p : model.meshes[static_cast<std::size_t>(mesh)].primitives) {
            if (!wellFormed(p))
                continue;
            const std::size_t count = p.positions.size() / 3;
            remap.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                ModelVertex v{};
                std::copy_n(&p.positions[i * 3], 3, v.position);
                std::copy_n(&p.uvs[i * 2], 2, v.uv);
                for (int c = 0; c < 4; ++c)
                    v.color[c] = toByte(p.colors[i * 4 + static_cast<std::size_t>(c)]);
                v.node = static_cast<float>(n);
                const auto [it, added] = known.try_emplace(v, static_cast<std::uint32_t>(out.vertices.size()));
                if (added)
                    out.vertices.push_back(v);
                remap[i] = it->second;
            }
            Gathered::Material& material = out.materials[{p.texture, p.doubleSided}];
            const auto before = static_cast<GLsizei>(material.indices.size());
            // A triangle naming a vertex outside its primitive is left out.
            for (std::size_t i = 0; i + 2 < p.indices.size(); i += 3)
                if (p.indices[i] < count && p.indices[i + 1] < count && p.indices[i + 2] < count)
                    for (std::size_t k = 0; k < 3; ++k)
                        material.indices.push_back(remap[p.indices[i + k]]);
            addRange(material.nodes, static_cast<int>(n), before,
                     static_cast<GLsizei>(material.indices.size()) - before);
        }
    }
    return out;
}

// The buffers' contents, piece by piece.
struct Layout {
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::unordered_map<std::uint32_t, std::uint32_t> blockOf;

    // Appends a piece with a block of vertices of its own: each vertex it names, once, in the
    // order first named.
    GlModel::NodeRange addPiece(int node, const std::uint32_t* source, GLsizei count,
                                const std::vector<ModelVertex>& from)
    {
        blockOf.clear();
        GlModel::NodeRange piece{node, static_cast<GLsizei>(indices.size()), count,
                                 static_cast<GLuint>(vertices.size()), 0};
        for (GLsizei i = 0; i < count; ++i) {
            const auto [it, added] = blockOf.try_emplace(source[i], static_cast<std::uint32_t>(vertices.size()));
            if (added)
                vertices.push_back(from[source[i]]);
            indices.push_back(it->second);
        }
        piece.lastVertex = static_cast<GLuint>(vertices.size()) - 1;
        return piece;
    }
};

void createBuffers(const Layout& layout, GLuint& vao, GLuint& vbo, GLuint& ibo)
{
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(layout.vertices.size() * sizeof(ModelVertex)),
                 layout.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(layout.indices.size() * sizeof(std::uint32_t)),
                 layout.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(ModelVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, color)));
    glBindVertexArray(0);
}

} // namespace

GlModel::GlModel(std::weak_ptr<const int> device) : GlResource(std::move(device)) {}

GlModel::~GlModel()
{
    if (!deviceAlive())
        return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

void GlModel::upload(const tvscene::ModelData& model)
{
    const Gathered gathered = gather(model);
    Layout layout;
    for (const auto& [key, material] : gathered.materials) {
        if (material.indices.empty())
            continue;
        Group group{key.first, key.second, {}};
        for (const NodeRange& range : material.nodes)
            for (GLsizei done = 0; done < range.count; done += kRunIndices) {
                const std::uint32_t* source = &material.indices[static_cast<std::size_t>(range.firstIndex + done)];
                group.pieces.push_back(
                    layout.addPiece(range.node, source, std::min(kRunIndices, range.count - done), gathered.vertices));
            }
        groups_.push_back(std::move(group));
    }
    // The fast path also checks one index past a draw's end, which the last piece lacks.
    if (!layout.indices.empty())
        layout.indices.push_back(0);
    createBuffers(layout, vao_, vbo_, ibo_);
}


} // namespace gl
