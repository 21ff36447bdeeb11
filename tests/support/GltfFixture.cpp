/*
 * Builds a scene in a tinygltf model and serialises it as binary glTF, to memory or to a file. The
 * add calls append to shared lists and return indices that later calls take: an image goes into a
 * material, a material into a mesh, a mesh into a node. Geometry, key times and embedded pictures
 * all share buffer 0. The free functions make PNG data and JSON-only containers without a builder.
 * The tinygltf function bodies are compiled here too, and a second set in the same program would
 * clash at link time.
 */
#include "GltfFixture.h"

#include <cstring>
#include <fstream>
#include <sstream>

#define TINYGLTF_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <tiny_gltf.h>
#pragma GCC diagnostic pop

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

// The other methods index buffers[0] and scenes[0] without a check, so both must exist from the
// start.
GltfBuilder::GltfBuilder()
{
    model_.asset.version = "2.0";
    model_.buffers.emplace_back();
    model_.scenes.emplace_back();
    model_.defaultScene = 0;
}

// Count, type and byte length are stored as given and not compared with each other, which lets
// malformed fixtures be made on purpose.
int GltfBuilder::addAccessor(const void* data, std::size_t bytes, int componentType, int type,
                             std::size_t count, int target)
{
    std::vector<unsigned char>& buffer = model_.buffers[0].data;
    // Padding goes in front of the data because addImage can leave the buffer at any length: after
    // 70 bytes, the new view starts at 72.
    while (buffer.size() % 4)
        buffer.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = buffer.size();
    view.byteLength = bytes;
    view.target = target;
    const auto* p = static_cast<const unsigned char*>(data);
    buffer.insert(buffer.end(), p, p + bytes);
    model_.bufferViews.push_back(view);
    tinygltf::Accessor accessor;
    accessor.bufferView = static_cast<int>(model_.bufferViews.size()) - 1;
    accessor.componentType = componentType;
    accessor.type = type;
    accessor.count = count;
    model_.accessors.push_back(accessor);
    return static_cast<int>(model_.accessors.size()) - 1;
}

