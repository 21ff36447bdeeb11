#pragma once

#include <string>

#include "engine/TVTypes.h"

// The engine's one texture list; every CTVTextureManager object addresses it. Textures are
// cached by resolved path: loading a file again gives the same index. Index 0 means failure.
class CTVTextureManager {
public:
    // The index of the texture, or 0 when the file is missing or cannot be decoded. The image
    // keeps its own size (width / height -1); colour keys are not used.
    int LoadTexture(const std::string& path, const std::string& name = "", int width = -1,
                    int height = -1, TV_COLOR colorKey = TV_COLORKEY_NONE, bool last = true);
    // Size in pixels; 0 x 0 for an unknown index.
    TV_TEXTURE GetTextureInfo(int index) const;
    // Frees one texture; an unknown or already freed index does nothing.
    void DeleteTexture(int index);
    void DeleteAllTextures(bool all = true);
};
