/*
 * Builds a whole WAV file in memory, header first and then the samples, with one helper appending
 * each number low byte first.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace fixture {

// A 16-bit mono PCM WAV at 22050 Hz: sample i is amplitude * sin(i * step).
inline std::string wavTone(double seconds, double amplitude, double step)
{
    const auto put = [](std::string& out, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const std::uint32_t rate = 22050;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::string wav = "RIFF";
    // Counts the bytes after this field: 36 of header plus two per frame, so one second gives 36 +
    // 44100 = 44136.
    put(wav, 36 + frames * 2, 4);
    wav += "WAVEfmt ";
    put(wav, 16, 4);
    put(wav, 1, 2); // PCM
    put(wav, 1, 2); // mono
    put(wav, rate, 4);
    put(wav, rate * 2, 4);
    put(wav, 2, 2);
    put(wav, 16, 2);
    wav += "data";
    put(wav, frames * 2, 4);
    // The cast drops the fraction and does not clamp, so amplitude must stay within 32767.
    for (std::uint32_t i = 0; i < frames; ++i)
        put(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(amplitude * std::sin(i * step))), 2);
    return wav;
}

} // namespace fixture
