#pragma once

#include <cstdint>

// Value types passed through the engine API.

// 32-bit colour, 0xAARRGGBB.
using TV_COLOR = std::uint32_t;

// Given as the colour key of a texture or a model texture: no colour key.
inline constexpr TV_COLOR TV_COLORKEY_NONE = 0xFFFAFFACu;

struct TV_2DVECTOR {
    float x = 0.0f;
    float y = 0.0f;

    constexpr TV_2DVECTOR() = default;
    constexpr TV_2DVECTOR(float x_, float y_) : x(x_), y(y_) {}
    friend constexpr bool operator==(const TV_2DVECTOR&, const TV_2DVECTOR&) = default;
};

struct TV_3DVECTOR {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr TV_3DVECTOR() = default;
    constexpr TV_3DVECTOR(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    friend constexpr bool operator==(const TV_3DVECTOR&, const TV_3DVECTOR&) = default;
};

// 4x4 matrix, column-major (m[column * 4 + row]), for column vectors: p' = M p.
struct TV_3DMATRIX {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr float& at(int row, int column) { return m[column * 4 + row]; }
    constexpr float at(int row, int column) const { return m[column * 4 + row]; }
};

// Size of a loaded texture in pixels (the image's own size).
struct TV_TEXTURE {
    int Width = 0;
    int Height = 0;
};

// One display mode of the adapter.
struct TV_MODEFORMAT {
    int Width = 0;
    int Height = 0;
    int Format = 0;  // bits per pixel
};

// Parent kinds of CTVMesh::AttachTo / CTVActor::AttachTo.
inline constexpr int TV_PARENT_NODE = 0;
