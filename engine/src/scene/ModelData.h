#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/TVTypes.h"

namespace tvscene {

// One triangle list with one material. Vertices are split over three arrays of equal vertex
// count: positions (x, y, z), uvs (u, v; 0 when the file has none) and colours (r, g, b, a in
// 0..1, the material's base colour factor folded in; white when the file has none).
//
// Winding: front faces are counter-clockwise in glTF's right-handed sense. The world is
// left-handed and file coordinates are used as they are, so with the camera matrices of
// SceneView front faces appear clockwise on screen (glFrontFace (GL_CW)).
struct Primitive {
    std::vector<float> positions;
    std::vector<float> uvs;
    std::vector<float> colors;
    std::vector<std::uint32_t> indices;
    int texture = 0;  // texture list index; 0 = untextured
    bool doubleSided = false;
    // The renderer's own cache for this primitive (buffers); freed with the geometry.
    mutable std::shared_ptr<void> gpu;
};

struct ModelMesh {
    std::vector<Primitive> primitives;
};

// A node of the model's hierarchy; parents always come before their children.
struct ModelNode {
    int parent = -1;
    int mesh = -1;  // index into ModelData::meshes, -1 none
    bool useMatrix = false;  // the file gives a matrix rather than TRS
    TV_3DMATRIX matrix;      // rest transform (bakeRestMatrices fills it for TRS nodes)
    float translation[3] = {0, 0, 0};
    float rotation[4] = {0, 0, 0, 1};  // quaternion x, y, z, w
    float scale[3] = {1, 1, 1};
    int channels[3] = {-1, -1, -1};  // animated translation, rotation, scale (Channel index)
};

// A node property sampled once per frame of the timeline (frames 0..lastFrame).
struct Channel {
    enum Property { Translation, Rotation, Scale };
    int node = 0;
    Property property = Translation;
    bool step = false;            // hold each sample until the next frame
    std::vector<float> samples;  // 3 (or 4 for rotations) floats per frame
};

// Geometry, textures and animation of a loaded model, shared by all its clones.
struct ModelData {
    std::vector<ModelMesh> meshes;
    std::vector<ModelNode> nodes;
    std::vector<Channel> channels;
    float rate = 30.0f;  // native frames per second
    int lastFrame = 0;   // animation 0 spans frames 0..lastFrame
    // Model-space matrix of every node at frame 0, the only frame a mesh shows.
    std::vector<TV_3DMATRIX> restPose;
    TV_3DVECTOR boxMin;  // local box of the frame 0 pose
    TV_3DVECTOR boxMax;

    // Sets each TRS node's matrix from its rest translation, rotation and scale.
    void bakeRestMatrices();
    // Model-space matrix of every node at a (fractional) timeline frame.
    void pose(float frame, std::vector<TV_3DMATRIX>& nodeMatrices) const;
};

// Timeline rate read from the asset's extras, e.g. "extras": {"fps": 30}.
inline constexpr const char* kRateKey = "fps";
inline constexpr float kDefaultRate = 30.0f;

// Loads a glTF 2.0 binary file. Textures go into the engine texture list: embedded images
// and files named relative to the model. Buffer and image files are read only from inside
// the model's folder; any other name fails the load. Null with a reason on any failure.
std::shared_ptr<const ModelData> loadModelFile(const std::string& path, std::string& error);
// The same from bytes; baseFolder resolves external files, cacheKey names embedded images.
std::shared_ptr<const ModelData> loadModelMemory(const unsigned char* bytes, std::size_t size,
                                                 const std::string& baseFolder,
                                                 const std::string& cacheKey,
                                                 std::string& error);

}  // namespace tvscene
