/*
 * Converts a mesh or an animated actor into one binary glTF file by filling a tinygltf model and
 * saving it. Builder owns that model; its methods append data and return the index glTF uses to
 * refer to it, so whatever is referred to is added before its user. Raw bytes go into a single
 * buffer through view_, accessors describe them, and meshes, nodes and animation samplers point at
 * the accessors. Vertex normals are not exported, since the materials are unlit.
 */
#include "modelkit/GltfWriter.h"

#include <tiny_gltf.h>

#include <cstring>
#include <map>

namespace modelkit {
namespace {

constexpr int kArrayBuffer = 34962;
constexpr int kElementBuffer = 34963;

class Builder {
public:
    Builder()
    {
        model_.asset.version = "2.0";
        model_.asset.generator = "modelkit";
        tinygltf::Value::Object extras;
        extras["fps"] = tinygltf::Value(kFramesPerSecond);
        model_.asset.extras = tinygltf::Value(extras);
        // Listed as used but not as required, so a viewer without the extension may still load the
        // file and fall back on the plain material factors.
        model_.extensionsUsed.push_back("KHR_materials_unlit");
        // The one buffer and the one scene must exist from the start, because view_ and the write
        // functions address both as element 0.
        model_.buffers.emplace_back();
        model_.scenes.emplace_back();
        model_.defaultScene = 0;
    }

    // Stores the values as one accessor and returns its index. The components argument must agree
    // with type, as the element count is derived from it: 12 floats with 3 components give 4
    // elements. A target of 0 marks data that is neither vertices nor indices, such as animation
    // keys.
    int floats(const std::vector<float>& data, int type, int components, int target, bool bounds = false)
    {
        const int view = view_(data.data(), data.size() * sizeof(float), target);
        tinygltf::Accessor a;
        a.bufferView = view;
        a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        a.type = type;
        a.count = data.size() / components;
        if (bounds) {
            // The limits start inside out so that the first value of each component replaces both.
            // glTF demands them for positions and for animation times.
            a.minValues.assign(components, 1e30);
            a.maxValues.assign(components, -1e30);
            for (std::size_t i = 0; i < data.size(); ++i) {
                const auto c = i % components;
                a.minValues[c] = std::min(a.minValues[c], static_cast<double>(data[i]));
                a.maxValues[c] = std::max(a.maxValues[c], static_cast<double>(data[i]));
            }
        }
        model_.accessors.push_back(a);
        return static_cast<int>(model_.accessors.size()) - 1;
    }

    int indices(const std::vector<std::uint32_t>& idx, std::size_t vertexCount)
    {
        tinygltf::Accessor a;
        a.type = TINYGLTF_TYPE_SCALAR;
        a.count = idx.size();
        // With 65535 vertices the highest index is 65534, which fits 16 bits and stays clear of
        // 65535, a value glTF reserves as primitive restart. One vertex more would need it, so the
        // indices then take 32 bits.
        if (vertexCount <= 65535) {
            std::vector<std::uint16_t> small(idx.begin(), idx.end());
            // The narrowed copy may die at the end of this block because view_ copies the bytes.
            a.bufferView = view_(small.data(), small.size() * 2, kElementBuffer);
            a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
        } else {
            a.bufferView = view_(idx.data(), idx.size() * 4, kElementBuffer);
            a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
        }
        model_.accessors.push_back(a);
        return static_cast<int>(model_.accessors.size()) - 1;
    }

