#include "scene/TextureList.h"

#include <climits>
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

}  // namespace

bool decodePixels(const TextureRecord& record)
{
    if (!record.pixels.empty())
        return true;
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    if (!decode(record.encoded.data(), record.encoded.size(), width, height, pixels) || width != record.width ||
        height != record.height) {
        // A broken image is not worth decoding again on every draw.
        record.encoded = {};
        return false;
    }
    record.pixels = std::move(pixels);
    return true;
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
    // than drawing nothing, unreported, once it is shown; the pixels are not kept.
    std::vector<std::uint8_t> pixels;
    if (!decode(bytes, size, record->width, record->height, pixels))
        return 0;
    record->key = key;
    record->encoded.assign(bytes, bytes + size);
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
