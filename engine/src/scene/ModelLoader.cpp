/*
 * Reads a binary glTF model and converts it into triangle lists, a node hierarchy and animation
 * sampled once per frame. loadModelFile fetches the bytes and passes them to loadModelMemory,
 * where tinygltf parses them through callbacks that confine external files to the model's folder.
 * Loader::run then converts the parsed model, in an order its steps depend on. Accessor data is
 * read through elements(), which checks the range first. A failing step returns false with a
 * reason in the shared error string, and the caller gets null.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <string_view>

#include "platform/Files.h"
#include "platform/PathResolver.h"
#include "scene/Globals.h"
#include "scene/Math.h"
#include "scene/ModelData.h"

// The glTF reader is compiled into this file under a namespace of its own, so that other
// code may link its own copy of the library.
#define tinygltf tvscene_gltf
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <tiny_gltf.h>
#pragma GCC diagnostic pop

namespace tvscene {
namespace {

namespace gltf = tvscene_gltf;

// Limits tested before memory is set aside: 16,777,216 elements per accessor, 100,000 timeline
// frames, and 67,108,864 floats of animation samples per model.
constexpr std::size_t kMaxElements = std::size_t{1} << 24;
constexpr int kMaxFrames = 100000;
constexpr std::size_t kMaxSamples = std::size_t{1} << 26;

// A checked view of an accessor's elements inside its buffer.
struct Elements {
    // Points into the model's own buffer, so it is usable only while that buffer exists unchanged.
    const unsigned char* base = nullptr;
    // Bytes from one element's start to the next; more than the element's size when attributes are
    // interleaved.
    std::size_t stride = 0;
    std::size_t count = 0;
    int components = 0;
    int componentType = 0;
    bool normalized = false;
};

// The result is false in every case, so a check can record its reason and leave in one return
// statement, also on the right of an "or".
bool fail(std::string& error, const std::string& reason)
{
    error = reason;
    return false;
}

// Checks a view against its buffer before any of its bytes is taken; a file's own lengths
// are claims until then.
bool viewInsideBuffer(const gltf::Model& model, const gltf::BufferView& view, std::string& error)
{
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size()))
        return fail(error, "buffer index out of range");
    const std::size_t size = model.buffers[view.buffer].data.size();
    // Subtracts instead of adding, since offset plus length could wrap round. In a buffer of 100
    // bytes an offset of 60 leaves room for 40; the first test keeps the subtraction from going
    // below zero.
    if (view.byteOffset > size || view.byteLength > size - view.byteOffset)
        return fail(error, "buffer view outside its buffer");
    return true;
}

// A name relative to the model's folder that stays inside it: no leading slash, no ".."
// part. Backslashes count as separators, as the path resolver turns them into slashes.
bool staysInside(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\')
        return false;
    // Compares whole parts between separators, so "a..b" passes while "a/../b" is refused. For a
    // name that ends in a slash, start reaches name.size() and the last part is simply empty.
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// Follows an accessor through its view to the raw bytes and fills out only when every element lies
// inside the view. component and indexAt do no range checks of their own, so an Elements has to
// come from here.
bool elements(const gltf::Model& model, int index, Elements& out, std::string& error)
{
    if (index < 0 || index >= static_cast<int>(model.accessors.size()))
        return fail(error, "accessor index out of range");
    const gltf::Accessor& accessor = model.accessors[index];
    if (accessor.sparse.isSparse)
        return fail(error, "sparse accessors are not supported");
    if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(model.bufferViews.size()))
        return fail(error, "buffer view index out of range");
    const gltf::BufferView& view = model.bufferViews[accessor.bufferView];
    if (!viewInsideBuffer(model, view, error))
        return false;
    const int componentSize = gltf::GetComponentSizeInBytes(accessor.componentType);
    const int components = gltf::GetNumComponentsInType(accessor.type);
    // The upper limit of 4 rules out 3x3 and 4x4 matrix accessors; no reader below takes more than
    // four components.
    if (componentSize <= 0 || components <= 0 || components > 4)
        return fail(error, "unsupported accessor type");
    if (accessor.count > kMaxElements)
        return fail(error, "accessor too large");
    const std::size_t elementSize = static_cast<std::size_t>(componentSize) * components;
    // A stride of 0 means that the elements are tightly packed.
    const std::size_t stride = view.byteStride ? view.byteStride : elementSize;
    if (stride < elementSize)
        return fail(error, "buffer view stride smaller than its elements");
    if (accessor.byteOffset > view.byteLength)
        return fail(error, "accessor outside its buffer view");
    const std::size_t room = view.byteLength - accessor.byteOffset;
    // The last element starts at stride x (count - 1); divide rather than multiply so that
    // a huge stride cannot wrap round.
    const bool fits = accessor.count == 0 ||
                      (elementSize <= room &&
                       (accessor.count == 1 || stride <= (room - elementSize) / (accessor.count - 1)));
    // Worked case: 12-byte elements, stride 16, room 60. Four elements fit, as (60 - 12) / 3 = 16;
    // five do not, as 48 / 4 = 12 is less than the stride.
    if (!fits)
        return fail(error, "accessor outside its buffer view");
    out.base = model.buffers[view.buffer].data.data() + view.byteOffset + accessor.byteOffset;
    out.stride = stride;
    out.count = accessor.count;
    out.components = components;
    out.componentType = accessor.componentType;
    out.normalized = accessor.normalized;
    return true;
}

template <typename T>
T load(const unsigned char* p)
{
    // The address need not be aligned for T, so the bytes are copied rather than read through a
    // cast pointer. They are taken in the machine's own byte order, and glTF data is
    // little-endian.
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

float component(const Elements& e, std::size_t element, int c)
{
    const unsigned char* p = e.base + e.stride * element;
    // Normalised integers become fractions, so an unsigned byte of 51 gives 0.2; without the flag
    // the number is passed on as it is.
    switch (e.componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return load<float>(p + 4 * c);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
        const float v = load<std::uint8_t>(p + c);
        return e.normalized ? v / 255.0f : v;
    }
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
        const float v = load<std::int8_t>(p + c);
        // The signed range reaches one step further down than up: -128 / 127 is about -1.008, so
        // the result is held at -1.
        return e.normalized ? std::max(v / 127.0f, -1.0f) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        const float v = load<std::uint16_t>(p + 2 * c);
        return e.normalized ? v / 65535.0f : v;
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
        const float v = load<std::int16_t>(p + 2 * c);
        return e.normalized ? std::max(v / 32767.0f, -1.0f) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        return static_cast<float>(load<std::uint32_t>(p + 4 * c));
    case TINYGLTF_COMPONENT_TYPE_INT:
        return static_cast<float>(load<std::int32_t>(p + 4 * c));
    default:
        return 0.0f;
    }
}

std::uint32_t indexAt(const Elements& e, std::size_t element)
{
    const unsigned char* p = e.base + e.stride * element;
    // Indices stay integers instead of going through component, because a float cannot hold every
    // whole number above 16,777,216. The default case stands for unsigned int, as Loader::indices
    // refuses other types before it calls this.
    switch (e.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return load<std::uint8_t>(p);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return load<std::uint16_t>(p);
    default:
        return load<std::uint32_t>(p);
    }
}

// Reads an accessor of `width` components per element (fewer in the file are padded with
// `fill`).
bool readFloats(const gltf::Model& model, int index, int width, float fill,
                std::vector<float>& out, std::string& error)
{
    Elements e;
    if (!elements(model, index, e, error))
        return false;
    // Wider elements would spill into the next element's place in out. Narrower ones are padded: a
    // colour (r, g, b) read with width 4 and fill 1 becomes (r, g, b, 1).
    if (e.components > width)
        return fail(error, "accessor has too many components");
    out.assign(e.count * width, fill);
    for (std::size_t i = 0; i < e.count; ++i)
        for (int c = 0; c < e.components; ++c)
            out[i * width + c] = component(e, i, c);
    return true;
}

// Converts one parsed file into one ModelData. It holds references only, so everything it is built
// from must outlive it. run() is the entry point and calls the other steps, which fill data as
// they go; after a failure data is incomplete.
struct Loader {
    const gltf::Model& model;
    const std::string& baseFolder;
    const std::string& cacheKey;
    std::string& error;
    ModelData& data;

    // Returns a texture list index, or 0 when there is no usable image. material() calls this only
    // when a texture was asked for, and so treats 0 as a failure.
    int imageTexture(int imageIndex)
    {
        if (imageIndex < 0 || imageIndex >= static_cast<int>(model.images.size()))
            return 0;
        const gltf::Image& image = model.images[imageIndex];
        TextureList& list = globals().textures;
        // keepImageBytes left these bytes still encoded. The name joins the model's key and the
        // image number, as in "car.glb#image2", so that images of different models do not share an
        // entry.
        if (!image.image.empty())
            return list.loadMemory(cacheKey + "#image" + std::to_string(imageIndex),
                                   image.image.data(), image.image.size());
        if (image.uri.empty())
            return 0;
        // An external image. imageNames has already refused names that lead out of the folder.
        return list.loadFile(baseFolder.empty() ? image.uri : baseFolder + "/" + image.uri);
    }

    bool material(int index, Primitive& primitive, float baseColor[4])
    {
        // A negative index means no material: the primitive stays untextured and single-sided, and
        // baseColor keeps the caller's ones.
        if (index < 0)
            return true;
        if (index >= static_cast<int>(model.materials.size()))
            return fail(error, "material index out of range");
        const gltf::Material& m = model.materials[index];
        primitive.doubleSided = m.doubleSided;
        const std::vector<double>& factor = m.pbrMetallicRoughness.baseColorFactor;
        for (std::size_t c = 0; c < 4 && c < factor.size(); ++c)
            baseColor[c] = static_cast<float>(factor[c]);
        const int textureIndex = m.pbrMetallicRoughness.baseColorTexture.index;
        if (textureIndex < 0)
            return true;
        if (textureIndex >= static_cast<int>(model.textures.size()))
            return fail(error, "texture index out of range");
        primitive.texture = imageTexture(model.textures[textureIndex].source);
        return primitive.texture != 0 || fail(error, "texture image could not be loaded");
    }

    bool attribute(const gltf::Primitive& source, const char* name, int width, float fill,
                   std::size_t vertices, std::vector<float>& out)
    {
        const auto it = source.attributes.find(name);
        // A missing attribute is filled in so that the arrays keep equal vertex counts: 4 vertices
        // without TEXCOORD_0 get 8 zeros.
        if (it == source.attributes.end()) {
            out.assign(vertices * width, fill);
            return true;
        }
        if (!readFloats(model, it->second, width, fill, out, error))
            return false;
        // Sizes are compared in floats: 4 vertices at width 2 need exactly 8.
        return out.size() == vertices * width ||
               fail(error, std::string(name) + " count differs from POSITION");
    }

    bool indices(const gltf::Primitive& source, std::size_t vertices, Primitive& primitive)
    {
        // A primitive without indices gets 0, 1, 2 and so on, so the result has an index list
        // either way.
        if (source.indices < 0) {
            primitive.indices.resize(vertices);
            for (std::size_t i = 0; i < vertices; ++i)
                primitive.indices[i] = static_cast<std::uint32_t>(i);
        } else {
            Elements e;
            if (!elements(model, source.indices, e, error))
                return false;
            const int type = e.componentType;
            if (e.components != 1 || (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                                      type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                                      type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT))
                return fail(error, "indices must be unsigned integer scalars");
            primitive.indices.resize(e.count);
            for (std::size_t i = 0; i < e.count; ++i) {
                primitive.indices[i] = indexAt(e, i);
                // Checked here because an index past the last vertex would make a reader of the
                // vertex arrays run off their end. With 24 vertices, 23 is the highest accepted.
                if (primitive.indices[i] >= vertices)
                    return fail(error, "index beyond the vertex count");
            }
        }
        return primitive.indices.size() % 3 == 0 ||
               fail(error, "triangle list length is not a multiple of 3");
    }

    bool primitive(const gltf::Primitive& source, ModelMesh& mesh)
    {
        // Points, lines, strips and fans are not drawn.
        if (source.mode != TINYGLTF_MODE_TRIANGLES && source.mode != -1)
            return true;
        const auto position = source.attributes.find("POSITION");
        if (position == source.attributes.end())
            return fail(error, "primitive without POSITION");
        Primitive p;
        if (!readFloats(model, position->second, 3, 0.0f, p.positions, error))
            return false;
        // The count from POSITION is the measure for the other attributes and the indices, so
        // positions must be read first.
        const std::size_t vertices = p.positions.size() / 3;
        float baseColor[4] = {1, 1, 1, 1};
        if (!attribute(source, "TEXCOORD_0", 2, 0.0f, vertices, p.uvs) ||
            !attribute(source, "COLOR_0", 4, 1.0f, vertices, p.colors) ||
            !indices(source, vertices, p) || !material(source.material, p, baseColor))
            return false;
        // i % 4 selects the channel: element 6 is the blue of vertex 1. A vertex value of 0.5 with
        // a factor of 0.8 is stored as 0.4.
        for (std::size_t i = 0; i < p.colors.size(); ++i)
            p.colors[i] *= baseColor[i % 4];
        mesh.primitives.push_back(std::move(p));
        return true;
    }

    bool meshes()
    {
        // Each file mesh gets an entry, even when all its primitives are skipped, so a node's mesh
        // number can be used unchanged.
        data.meshes.resize(model.meshes.size());
        for (std::size_t m = 0; m < model.meshes.size(); ++m)
            for (const gltf::Primitive& source : model.meshes[m].primitives)
                if (!primitive(source, data.meshes[m]))
                    return false;
        return true;
    }

    std::vector<int> roots() const
    {
        const int count = static_cast<int>(model.scenes.size());
        if (count > 0) {
            // An absent or invalid default scene falls back to the first one.
            const int scene = model.defaultScene >= 0 && model.defaultScene < count
                                  ? model.defaultScene
                                  : 0;
            return model.scenes[scene].nodes;
        }
        // With no scenes in the file, the roots are the nodes that no other node lists as a child.
        // If node 0 has children 1 and 2, and node 3 stands alone, the result is 0 and 3. Child
        // numbers out of range are passed over here and refused later in nodes().
        std::vector<bool> isChild(model.nodes.size(), false);
        for (const gltf::Node& node : model.nodes)
            for (int child : node.children)
                if (child >= 0 && child < static_cast<int>(isChild.size()))
                    isChild[child] = true;
        std::vector<int> result;
        for (std::size_t n = 0; n < isChild.size(); ++n)
            if (!isChild[n])
                result.push_back(static_cast<int>(n));
        return result;
    }

    ModelNode convertNode(const gltf::Node& source, int parent)
    {
        ModelNode node;
        node.parent = parent;
        node.mesh = source.mesh;
        if (source.matrix.size() == 16) {
            node.useMatrix = true;
            // glTF stores matrices column by column, as TV_3DMATRIX does, so the elements are
            // copied in order without a transpose.
            for (int i = 0; i < 16; ++i)
                node.matrix.m[i] = static_cast<float>(source.matrix[i]);
            return node;
        }
        // A property the file leaves out arrives as an empty vector, so the defaults of ModelNode
        // stay: no translation, no rotation, scale 1.
        if (source.translation.size() == 3)
            for (int i = 0; i < 3; ++i)
                node.translation[i] = static_cast<float>(source.translation[i]);
        if (source.rotation.size() == 4)
            for (int i = 0; i < 4; ++i)
                node.rotation[i] = static_cast<float>(source.rotation[i]);
        if (source.scale.size() == 3)
            for (int i = 0; i < 3; ++i)
                node.scale[i] = static_cast<float>(source.scale[i]);
        return node;
    }

    // Nodes reachable from the scene, parents first; fileToModel maps file indices.
    bool nodes(std::vector<int>& fileToModel)
    {
        const int count = static_cast<int>(model.nodes.size());
        fileToModel.assign(count, -1);
        std::vector<std::pair<int, int>> queue;  // file index, parent model index
        for (int root : roots())
            queue.emplace_back(root, -1);
        // Breadth-first walk. A child is queued only after its parent has been given its model
        // index, which yields the parents-first order that ModelData::pose needs. The queue grows
        // inside the loop, so it is walked by index, and the pair is copied out rather than
        // referenced.
        for (std::size_t q = 0; q < queue.size(); ++q) {
            const auto [fileIndex, parent] = queue[q];
            if (fileIndex < 0 || fileIndex >= count)
                return fail(error, "node index out of range");
            if (fileToModel[fileIndex] >= 0)
                continue;  // a node listed twice, or a cycle
            const gltf::Node& source = model.nodes[fileIndex];
            // Only the upper end is tested, because a negative mesh number means a node without a
            // mesh.
            if (source.mesh >= static_cast<int>(model.meshes.size()))
                return fail(error, "mesh index out of range");
            // The size before push_back is the index the new node is about to take.
            fileToModel[fileIndex] = static_cast<int>(data.nodes.size());
            data.nodes.push_back(convertNode(source, parent));
            for (int child : source.children)
                queue.emplace_back(child, fileToModel[fileIndex]);
        }
        return true;
    }

    float rate() const
    {
        const gltf::Value& extras = model.asset.extras;
        if (!extras.IsObject() || !extras.Has(kRateKey))
            return kDefaultRate;
        const gltf::Value& value = extras.Get(kRateKey);
        // A value that is not a number counts as 0 and so gives the default rate, as do negative
        // and non-finite values and those above 1000.
        const double fps = value.IsNumber() ? value.GetNumberAsDouble() : 0.0;
        return std::isfinite(fps) && fps > 0.0 && fps <= 1000.0 ? static_cast<float>(fps)
                                                                   : kDefaultRate;
    }

    // One animation channel as the file has it, with keys at times of its own; evaluate resamples
    // it to whole frames.
    struct Source {
        std::vector<float> times;
        // One group of width floats per key, or three groups per key when cubic.
        std::vector<float> values;
        int width = 3;
        bool step = false;
        bool cubic = false;
        // Index into ModelData::nodes, already translated from the file's numbering.
        int node = -1;
        Channel::Property property = Channel::Translation;
    };

    bool channelSource(const gltf::Animation& animation, const gltf::AnimationChannel& channel,
                       const std::vector<int>& fileToModel, std::vector<Source>& sources)
    {
        // Channels that do not apply return true without adding a source, so they are skipped;
        // false is kept for broken files and ends the load.
        Source s;
        if (channel.target_path == "translation")
            s.property = Channel::Translation;
        else if (channel.target_path == "rotation")
            s.property = Channel::Rotation;
        else if (channel.target_path == "scale")
            s.property = Channel::Scale;
        else
            return true;  // morph weights are not animated
        if (channel.target_node < 0 || channel.target_node >= static_cast<int>(fileToModel.size()))
            return fail(error, "animation target out of range");
        s.node = fileToModel[channel.target_node];
        if (s.node < 0)
            return true;  // not part of the scene
        if (channel.sampler < 0 || channel.sampler >= static_cast<int>(animation.samplers.size()))
            return fail(error, "animation sampler out of range");
        const gltf::AnimationSampler& sampler = animation.samplers[channel.sampler];
        s.width = s.property == Channel::Rotation ? 4 : 3;
        s.step = sampler.interpolation == "STEP";
        s.cubic = sampler.interpolation == "CUBICSPLINE";
        if (!readFloats(model, sampler.input, 1, 0.0f, s.times, error) ||
            !readFloats(model, sampler.output, s.width, 0.0f, s.values, error))
            return false;
        // A cubic key holds an incoming tangent, the value and an outgoing tangent, so 5 rotation
        // keys need 5 * 3 * 4 = 60 floats. Refusing an empty key list here lets animations() take
        // times.back().
        const std::size_t perKey = s.cubic ? 3 : 1;
        if (s.times.empty() || s.values.size() != s.times.size() * perKey * s.width)
            return fail(error, "animation sampler input and output differ");
        // animations() derives the frame count from these times, which needs them finite and not
        // negative.
        for (float t : s.times)
            if (!std::isfinite(t) || t < 0.0f)
                return fail(error, "animation time out of range");
        sources.push_back(std::move(s));
        return true;
    }

    // The value of a source at time t, into out (width floats).
    static void evaluate(const Source& s, float t, float* out)
    {
        const std::size_t keys = s.times.size();
        const std::size_t perKey = s.cubic ? 3 : 1;
        // For cubic sources the + 1 steps over the incoming tangent: key 2 of a translation starts
        // at float (2 * 3 + 1) * 3 = 21. Tangents are not used, so cubic keys are blended in a
        // straight line like linear ones.
        auto value = [&](std::size_t key) {
            return &s.values[(key * perKey + (s.cubic ? 1 : 0)) * s.width];
        };
        // Finds the first key later than t. With times 0, 1, 2 and t = 1.25, next is 2, prev is 1
        // and f is 0.25. At t = 1 next is also 2 but f is 0, so a key's own value applies from its
        // exact time on, in step mode too.
        const std::size_t next = static_cast<std::size_t>(
            std::upper_bound(s.times.begin(), s.times.end(), t) - s.times.begin());
        // Outside the keys the nearest end value is held, with no extrapolation. From the last key
        // on, next equals keys, which is no valid index.
        if (next == 0 || next >= keys) {
            std::copy_n(value(next == 0 ? 0 : keys - 1), s.width, out);
            return;
        }
        const std::size_t prev = next - 1;
        const float span = s.times[next] - s.times[prev];
        const float f = s.step || span <= 0.0f ? 0.0f : (t - s.times[prev]) / span;
        const float* a = value(prev);
        const float* b = value(next);
        float dot = 0.0f;
        for (int c = 0; c < s.width; ++c)
            dot += a[c] * b[c];
        // Rotations take the shorter arc by flipping b. For translation and scale the sign has a
        // meaning of its own and is left alone.
        const float sign = s.width == 4 && dot < 0.0f ? -1.0f : 1.0f;
        for (int c = 0; c < s.width; ++c)
            out[c] = a[c] + (sign * b[c] - a[c]) * f;
        if (s.width == 4) {
            const float length =
                std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2] + out[3] * out[3]);
            // Blending shortens a quaternion, so its length is brought back to 1; the test in the
            // loop avoids a division by zero.
            for (int c = 0; c < 4 && length > 0.0f; ++c)
                out[c] /= length;
        }
    }

    static bool constant(const std::vector<float>& samples, int width)
    {
        // Compares each later frame with frame 0, component by component. The comparison is exact,
        // so a tiny change keeps the channel, while a timeline of a single frame counts as
        // constant.
        for (std::size_t i = width; i < samples.size(); ++i)
            if (samples[i] != samples[i % width])
                return false;
        return true;
    }

    bool animations(const std::vector<int>& fileToModel)
    {
        // The sources of all animations are gathered before any is sampled, because the latest key
        // among them sets the one frame count they share.
        std::vector<Source> sources;
        for (const gltf::Animation& animation : model.animations)
            for (const gltf::AnimationChannel& channel : animation.channels)
                if (!channelSource(animation, channel, fileToModel, sources))
                    return false;
        float end = 0.0f;
        for (const Source& s : sources)
            end = std::max(end, s.times.back());
        // A last key at 2 seconds with a rate of 30 gives lastFrame 60 and so 61 samples, as frame
        // 0 counts too. The limit is tested while the number is still a double, since converting
        // one too large for int is undefined.
        const double frames = std::round(static_cast<double>(end) * data.rate);
        if (frames > kMaxFrames)
            return fail(error, "animation too long");
        data.lastFrame = static_cast<int>(frames);
        const std::size_t perChannel = static_cast<std::size_t>(data.lastFrame) + 1;
        // Counts four floats per sample for each source, so it overestimates translation and scale
        // a little.
        if (sources.size() * perChannel * 4 > kMaxSamples)
            return fail(error, "animation too large");
        for (const Source& s : sources) {
            Channel channel;
            channel.node = s.node;
            channel.property = s.property;
            channel.step = s.step;
            channel.samples.resize(perChannel * s.width);
            // Frame f lies at f / rate seconds, so frame 45 at a rate of 30 is sampled at 1.5 s.
            for (std::size_t f = 0; f < perChannel; ++f)
                evaluate(s, static_cast<float>(f) / data.rate, &channel.samples[f * s.width]);
            ModelNode& node = data.nodes[s.node];
            if (node.useMatrix)
                continue;  // glTF does not animate matrix nodes
            if (constant(channel.samples, s.width)) {
                // A property that never changes becomes part of the rest pose.
                float* rest[3] = {node.translation, node.rotation, node.scale};
                std::copy_n(channel.samples.begin(), s.width, rest[s.property]);
                // Also drops a channel that an earlier source set for the same property, so the
                // last source in file order wins.
                node.channels[s.property] = -1;
                continue;
            }
            // Taken before the push, so it is the index the channel is about to get. pose reaches
            // a channel through this number.
            node.channels[s.property] = static_cast<int>(data.channels.size());
            data.channels.push_back(std::move(channel));
        }
        return true;
    }

    void restPoseAndBox()
    {
        data.pose(0.0f, data.restPose);
        const std::vector<TV_3DMATRIX>& matrices = data.restPose;
        // The first vertex sets both corners. A model without vertices leaves the box at its
        // default values.
        bool first = true;
        for (std::size_t n = 0; n < data.nodes.size(); ++n) {
            if (data.nodes[n].mesh < 0)
                continue;
            // A mesh used by two nodes is counted once for each, under each node's own matrix.
            // nodes() has checked that the mesh number is in range.
            for (const Primitive& p : data.meshes[data.nodes[n].mesh].primitives) {
                for (std::size_t v = 0; v + 2 < p.positions.size(); v += 3) {
                    const TV_3DVECTOR q = transformPoint(
                        matrices[n], {p.positions[v], p.positions[v + 1], p.positions[v + 2]});
                    if (first) {
                        data.boxMin = data.boxMax = q;
                        first = false;
                        continue;
                    }
                    data.boxMin = {std::min(data.boxMin.x, q.x), std::min(data.boxMin.y, q.y),
                                   std::min(data.boxMin.z, q.z)};
                    data.boxMax = {std::max(data.boxMax.x, q.x), std::max(data.boxMax.y, q.y),
                                   std::max(data.boxMax.z, q.z)};
                }
            }
        }
    }

    bool imageNames() const
    {
        for (const gltf::Image& image : model.images)
            if (!image.uri.empty() && !staysInside(image.uri))
                return fail(error, "image outside the model's folder: " + image.uri);
        return true;
    }

    bool run()
    {
        // Must be set before animations(), which turns seconds into frames with it.
        data.rate = rate();
        std::vector<int> fileToModel;
        // The order matters: meshes() already opens image files through material(), so the names
        // are checked before it, and animations() needs the node list and the mapping that nodes()
        // fills.
        if (!imageNames() || !meshes() || !nodes(fileToModel) || !animations(fileToModel))
            return false;
        // Comes after animations(), which may move constant channels into the rest values; baking
        // earlier would miss them. The rest pose in turn reads the baked matrices.
        data.bakeRestMatrices();
        restPoseAndBox();
        return true;
    }
};

// Keeps the encoded bytes: images are decoded by the engine's texture list. For an image in
// a buffer view the reader hands over the view's bytes as the file claims them, so they are
// taken from the view (user: the model being read) only once it is known to fit its buffer.
bool keepImageBytes(gltf::Image* image, const int, std::string* err, std::string*, int, int,
                    const unsigned char* bytes, int size, void* user)
{
    // Marks the bytes as still encoded rather than as decoded pixels.
    image->as_is = true;
    // Without a buffer view, as for an image in a data URI, the bytes and size handed over are the
    // image's own and are copied directly.
    if (image->bufferView < 0) {
        if (size > 0)
            image->image.assign(bytes, bytes + size);
        return true;
    }
    const gltf::Model& model = *static_cast<const gltf::Model*>(user);
    std::string reason = "buffer view index out of range";
    if (image->bufferView >= static_cast<int>(model.bufferViews.size()) ||
        !viewInsideBuffer(model, model.bufferViews[image->bufferView], reason)) {
        if (err)
            *err += "image: " + reason + "\n";
        return false;
    }
    const gltf::BufferView& view = model.bufferViews[image->bufferView];
    const unsigned char* start = model.buffers[view.buffer].data.data() + view.byteOffset;
    image->image.assign(start, start + view.byteLength);
    return true;
}

// The reader joins a buffer's file name to the model's folder (user), and tries the working
// folder after it; only the first, for a name that stays inside, may be opened.
bool insideModelFolder(const std::string& path, void* user)
{
    const std::string& folder = *static_cast<const std::string*>(user);
    if (folder.empty())
        return staysInside(path);
    // The slash at the end keeps "models2/a.bin" from passing as part of the folder "models". What
    // follows the prefix is then checked for parts that climb out, so "models/../a.bin" is refused
    // as well.
    const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
    return path.starts_with(prefix) && staysInside(std::string_view(path).substr(prefix.size()));
}

bool fileExists(const std::string& path, void* user)
{
    // A path outside the folder is reported as missing, even if such a file exists.
    return insideModelFolder(path, user) && platform::fileExists(platform::resolvePath(path));
}

std::string expandPath(const std::string& path, void*)
{
    // Variables and home folder signs are not expanded, so the folder check sees the name as the
    // reader built it.
    return path;
}

bool readFile(std::vector<unsigned char>* out, std::string* error, const std::string& path,
              void* user)
{
    std::string bytes;
    // The folder check stands first, so a refused path is not opened at all.
    if (!insideModelFolder(path, user) || !platform::readWholeFile(platform::resolvePath(path), bytes)) {
        if (error)
            *error += "cannot read " + path + "\n";
        return false;
    }
    out->assign(bytes.begin(), bytes.end());
    return true;
}

bool refuseWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*)
{
    // Loading a model writes nothing, so a request to write is reported as failed.
    return false;
}

std::string folderOf(const std::string& path)
{
    // "data/car.glb" gives "data". A bare "car.glb" gives an empty string, for which
    // insideModelFolder and imageTexture use names without a prefix.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

std::shared_ptr<const ModelData> loadModelMemory(const unsigned char* bytes, std::size_t size,
                                                 const std::string& baseFolder,
                                                 const std::string& cacheKey, std::string& error)
{
    // The reader takes the length as an unsigned int, so a larger size would be cut short by the
    // cast below.
    if (!bytes || size == 0 || size > UINT_MAX) {
        error = "empty or oversized model file";
        return nullptr;
    }
    gltf::TinyGLTF reader;
    gltf::Model model;
    // Must be the same model that is passed to LoadBinaryFromMemory, because keepImageBytes looks
    // up views and buffers in it while it is being filled.
    reader.SetImageLoader(keepImageBytes, &model);
    // The user pointer is a plain void pointer, so const is cast away here; insideModelFolder
    // reads the folder as const again.
    reader.SetFsCallbacks(gltf::FsCallbacks{fileExists, expandPath, readFile, refuseWrite,
                                            const_cast<std::string*>(&baseFolder)});
    std::string warning;
    if (!reader.LoadBinaryFromMemory(&model, &error, &warning, bytes,
                                     static_cast<unsigned int>(size), baseFolder)) {
        // Makes sure the caller gets a reason even when the reader gives none.
        if (error.empty())
            error = "not a glTF binary file";
        return nullptr;
    }
    auto data = std::make_shared<ModelData>();
    Loader loader{model, baseFolder, cacheKey, error, *data};
    // The model is handed out only when all steps succeed. Textures loaded before a failure are
    // not taken out of the engine's list here.
    if (!loader.run())
        return nullptr;
    return data;
}

std::shared_ptr<const ModelData> loadModelFile(const std::string& path, std::string& error)
{
    const std::string resolved = platform::resolvePath(path);
    std::string bytes;
    if (!platform::readWholeFile(resolved, bytes)) {
        error = "cannot read " + resolved;
        return nullptr;
    }
    // The resolved path serves twice: its folder is where external files are looked up, and as a
    // whole it is the key under which embedded images are named.
    return loadModelMemory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                           folderOf(resolved), resolved, error);
}

}  // namespace tvscene
