// A pen loaded from the game's pen scripts and a mutated save section, then run for a few
// frames and saved again. The first byte picks the pen (its value modulo 9, so '6' is the
// first pen); the rest is the section's text.

#include <cstddef>
#include <cstdint>
#include <string>

#include "PenWorld.h"
#include "game/common/CropType.h"

namespace {

pens::PenWorld* world = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    world = new pens::PenWorld(GLENROW_SOURCE_DIR_PATH);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int crop = data[0] % game::kCropCount;
    const std::string text = std::string("[") + game::cropNames[crop] + "]\n" +
                             std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
    world->resetScene();
    bool loaded = false;
    auto pen = world->load(crop, text, &loaded);
    if (loaded) {
        pen->setSelected(false);
        for (int frame = 0; frame < 4; ++frame)
            world->step(*pen, 250);
        std::string saved;
        pen->save(saved);
    }
    return 0;
}
