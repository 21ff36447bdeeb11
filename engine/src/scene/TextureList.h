#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tvscene {

// A texture at the image's own size. The image is decoded in full when it is loaded, so that
// a damaged one fails there, and kept with its mipmaps as runs of equal texels: for the game's
// pictures a few times the size of their file, but expanded in milliseconds where decoding the
// file and making the mipmaps take tens, so that a texture the device let go while it was not
// drawn comes back within a frame. Uploads read the runs; the pixels are expanded only when
// asked for.
struct TextureRecord {
    std::string key;  // resolved path, or model path + "#image" + n for embedded images
    int width = 0;
    int height = 0;
    // RGBA8 rows top to bottom while decodePixels holds them; empty otherwise.
    mutable std::vector<std::uint8_t> pixels;
    // The levels from the full size down to 1 x 1, each half the one before (rounded down, at
    // least 1). A run is a word of (count << 1 | 1) and its texel, a span of differing texels a
    // word of (count << 1) and the texels; a texel holds the RGBA8 bytes in memory order.
    std::vector<std::vector<std::uint32_t>> levels;
    // The renderer's own object for this texture; freed when the texture is deleted.
    mutable std::shared_ptr<void> gpu;
};

// Expands one level's runs in order, a stretch of texels at a time, so that an upload needs
// no copy of the whole picture.
class RunReader {
public:
    explicit RunReader(const std::vector<std::uint32_t>& runs);
    // Writes the next `texels` texels to `out`; together the reads take no more than the level.
    void read(std::size_t texels, std::uint8_t* out);

private:
    const std::vector<std::uint32_t>& runs_;
    std::size_t at_ = 0;    // the next word
    std::size_t left_ = 0;  // texels left of the run or span being read
    bool repeats_ = false;
    std::uint32_t texel_ = 0;
};

int levelWidth(const TextureRecord& record, int level);
int levelHeight(const TextureRecord& record, int level);
// Expands the full-size level into the record's pixels unless they are held.
void decodePixels(const TextureRecord& record);
// Frees the decoded pixels.
void dropPixels(const TextureRecord& record);

// The engine's texture list. Indices start at 1 and are never handed out again, so a
// deleted index stays invalid.
class TextureList {
public:
    // Cached by resolved path; 0 when the file is missing or its image undecodable.
    int loadFile(const std::string& path);
    // Cached by key; 0 when the bytes' image is undecodable.
    int loadMemory(const std::string& key, const std::uint8_t* bytes, std::size_t size);
    // Null for 0, unknown or deleted indices.
    const TextureRecord* find(int index) const;
    void remove(int index);
    void clear();

private:
    int add(const std::string& key, const std::uint8_t* bytes, std::size_t size);

    std::vector<std::unique_ptr<TextureRecord>> records_{1};  // slot 0 stays empty
    std::map<std::string, int> byKey_;
};

}  // namespace tvscene
