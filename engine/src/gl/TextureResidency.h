#pragma once

#include "gl/GlResources.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace gl {

// Which textures the device keeps. A software device holds each texture with its mipmaps in
// system memory, so a large one is released when it has not been drawn for a while, or when a
// fade-in (a new scene) has run its course without it, and is made again from the texture
// list's runs when it is next drawn.
class TextureResidency {
public:
    static constexpr std::uint64_t kIdleMs = 3000;
    // Smaller textures stay: they cost little and come and go with the interface.
    static constexpr std::size_t kMinBytes = std::size_t{1} << 20;

    // Drawing time now, in milliseconds: the clock, with each gap between two draws counted
    // as at most a few frames, so that time spent loading, decoding or in the background
    // ages no texture.
    std::uint64_t drawingTime();
    // Starts keeping count of a texture made on the device.
    void track(const std::shared_ptr<GlTexture>& texture);
    // The next gap starts now, leaving out the time the upload took.
    void uploaded();
    // Called once a frame at drawing time `now`: releases what the rules above let go.
    void sweep(std::uint64_t now);

private:
    static constexpr std::uint64_t kMaxGapMs = 250;
    static constexpr std::uint64_t kSweepEveryMs = 250;

    // True once the fade-in running since `fadeMark_` has finished.
    bool fadeInDone(std::uint64_t now);
    void releaseDrawnBefore(std::uint64_t time);

    std::vector<std::weak_ptr<GlTexture>> textures_;
    std::uint64_t drawing_ = 0;
    std::uint64_t lastClock_ = 0;
    std::uint64_t lastSweep_ = 0;
    std::uint64_t fadeStart_ = 0;  // clock start of the fade-in seen last
    std::uint64_t fadeMark_ = 0;   // drawing time when it was first seen
    bool fadeRunning_ = false;
};

} // namespace gl
