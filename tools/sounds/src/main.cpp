// Makes one sound file of the game's data set: sounds <output file>. The file's name picks
// the recipe: .wav files are effects, .ogg files music.
#include "Effects.h"
#include "Music.h"
#include "SoundFiles.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sounds <output.wav|output.ogg>\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string name = out.stem().string();
    const std::string ext = out.extension().string();
    std::error_code ec;
    std::filesystem::create_directories(out.parent_path(), ec);

    bool made = false;
    bool written = false;
    if (ext == ".wav") {
        sounds::Mono effect;
        made = sounds::makeEffect(name, effect);
        written = made && sounds::writeWav(out.string(), effect);
    } else if (ext == ".ogg") {
        sounds::Stereo music;
        made = sounds::makeMusic(name, music);
        written = made && sounds::writeOgg(out.string(), music);
    }
    if (!made) {
        std::fprintf(stderr, "sounds: no recipe for %s\n", out.filename().c_str());
        return 1;
    }
    if (!written) {
        std::fprintf(stderr, "sounds: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
