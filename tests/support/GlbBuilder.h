/*
 * Assembles a binary glTF file by hand. The add calls append raw bytes to one shared buffer and
 * store a JSON fragment for the matching view and accessor; build() then wraps these fragments and
 * the caller's body in a JSON chunk, followed by the binary chunk. Add calls come first, because
 * the body must quote the indices they return.
 */
#pragma once

// Writes small binary glTF models for the framework tests and the demo.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace fixture {

class GlbBuilder {
public:
    // Appends data as one buffer view and accessor; returns the accessor's index.
    int addFloats(const std::vector<float>& values, const char* type, int components, bool withBounds = false)
    {
        // Nine floats with three components give a count of 3. The size should be a multiple of
        // components, as the division drops a remainder.
        const int count = static_cast<int>(values.size()) / components;
        std::string bounds;
        // glTF requires min and max on position accessors and on animation key times, so callers
        // ask for bounds there.
        if (withBounds)
            bounds = ",\"min\":" + boundOf(values, components, true) + ",\"max\":" + boundOf(values, components, false);
        return addAccessor(values.data(), values.size() * sizeof(float), 5126, count, type, bounds);
    }
    int addIndices(const std::vector<std::uint16_t>& indices)
    {
        return addAccessor(indices.data(), indices.size() * sizeof(std::uint16_t), 5123,
                           static_cast<int>(indices.size()), "SCALAR", "");
    }

    // body: the "meshes", "nodes", "scenes" (and "animations") members, without braces.
    std::string build(const std::string& body) const
    {
        std::string json = "{\"asset\":{\"version\":\"2.0\",\"extras\":{\"fps\":30}},\"scene\":0," + body +
                           ",\"buffers\":[{\"byteLength\":" + std::to_string(bin_.size()) + "}],\"bufferViews\":[" +
                           join(views_) + "],\"accessors\":[" + join(accessors_) + "]}";
        // Chunks must end on a four-byte boundary, and trailing spaces leave the JSON valid.
        while (json.size() % 4 != 0)
            json += ' ';
        std::string glb;
        put(glb, 0x46546C67); // "glTF"
        put(glb, 2);
        // The 12-byte file header, then an 8-byte header before each chunk: 400 bytes of JSON and
        // 60 of data give 488.
        put(glb, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin_.size()));
        put(glb, static_cast<std::uint32_t>(json.size()));
        put(glb, 0x4E4F534A); // "JSON"
        glb += json;
        put(glb, static_cast<std::uint32_t>(bin_.size()));
        put(glb, 0x004E4942); // "BIN"
        glb += bin_;
        return glb;
    }

private:
    int addAccessor(const void* data, std::size_t bytes, int componentType, int count, const char* type,
                    const std::string& extra)
    {
        // Padding after the previous append keeps this offset a multiple of four. Three 16-bit
        // indices take 6 bytes and are padded to 8, so the next view starts at 8 while this one's
        // byteLength stays 6.
        const std::size_t offset = bin_.size();
        bin_.append(static_cast<const char*>(data), bytes);
        while (bin_.size() % 4 != 0)
            bin_ += '\0';
        views_.push_back("{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) +
                         ",\"byteLength\":" + std::to_string(bytes) + "}");
        // Views and accessors are added in pairs, so the newest view belongs to this accessor.
        accessors_.push_back("{\"bufferView\":" + std::to_string(views_.size() - 1) +
                             ",\"componentType\":" + std::to_string(componentType) +
                             ",\"count\":" + std::to_string(count) + ",\"type\":\"" + type + "\"" + extra + "}");
        return static_cast<int>(accessors_.size()) - 1;
    }

    // Strides through one component at a time: with three components, c = 1 reads values 1, 4, 7
    // and so on. values must hold at least one full element.
    static std::string boundOf(const std::vector<float>& values, int components, bool lowest)
    {
        std::string out = "[";
        for (int c = 0; c < components; ++c) {
            float bound = values[static_cast<std::size_t>(c)];
            for (std::size_t i = static_cast<std::size_t>(c); i < values.size(); i += static_cast<std::size_t>(components))
                bound = lowest ? std::min(bound, values[i]) : std::max(bound, values[i]);
            out += (c ? "," : "") + std::to_string(bound);
        }
        return out + "]";
    }

    static std::string join(const std::vector<std::string>& parts)
    {
        std::string out;
        for (const std::string& part : parts)
            out += (out.empty() ? "" : ",") + part;
        return out;
    }

    // Lowest byte first, as glTF demands: 0x46546C67 comes out as 67 6C 54 46, which reads "glTF".
    static void put(std::string& out, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }

    std::string bin_;
    std::vector<std::string> views_;
    std::vector<std::string> accessors_;
};

// One triangle from (0, 0, 0) to (1, 2, 0) with texture coordinates.
inline std::string triangleModel()
{
    // The primitive names no indices, so the three vertices form the triangle in the order given.
    GlbBuilder glb;
    const int positions = glb.addFloats({0, 0, 0, 1, 0, 0, 0, 2, 0}, "VEC3", 3, true);
    const int uvs = glb.addFloats({0, 0, 1, 0, 0, 1}, "VEC2", 2);
    return glb.build("\"scenes\":[{\"nodes\":[0]}],\"nodes\":[{\"mesh\":0}],\"meshes\":[{\"primitives\":[{"
                     "\"attributes\":{\"POSITION\":" + std::to_string(positions) +
                     ",\"TEXCOORD_0\":" + std::to_string(uvs) + "}}]}]");
}

} // namespace fixture