// The mesh shows up in the scene only once a node refers to it; addBox does both steps.
int GltfBuilder::addMesh(const std::vector<float>& positions,
                         const std::vector<std::uint32_t>& indices,
                         const std::vector<float>& colors, const std::vector<float>& uvs,
                         int material)
{
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.material = material;
    // The colour and texture coordinate accessors reuse this count. 24 position floats make 8
    // vertices, so colours then need 32 floats and texture coordinates 16.
    const std::size_t vertices = positions.size() / 3;
    primitive.attributes["POSITION"] =
        addAccessor(positions.data(), positions.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT,
                    TINYGLTF_TYPE_VEC3, vertices, TINYGLTF_TARGET_ARRAY_BUFFER);
    if (!colors.empty())
        primitive.attributes["COLOR_0"] =
            addAccessor(colors.data(), colors.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT,
                        TINYGLTF_TYPE_VEC4, vertices, TINYGLTF_TARGET_ARRAY_BUFFER);
    if (!uvs.empty())
        primitive.attributes["TEXCOORD_0"] =
            addAccessor(uvs.data(), uvs.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT,
                        TINYGLTF_TYPE_VEC2, vertices, TINYGLTF_TARGET_ARRAY_BUFFER);
    primitive.indices = addAccessor(indices.data(), indices.size() * 4,
                                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR,
                                    indices.size(), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    tinygltf::Mesh mesh;
    mesh.primitives.push_back(primitive);
    model_.meshes.push_back(mesh);
    return static_cast<int>(model_.meshes.size()) - 1;
}

int GltfBuilder::addBox(const float lo[3], const float hi[3], int material)
{
    std::vector<float> positions;
    // The bits of i choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is
    // therefore (hi x, lo y, hi z).
    for (int i = 0; i < 8; ++i) {
        positions.push_back((i & 1) ? hi[0] : lo[0]);
        positions.push_back((i & 2) ? hi[1] : lo[1]);
        positions.push_back((i & 4) ? hi[2] : lo[2]);
    }
    // Six indices make one face. The rows hold the low and high z faces, then the low and high y
    // faces, then the low and high x faces.
    const std::vector<std::uint32_t> indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5,
                                                0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6,
                                                0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    return addNode(addMesh(positions, indices, {}, {}, material));
}

int GltfBuilder::addNode(int mesh, const std::vector<double>& translation, int parent)
{
    tinygltf::Node node;
    node.mesh = mesh;
    node.translation = translation;
    model_.nodes.push_back(node);
    const int index = static_cast<int>(model_.nodes.size()) - 1;
    // A glTF scene lists root nodes only, so a child is reached through its parent, and its
    // translation is relative to that parent. The parent must have been added already, as its
    // index is not checked.
    if (parent >= 0)
        model_.nodes[parent].children.push_back(index);
    else
        model_.scenes[0].nodes.push_back(index);
    return index;
}

// Created on first use, so a model without keys has no animation entry. Every animated node shares
// this one, which makes their channels play together.
tinygltf::Animation* GltfBuilder::animation()
{
    if (model_.animations.empty())
        model_.animations.emplace_back();
    return &model_.animations[0];
}

void GltfBuilder::animateTranslation(int node, const std::vector<float>& times,
                                     const std::vector<float>& values,
                                     const std::string& interpolation)
{
    animateVector(node, times, values, interpolation, "translation");
}

void GltfBuilder::animateScale(int node, const std::vector<float>& times, const std::vector<float>& values,
                               const std::string& interpolation)
{
    animateVector(node, times, values, interpolation, "scale");
}

// Writes one sampler and one channel for a vec3 property. times must not be empty, and values
// needs three floats per key: two keys take six values.
void GltfBuilder::animateVector(int node, const std::vector<float>& times, const std::vector<float>& values,
                                const std::string& interpolation, const std::string& path)
{
    tinygltf::AnimationSampler sampler;
    sampler.input = addAccessor(times.data(), times.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                TINYGLTF_TYPE_SCALAR, times.size(), 0);
    // The first and last keys serve as the bounds, which is right only for times in ascending
    // order.
    model_.accessors[sampler.input].minValues = {times.front()};
    model_.accessors[sampler.input].maxValues = {times.back()};
    sampler.output = addAccessor(values.data(), values.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                 TINYGLTF_TYPE_VEC3, values.size() / 3, 0);
    sampler.interpolation = interpolation;
    tinygltf::Animation* a = animation();
    a->samplers.push_back(sampler);
    tinygltf::AnimationChannel channel;
    // Each call adds its own sampler, so the second animated property gets sampler 1 even when its
    // key times equal the first one's.
    channel.sampler = static_cast<int>(a->samplers.size()) - 1;
    channel.target_node = node;
    channel.target_path = path;
    a->channels.push_back(channel);
}

// Replaces the asset's whole extras object, so any extras set earlier through model() are lost.
void GltfBuilder::setRate(double fps)
{
    tinygltf::Value::Object extras;
    extras["fps"] = tinygltf::Value(fps);
    model_.asset.extras = tinygltf::Value(extras);
}

int GltfBuilder::addImage(int width, int height, std::uint32_t rgba)
{
    const std::vector<unsigned char> png = pngBytes(width, height, rgba);
    // The PNG is appended without padding, since an image view needs no alignment; addAccessor
    // realigns before its own data.
    std::vector<unsigned char>& buffer = model_.buffers[0].data;
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = buffer.size();
    view.byteLength = png.size();
    buffer.insert(buffer.end(), png.begin(), png.end());
    model_.bufferViews.push_back(view);
    tinygltf::Image image;
    image.bufferView = static_cast<int>(model_.bufferViews.size()) - 1;
    image.mimeType = "image/png";
    model_.images.push_back(image);
    return static_cast<int>(model_.images.size()) - 1;
}

int GltfBuilder::addExternalImage(const std::string& uri)
{
    tinygltf::Image image;
    image.uri = uri;
    model_.images.push_back(image);
    return static_cast<int>(model_.images.size()) - 1;
}

int GltfBuilder::addMaterial(int image, bool doubleSided)
{
    tinygltf::Material material;
    material.doubleSided = doubleSided;
    // A negative image gives an untextured material. Each textured material gets a texture entry
    // of its own, even when two share an image.
    if (image >= 0) {
        tinygltf::Texture texture;
        texture.source = image;
        model_.textures.push_back(texture);
        material.pbrMetallicRoughness.baseColorTexture.index =
            static_cast<int>(model_.textures.size()) - 1;
    }
    model_.materials.push_back(material);
    return static_cast<int>(model_.materials.size()) - 1;
}

std::vector<unsigned char> GltfBuilder::bytes()
{
    // With an empty URI, tinygltf stores buffer 0 in the binary chunk instead of referring to an
    // outside file.
    model_.buffers[0].uri.clear();
    std::ostringstream out;
    tinygltf::TinyGLTF writer;
    // The two flags turn pretty printing off and binary output on.
    writer.WriteGltfSceneToStream(&model_, out, false, true);
    const std::string s = out.str();
    return {s.begin(), s.end()};
}

bool GltfBuilder::write(const std::string& path)
{
    const std::vector<unsigned char> data = bytes();
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // If the file cannot be opened, the stream is already in a failed state, the write does
    // nothing and the result is false.
    return static_cast<bool>(file);
}

std::vector<unsigned char> pngBytes(int width, int height, std::uint32_t rgba)
{
    // The cast comes first so that the whole product is computed as size_t rather than int.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // Red sits in the top byte and alpha in the lowest: 0xFF800040 gives the bytes FF, 80, 00,
        // 40.
        pixels[i] = static_cast<unsigned char>(rgba >> 24);
        pixels[i + 1] = static_cast<unsigned char>(rgba >> 16);
        pixels[i + 2] = static_cast<unsigned char>(rgba >> 8);
        pixels[i + 3] = static_cast<unsigned char>(rgba);
    }
    return pngBytes(width, height, pixels);
}

// pixels must hold width * height * 4 bytes, because the encoder reads rows of width * 4 bytes
// without knowing the vector's size.
std::vector<unsigned char> pngBytes(int width, int height, const std::vector<unsigned char>& pixels)
{
    int size = 0;
    unsigned char* png = stbi_write_png_to_mem(pixels.data(), width * 4, width, height, 4, &size);
    std::vector<unsigned char> out(png, png + size);
    // The encoder allocated this block, so it is released with stb's own macro once the bytes are
    // copied.
    STBIW_FREE(png);
    return out;
}

// The JSON is not parsed or checked, so broken documents pass through unchanged apart from the
// padding.
std::vector<unsigned char> binaryFromJson(const std::string& json)
{
    std::string chunk = json;
    while (chunk.size() % 4)
        chunk.push_back(' ');
    std::vector<unsigned char> out = {'g', 'l', 'T', 'F'};
    const auto put32 = [&out](std::size_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    put32(2);
    // The length covers the 12-byte header, one 8-byte chunk header and the padded JSON: 22
    // characters are padded to 24 and give 44.
    put32(12 + 8 + chunk.size());
    put32(chunk.size());
    out.insert(out.end(), {'J', 'S', 'O', 'N'});
    out.insert(out.end(), chunk.begin(), chunk.end());
    return out;
}
