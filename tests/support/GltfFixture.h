#pragma once

#include <cstdint>
#include <string>
#include <vector>

#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

// Writes tiny glTF binary models for the scene tests.
class GltfBuilder {
public:
    GltfBuilder();

    // A box from lo to hi (12 triangles) on its own node; returns the node index.
    int addBox(const float lo[3], const float hi[3], int material = -1);
    // A primitive from raw arrays; colours are RGBA (empty: none).
    int addMesh(const std::vector<float>& positions, const std::vector<std::uint32_t>& indices,
                const std::vector<float>& colors = {}, const std::vector<float>& uvs = {},
                int material = -1);
    int addNode(int mesh, const std::vector<double>& translation = {}, int parent = -1);
    // Linear (or step) translation keys on a node.
    void animateTranslation(int node, const std::vector<float>& times,
                            const std::vector<float>& values, const std::string& interpolation = "LINEAR");
    // Linear (or step) scale keys on a node.
    void animateScale(int node, const std::vector<float>& times, const std::vector<float>& values,
                      const std::string& interpolation = "LINEAR");
    void setRate(double fps);
    // An embedded PNG of one colour; returns the image index.
    int addImage(int width, int height, std::uint32_t rgba);
    // An image named by a path relative to the model; returns its index.
    int addExternalImage(const std::string& uri);
    int addMaterial(int image, bool doubleSided = false);

    // Raw accessor access for malformed fixtures.
    tinygltf::Model& model() { return model_; }
    int addAccessor(const void* data, std::size_t bytes, int componentType, int type,
                    std::size_t count, int target);

    std::vector<unsigned char> bytes();
    bool write(const std::string& path);

private:
    tinygltf::Model model_;
    tinygltf::Animation* animation();
    void animateVector(int node, const std::vector<float>& times, const std::vector<float>& values,
                       const std::string& interpolation, const std::string& path);
};

std::vector<unsigned char> pngBytes(int width, int height, std::uint32_t rgba);
// RGBA8 rows top to bottom.
std::vector<unsigned char> pngBytes(int width, int height, const std::vector<unsigned char>& pixels);
// A glTF binary container holding the given JSON and no binary chunk, for fixtures that the
// writer cannot produce (external buffers, views that do not fit).
std::vector<unsigned char> binaryFromJson(const std::string& json);
