/*
 * Turns encoded images into texture records found by integer index, and expands their packed
 * texels back into RGBA8. A load looks its key up first; a new image is decoded, packed into runs
 * level by level and appended, and a failure gives 0 with the list unchanged. RunReader goes the
 * other way, walking one level's words from the start, and decodePixels uses it to fill a record's
 * pixels. The key map and the record slots change together, so a removed key can be loaded again
 * under a new index.
 */
#include "scene/TextureList.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "platform/Files.h"
#include "platform/PathResolver.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace tvscene {
namespace {

bool decode(const std::uint8_t* bytes, std::size_t size, int& width, int& height, std::vector<std::uint8_t>& out)
{
    // stb_image takes the length as an int, so a larger size would be cut by the cast below.
    if (size == 0 || size > static_cast<std::size_t>(INT_MAX))
        return false;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count
    // and is not used.
    stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
    if (!pixels)
        return false;
    out.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

// Shorter stretches of equal texels cost less inside a span.
constexpr std::size_t kShortestRun = 3;

std::uint32_t texelAt(const std::vector<std::uint8_t>& pixels, std::size_t i)
{
    // memcpy reads the four bytes without relying on alignment, and lets a texel be compared as
    // one value.
    std::uint32_t texel;
    std::memcpy(&texel, pixels.data() + i * 4, 4);
    return texel;
}

// Copies the texels written so far onto those that follow, doubling them each time.
void fillRun(std::uint8_t* out, std::uint32_t texel, std::size_t count)
{
    // The first texel is written unchecked, so count must be at least 1. For 5 texels the copies
    // then add 1, 2 and 1; source and target never overlap, as more is at most done.
    std::memcpy(out, &texel, 4);
    for (std::size_t done = 1; done < count;) {
        const std::size_t more = std::min(done, count - done);
        std::memcpy(out + done * 4, out, more * 4);
        done += more;
    }
}

void appendSpan(std::vector<std::uint32_t>& runs, const std::vector<std::uint8_t>& pixels, std::size_t from,
                std::size_t to)
{
    // Empty when a run starts the image, directly follows another run or ends the image; no header
    // word is spent on it.
    if (from == to)
        return;
    runs.push_back(static_cast<std::uint32_t>((to - from) << 1));
    const std::size_t at = runs.size();
    runs.resize(at + to - from);
    std::memcpy(runs.data() + at, pixels.data() + from * 4, (to - from) * 4);
}

// Texels A B B C C C D become 6 A B B, 7 C, 2 D: the pair of Bs stays in the span, and the three
// Cs close it.
std::vector<std::uint32_t> toRuns(const std::vector<std::uint8_t>& pixels)
{
    const std::size_t texels = pixels.size() / 4;
    std::vector<std::uint32_t> runs;
    std::size_t span = 0;  // where the open span of differing texels starts
    for (std::size_t i = 0; i < texels;) {
        const std::uint32_t texel = texelAt(pixels, i);
        std::size_t end = i + 1;
        while (end < texels && texelAt(pixels, end) == texel)
            ++end;
        if (end - i >= kShortestRun) {
            appendSpan(runs, pixels, span, i);
            runs.push_back(static_cast<std::uint32_t>((end - i) << 1 | 1));
            runs.push_back(texel);
            span = end;
        }
        // After a short stretch span stays where it was, so those texels join the span still open.
        i = end;
    }
    appendSpan(runs, pixels, span, texels);
    runs.shrink_to_fit();
    return runs;
}

// Each texel of the next level is the mean of a 2 x 2 block, as the device's own halving of
// an even size; an odd size leaves out its last row or column.
std::vector<std::uint8_t> halve(const std::vector<std::uint8_t>& pixels, int width, int height)
{
    const int halfWidth = std::max(1, width / 2);
    const int halfHeight = std::max(1, height / 2);
    std::vector<std::uint8_t> half(static_cast<std::size_t>(halfWidth) * halfHeight * 4);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::uint8_t* out = half.data();
    for (int y = 0; y < halfHeight; ++y) {
        // The clamp matters only for a height of 1, where the single row serves as both top and
        // bottom; the columns below do the same for a width of 1.
        const std::uint8_t* top = pixels.data() + static_cast<std::size_t>(std::min(2 * y, height - 1)) * stride;
        const std::uint8_t* bottom = pixels.data() + static_cast<std::size_t>(std::min(2 * y + 1, height - 1)) * stride;
        for (int x = 0; x < halfWidth; ++x) {
            const std::size_t left = static_cast<std::size_t>(std::min(2 * x, width - 1)) * 4;
            const std::size_t right = static_cast<std::size_t>(std::min(2 * x + 1, width - 1)) * 4;
            // Adding 2 before the shift rounds to nearest: 1, 2, 2, 2 sum to 7 and give 2, where a
            // bare shift would give 1.
            for (std::size_t c = 0; c < 4; ++c)
                *out++ = static_cast<std::uint8_t>(
                    (top[left + c] + top[right + c] + bottom[left + c] + bottom[right + c] + 2) >> 2);
        }
    }
    return half;
}

// The device would make the smaller levels on every upload, in more time than expanding
// them takes.
std::vector<std::vector<std::uint32_t>> levelsOf(std::vector<std::uint8_t> pixels, int width, int height)
{
    std::vector<std::vector<std::uint32_t>> levels;
    levels.push_back(toRuns(pixels));
    while (width > 1 || height > 1) {
        // halve needs the size of the level it reads, so width and height shrink only afterwards.
        // A 5 x 2 image gives levels of 5 x 2, 2 x 1 and 1 x 1.
        pixels = halve(pixels, width, height);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        levels.push_back(toRuns(pixels));
    }
    return levels;
}

}  // namespace

// Only a reference is kept, so the runs must outlive the reader.
RunReader::RunReader(const std::vector<std::uint32_t>& runs) : runs_(runs) {}

// A run or span may be split between calls: reads of 4 texels take 4, 4 and 2 from a run of 10
// before the next header word is fetched.
void RunReader::read(std::size_t texels, std::uint8_t* out)
{
    while (texels > 0) {
        if (left_ == 0) {
            const std::uint32_t word = runs_[at_++];
            left_ = word >> 1;
            repeats_ = (word & 1) != 0;
            if (repeats_)
                texel_ = runs_[at_++];
        }
        const std::size_t count = std::min(left_, texels);
        if (repeats_) {
            fillRun(out, texel_, count);
        } else {
            std::memcpy(out, &runs_[at_], count * 4);
            // Within a span at_ marks the first texel not yet copied; a run's texel is already in
            // texel_.
            at_ += count;
        }
        out += count * 4;
        texels -= count;
        left_ -= count;
    }
}

int levelWidth(const TextureRecord& record, int level)
{
    // Shifting matches the repeated halving in levelsOf, and the maximum holds the shorter side at
    // 1: 8 x 2 at level 3 is 1 x 1.
    return std::max(1, record.width >> level);
}

int levelHeight(const TextureRecord& record, int level)
{
    return std::max(1, record.height >> level);
}

void decodePixels(const TextureRecord& record)
{
    if (!record.pixels.empty())
        return;
    record.pixels.resize(static_cast<std::size_t>(record.width) * record.height * 4);
    RunReader(record.levels.front()).read(record.pixels.size() / 4, record.pixels.data());
}

void dropPixels(const TextureRecord& record)
{
    record.pixels = {};
}

int TextureList::loadFile(const std::string& path)
{
    const std::string resolved = platform::resolvePath(path);
    if (const auto it = byKey_.find(resolved); it != byKey_.end())
        return it->second;
    std::string bytes;
    // A failed read is not remembered, so a later call tries the file again.
    if (!platform::readWholeFile(resolved, bytes))
        return 0;
    return add(resolved, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

int TextureList::loadMemory(const std::string& key, const std::uint8_t* bytes, std::size_t size)
{
    // A known key returns its index without looking at the bytes, even if they differ.
    if (const auto it = byKey_.find(key); it != byKey_.end())
        return it->second;
    return add(key, bytes, size);
}

int TextureList::add(const std::string& key, const std::uint8_t* bytes, std::size_t size)
{
    // Held by pointer so that addresses from find stay valid while records_ grows.
    auto record = std::make_unique<TextureRecord>();
    // Decoded in full, not only its header, so that a cut or damaged image fails here rather
    // than drawing nothing, unreported, once it is shown.
    std::vector<std::uint8_t> pixels;
    if (!decode(bytes, size, record->width, record->height, pixels))
        return 0;
    record->key = key;
    record->levels = levelsOf(std::move(pixels), record->width, record->height);
    records_.push_back(std::move(record));
    // Slot 0 is already there, so the first texture gets index 1.
    const int index = static_cast<int>(records_.size()) - 1;
    byKey_[key] = index;
    return index;
}

const TextureRecord* TextureList::find(int index) const
{
    if (index <= 0 || index >= static_cast<int>(records_.size()))
        return nullptr;
    return records_[index].get();
}

void TextureList::remove(int index)
{
    const TextureRecord* record = find(index);
    if (!record)
        return;
    // The key lives in the record, so it must be erased from the map before the record is freed.
    byKey_.erase(record->key);
    records_[index].reset();
}

void TextureList::clear()
{
    // The slots stay, so after three textures and a clear the next index is 4.
    for (auto& record : records_)
        record.reset();
    byKey_.clear();
}

}  // namespace tvscene