    // A glTF mesh of the non-empty groups, or -1 when there is nothing to draw.
    int mesh(const Mesh& m, const std::string& name)
    {
        tinygltf::Mesh out;
        out.name = name;
        for (int g = 0; g < kSurfaceCount; ++g) {
            const Geometry& geo = m.group(static_cast<Surface>(g));
            if (geo.indices.empty())
                continue;
            // The vertices are split into one tightly packed array per attribute. All three keep
            // the vertex order, since a single index list addresses them together.
            std::vector<float> pos, uv, col;
            for (const Vertex& v : geo.vertices) {
                pos.insert(pos.end(), {v.p.x, v.p.y, v.p.z});
                uv.insert(uv.end(), {v.uv.x, v.uv.y});
                col.insert(col.end(), {v.c.x, v.c.y, v.c.z, v.c.w});
            }
            tinygltf::Primitive p;
            p.mode = TINYGLTF_MODE_TRIANGLES;
            p.attributes["POSITION"] = floats(pos, TINYGLTF_TYPE_VEC3, 3, kArrayBuffer, true);
            p.attributes["TEXCOORD_0"] = floats(uv, TINYGLTF_TYPE_VEC2, 2, kArrayBuffer);
            p.attributes["COLOR_0"] = floats(col, TINYGLTF_TYPE_VEC4, 4, kArrayBuffer);
            p.indices = indices(geo.indices, geo.vertices.size());
            p.material = material(static_cast<Surface>(g));
            out.primitives.push_back(p);
        }
        if (out.primitives.empty())
            return -1;
        model_.meshes.push_back(out);
        return static_cast<int>(model_.meshes.size()) - 1;
    }

    // Appends a node and returns its position. Nothing is linked here: callers attach it to the
    // scene or to a parent. The rotation is in x, y, z, w order, as glTF expects.
    int node(const std::string& name, int mesh, const Pose& pose)
    {
        tinygltf::Node n;
        n.name = name;
        n.mesh = mesh;
        n.translation = {pose.t.x, pose.t.y, pose.t.z};
        n.rotation = {pose.r.x, pose.r.y, pose.r.z, pose.r.w};
        n.scale = {pose.s.x, pose.s.y, pose.s.z};
        model_.nodes.push_back(n);
        return static_cast<int>(model_.nodes.size()) - 1;
    }

    tinygltf::Model& model() { return model_; }

    bool write(const std::string& path)
    {
        tinygltf::TinyGLTF io;
        // The flags embed images and buffers, turn pretty printing off and choose the binary form,
        // so the result is one self-contained file.
        return io.WriteGltfSceneToFile(&model_, path, true, true, false, true);
    }

private:
    // Appends a copy of the bytes to the shared buffer and returns the index of a view on them.
    // The start is padded to a multiple of 4, because glTF wants data aligned to its component
    // size: after three 16-bit indices the buffer holds 6 bytes, so the next view begins at 8.
    int view_(const void* data, std::size_t bytes, int target)
    {
        auto& buf = model_.buffers[0].data;
        while (buf.size() % 4)
            buf.push_back(0);
        tinygltf::BufferView v;
        v.buffer = 0;
        v.byteOffset = buf.size();
        v.byteLength = bytes;
        v.target = target;
        buf.resize(buf.size() + bytes);
        // The destination is worked out from the offset after the resize, which may have moved the
        // storage.
        std::memcpy(buf.data() + v.byteOffset, data, bytes);
        model_.bufferViews.push_back(v);
        return static_cast<int>(model_.bufferViews.size()) - 1;
    }

    // Creates the material of a surface on first use and hands out the same index afterwards, so
    // meshes share at most one material per surface.
    int material(Surface s)
    {
        const auto found = materials_.find(s);
        if (found != materials_.end())
            return found->second;
        // Indexed by the numeric value of the surface, so the order must follow the enum.
        static const char* names[kSurfaceCount] = {"opaque", "double sided", "shadow"};
        tinygltf::Material m;
        m.name = names[static_cast<int>(s)];
        m.pbrMetallicRoughness.baseColorFactor = {1, 1, 1, 1};
        m.pbrMetallicRoughness.metallicFactor = 0;
        m.pbrMetallicRoughness.roughnessFactor = 1;
        m.extensions["KHR_materials_unlit"] = tinygltf::Value(tinygltf::Value::Object{});
        m.doubleSided = s == Surface::DoubleSided;
        // Only here does vertex alpha matter: the other surfaces keep the default opaque mode, in
        // which alpha is ignored.
        if (s == Surface::Shadow)
            m.alphaMode = "BLEND";
        model_.materials.push_back(m);
        const int index = static_cast<int>(model_.materials.size()) - 1;
        materials_[s] = index;
        return index;
    }

