/*
 * Writes sample buffers to disk as WAV or Ogg Vorbis. The WAV is built whole in memory and written
 * at once. The Ogg path streams: VorbisEncoder writes the headers, feeds the audio in blocks, and
 * after each block moves finished packets into the Ogg stream and finished pages into the file. A
 * false result means that the encoder could not be set up or that the output stream failed.
 */
#include "SoundFiles.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace sounds {
namespace {

constexpr float kVorbisQuality = 0.3f;
constexpr int kVorbisSerial = 0x47524F57;
constexpr std::size_t kBlock = 1024;

// Writes the lowest byte first, as WAV needs, whatever the machine's own byte order.
void put(std::string& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Clamping comes first, since a sample beyond full scale would not fit in 16 bits; -1 maps to
// -32767.
std::int16_t toPcm(float s)
{
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
}

// With flush, pages are forced out even if part full; without it, they come out as libogg finds
// them ready.
bool writePages(std::ofstream& out, ogg_stream_state& stream, bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }
    return static_cast<bool>(out);
}

// Owns the encoder state for one file.
class VorbisEncoder {
public:
    VorbisEncoder()
    {
        vorbis_info_init(&info_);
        ok_ = vorbis_encode_init_vbr(&info_, 2, kRate, kVorbisQuality) == 0;
        vorbis_comment_init(&comment_);
        if (!ok_)
            return;
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, kVorbisSerial);
    }
    ~VorbisEncoder()
    {
        // The stream, block and analysis state exist only if setup succeeded, and are released in
        // reverse order. The info and comment structures are initialised either way, so they are
        // always cleared.
        if (ok_) {
            ogg_stream_clear(&stream_);
            vorbis_block_clear(&block_);
            vorbis_dsp_clear(&dsp_);
        }
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    bool encode(const Stereo& signal, std::ofstream& out)
    {
        return ok_ && writeHeaders(out) && writeAudio(signal, out);
    }

private:
    bool writeHeaders(std::ofstream& out)
    {
        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &header, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &header);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // Flushing ends the header pages here, so that audio starts on a fresh page as Vorbis in
        // Ogg requires.
        return writePages(out, stream_, true);
    }

    bool writeAudio(const Stereo& signal, std::ofstream& out)
    {
        // If the channels differ in length, the longer one is cut to the shorter.
        const std::size_t frames = std::min(signal.left.size(), signal.right.size());
        for (std::size_t start = 0; start < frames; start += kBlock) {
            const std::size_t n = std::min(kBlock, frames - start);
            float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(n));
            std::copy_n(signal.left.begin() + static_cast<std::ptrdiff_t>(start), n, buffer[0]);
            std::copy_n(signal.right.begin() + static_cast<std::ptrdiff_t>(start), n, buffer[1]);
            vorbis_analysis_wrote(&dsp_, static_cast<int>(n));
            if (!drain(out))
                return false;
        }
        // Writing zero samples tells the encoder that the input has ended, so the final drain gets
        // the remaining packets and the end-of-stream mark.
        vorbis_analysis_wrote(&dsp_, 0);
        return drain(out);
    }

    // One block of input may complete no analysis block or several, so both loops run until the
    // encoder has nothing more to give.
    bool drain(std::ofstream& out)
    {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet)) {
                ogg_stream_packetin(&stream_, &packet);
                if (!writePages(out, stream_, false))
                    return false;
            }
        }
        return writePages(out, stream_, false);
    }

    bool ok_ = false;
    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
};

} // namespace

bool writeWav(const std::string& path, const Mono& signal)
{
    const auto bytes = static_cast<std::uint32_t>(signal.size() * 2);
    std::string wav = "RIFF";
    // The RIFF size leaves out the first 8 bytes of the 44-byte header. One second of sound has
    // 88200 data bytes, so 88236 is stored.
    put(wav, 36 + bytes, 4);
    wav += "WAVEfmt ";
    put(wav, 16, 4);
    put(wav, 1, 2); // PCM
    put(wav, 1, 2); // mono
    put(wav, kRate, 4);
    put(wav, kRate * 2, 4);
    put(wav, 2, 2);
    put(wav, 16, 2);
    wav += "data";
    put(wav, bytes, 4);
    for (const float s : signal)
        put(wav, static_cast<std::uint16_t>(toPcm(s)), 2);
    std::ofstream out(path, std::ios::binary);
    out.write(wav.data(), static_cast<std::streamsize>(wav.size()));
    return static_cast<bool>(out);
}

bool writeOgg(const std::string& path, const Stereo& signal)
{
    std::ofstream out(path, std::ios::binary);
    VorbisEncoder encoder;
    return out && encoder.encode(signal, out);
}

} // namespace sounds
