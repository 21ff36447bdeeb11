// PNG output through stb_image_write with zlib doing the compression: stb's own compressor is
// several times slower, and the pictures are made on every build.
#include "PngWriter.h"

#include <zlib.h>

#include <cstdlib>

namespace {

unsigned char* zlibCompress(unsigned char* data, int len, int* outLen, int /*quality*/)
{
    uLongf size = compressBound(static_cast<uLong>(len));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (out && compress2(out, &size, data, static_cast<uLong>(len), 3) != Z_OK) {
        std::free(out);
        out = nullptr;
    }
    *outLen = out ? static_cast<int>(size) : 0;
    return out;
}

} // namespace

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBIW_ZLIB_COMPRESS zlibCompress
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

// One filter for every row: choosing per row costs more time than it saves bytes here.
[[maybe_unused]] const bool kFilterChosen = [] {
    stbi_write_force_png_filter = 4;
    return true;
}();

} // namespace

namespace art {

bool writePng(const std::string& path, int width, int height, const unsigned char* rgba)
{
    return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

} // namespace art
