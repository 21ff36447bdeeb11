// Scrambles a plain script into the key-scrambled form the game reads, or back, for the data
// files that ship scrambled and for reading saves when debugging:
//     scramble encode <plain in> <scrambled out>
//     scramble decode <scrambled in> <plain out>
// The key is the one the game was built with.
#include "framework/ScrambleKey.h"
#include "framework/TCfgFile.h"
#include "platform/Files.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: scramble encode|decode <in> <out>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return usage();
    const std::string_view command = argv[1];
    if (command != "encode" && command != "decode")
        return usage();

    // Plain input is read in text mode, so a script saved with CR LF scrambles like the game's
    // own files; scrambled input is bytes.
    std::string bytes;
    if (!platform::readWholeFile(argv[2], bytes, command == "encode")) {
        std::fprintf(stderr, "scramble: cannot read %s\n", argv[2]);
        return 1;
    }
    const std::string& key = kelc::file::scrambleKey();
    kelc::file::TCfgFile::xorWithKey(bytes.data(), static_cast<int>(bytes.size()), key,
                                     bytes.data());

    const std::filesystem::path out = argv[3];
    if (out.has_parent_path())
        platform::createFolder(out.parent_path().string());
    if (!platform::replaceFile(out.string(), bytes)) {
        std::fprintf(stderr, "scramble: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
