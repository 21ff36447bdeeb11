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
    if (size == 0 || size > static_cast<std::size_t>(INT_MAX))
        return false;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
    if (!pixels)
        return false;
    out.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

// Shorter stretches of equal texels cost less inside a span.
constexpr std::size_t kShortestRun = 3;
constexpr std::size_t kNoSpan = SIZE_MAX;

std::uint32_t texelAt(const std::vector<std::uint8_t>& pixels, std::size_t i)
{
    std::uint32_t texel;
    std::memcpy(&texel, pixels.data() + i * 4, 4);
    return texel;
}

// Copies the texels written so far onto those that follow, doubling them each time.
void fillRun(std::uint8_t* out, std::uint32_t texel, std::size_t count)
{
    std::memcpy(out, &texel, 4);
    for (std::size_t done = 1; done < count;) {
        const std::size_t more = std::min(done, count - done);
        std::memcpy(out + done * 4, out, more * 4);
        done += more;
    }
}

std::vector<std::uint32_t> toRuns(const std::vector<std::uint8_t>& pixels)
{
    const std::size_t texels = pixels.size() / 4;
    std::vector<std::uint32_t> runs;
    std::size_t span = kNoSpan;  // where the word of the open span is
    for (std::size_t i = 0; i < texels;) {
        const std::uint32_t texel = texelAt(pixels, i);
        std::size_t end = i + 1;
        while (end < texels && texelAt(pixels, end) == texel)
            ++end;
        const std::size_t count = end - i;
        if (count >= kShortestRun) {
            span = kNoSpan;
            runs.push_back(static_cast<std::uint32_t>(count << 1 | 1));
            runs.push_back(texel);
            i = end;
            continue;
        }
        if (span == kNoSpan) {
            span = runs.size();
            runs.push_back(0);
        }
        runs[span] += static_cast<std::uint32_t>(count << 1);
        const std::size_t at = runs.size();
        runs.resize(at + count);
        std::memcpy(runs.data() + at, pixels.data() + i * 4, count * 4);
        i = end;
    }
    runs.shrink_to_fit();
    return runs;
}

}  // namespace

void decodePixels(const TextureRecord& record)
{
    if (!record.pixels.empty())
        return;
    record.pixels.resize(static_cast<std::size_t>(record.width) * record.height * 4);
    std::uint8_t* out = record.pixels.data();
    for (std::size_t i = 0; i < record.runs.size();) {
        const std::uint32_t word = record.runs[i++];
        const std::size_t count = word >> 1;
        if (word & 1) {
            fillRun(out, record.runs[i++], count);
            out += count * 4;
            continue;
        }
        std::memcpy(out, &record.runs[i], count * 4);
        out += count * 4;
        i += count;
    }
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
    if (!platform::readWholeFile(resolved, bytes))
        return 0;
    return add(resolved, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

int TextureList::loadMemory(const std::string& key, const std::uint8_t* bytes, std::size_t size)
{
    if (const auto it = byKey_.find(key); it != byKey_.end())
        return it->second;
    return add(key, bytes, size);
}

int TextureList::add(const std::string& key, const std::uint8_t* bytes, std::size_t size)
{
    auto record = std::make_unique<TextureRecord>();
    // Decoded in full, not only its header, so that a cut or damaged image fails here rather
    // than drawing nothing, unreported, once it is shown.
    std::vector<std::uint8_t> pixels;
    if (!decode(bytes, size, record->width, record->height, pixels))
        return 0;
    record->key = key;
    record->runs = toRuns(pixels);
    records_.push_back(std::move(record));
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
    byKey_.erase(record->key);
    records_[index].reset();
}

void TextureList::clear()
{
    for (auto& record : records_)
        record.reset();
    byKey_.clear();
}

}  // namespace tvscene