    tinygltf::Model model_;
    std::map<Surface, int> materials_;
};

// Adds a sampler and the channel that plays it on one property of a node. The input accessor with
// the key times is shared by all channels, so values must hold exactly one element per time.
void addChannel(tinygltf::Animation& anim, Builder& b, int input, int node, const char* path,
                const std::vector<float>& values, int type, int components)
{
    tinygltf::AnimationSampler s;
    s.input = input;
    s.output = b.floats(values, type, components, 0);
    s.interpolation = "LINEAR";
    anim.samplers.push_back(s);
    tinygltf::AnimationChannel c;
    // Refers to the sampler just pushed, so the sampler has to be added first.
    c.sampler = static_cast<int>(anim.samplers.size()) - 1;
    c.target_node = node;
    c.target_path = path;
    anim.channels.push_back(c);
}

}  // namespace

// Returns false without writing a file when the mesh has no indices in any group.
bool writeMesh(const Mesh& mesh, const std::string& path)
{
    Builder b;
    const int m = b.mesh(mesh, "mesh");
    if (m < 0)
        return false;
    b.model().scenes[0].nodes.push_back(b.node("root", m, {}));
    return b.write(path);
}

bool writeActor(const Actor& actor, const std::string& path)
{
    Builder b;
    const auto& nodes = actor.nodes();
    // A node without geometry is still added, with mesh -1, so that glTF node indices equal actor
    // indices. The parent links and the animation channels below rely on this.
    for (const Node& n : nodes)
        b.node(n.name, b.mesh(n.mesh, n.name), n.rest);
    // Linking waits until all nodes exist, so a parent may stand anywhere in the list.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].parent < 0)
            b.model().scenes[0].nodes.push_back(static_cast<int>(i));
        else
            b.model().nodes[nodes[i].parent].children.push_back(static_cast<int>(i));
    }
    // The last frame is included: a last frame of 10 gives 11 keys, the first at time 0.
    std::vector<float> times;
    for (int f = 0; f <= actor.lastFrame(); ++f)
        times.push_back(static_cast<float>(f) / kFramesPerSecond);
    tinygltf::Animation anim;
    anim.name = "timeline";
    const int input = b.floats(times, TINYGLTF_TYPE_SCALAR, 1, 0, true);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // The root always carries keys, so the timeline spans every frame.
        if (!nodes[i].animation && i != 0)
            continue;
        std::vector<float> t, r, s;
        Quat previous;
        for (int f = 0; f <= actor.lastFrame(); ++f) {
            Pose p = actor.poseAt(static_cast<int>(i), static_cast<float>(f));
            // Neighbouring keys in one hemisphere, so interpolation takes the short way.
            if (p.r.x * previous.x + p.r.y * previous.y + p.r.z * previous.z + p.r.w * previous.w < 0)
                p.r = {-p.r.x, -p.r.y, -p.r.z, -p.r.w};
            // Remembers the rotation as written, after any sign change, so each key is compared
            // with its real neighbour. For example, (0, 0, 0, -1) after (0, 0, 0, 1) has a dot
            // product of -1 and is stored as (0, 0, 0, 1), the same rotation.
            previous = p.r;
            t.insert(t.end(), {p.t.x, p.t.y, p.t.z});
            r.insert(r.end(), {p.r.x, p.r.y, p.r.z, p.r.w});
            s.insert(s.end(), {p.s.x, p.s.y, p.s.z});
        }
        const int node = static_cast<int>(i);
        addChannel(anim, b, input, node, "translation", t, TINYGLTF_TYPE_VEC3, 3);
        addChannel(anim, b, input, node, "rotation", r, TINYGLTF_TYPE_VEC4, 4);
        addChannel(anim, b, input, node, "scale", s, TINYGLTF_TYPE_VEC3, 3);
    }
    // The model receives a copy, so this must follow the last channel.
    b.model().animations.push_back(anim);
    return b.write(path);
}

}  // namespace modelkit
