// The model loader on arbitrary bytes. An input that starts with '{' is wrapped as the JSON
// chunk of a binary container, so the seeds stay plain text; anything else is read as is.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "scene/Globals.h"
#include "scene/ModelData.h"

namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::vector<std::uint8_t> wrapJson(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> json(data, data + size);
    while (json.size() % 4)
        json.push_back(' ');
    std::vector<std::uint8_t> out;
    out.insert(out.end(), {'g', 'l', 'T', 'F'});
    put32(out, 2);
    put32(out, static_cast<std::uint32_t>(12 + 8 + json.size()));
    put32(out, static_cast<std::uint32_t>(json.size()));
    out.insert(out.end(), {'J', 'S', 'O', 'N'});
    out.insert(out.end(), json.begin(), json.end());
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes = size > 0 && data[0] == '{'
                                          ? wrapJson(data, size)
                                          : std::vector<std::uint8_t>(data, data + size);
    std::string error;
    const auto model = tvscene::loadModelMemory(bytes.data(), bytes.size(), "/nonexistent",
                                                "fuzz", error);
    if (model) {
        std::vector<TV_3DMATRIX> pose;
        model->pose(static_cast<float>(model->lastFrame) * 0.5f, pose);
        model->pose(static_cast<float>(model->lastFrame), pose);
    }
    tvscene::globals().textures.clear();
    return 0;
}
