/*
 * Tracks textures weakly and releases large ones by when they were last drawn, measured in drawing
 * time rather than clock time. Each sweep first checks for a finished fade-in, then at intervals
 * looks for idle textures.
 */
#include "gl/TextureResidency.h"

#include "engine/CTVGraphicEffect.h"
#include "scene/Globals.h"

#include <algorithm>

namespace gl {

std::uint64_t TextureResidency::drawingTime()
{
    const std::uint64_t clock = tvscene::nowMs();
    // A clock set back (as tests do) adds nothing.
    if (clock > lastClock_)
        drawing_ += std::min(clock - lastClock_, kMaxGapMs);
    // Stored even when the clock went back, so the next gap is measured from the new time.
    lastClock_ = clock;
    return drawing_;
}

void TextureResidency::track(const std::shared_ptr<GlTexture>& texture)
{
    textures_.push_back(texture);
}

void TextureResidency::uploaded()
{
    lastClock_ = tvscene::nowMs();
}

void TextureResidency::sweep(std::uint64_t now)
{
    // Tested ahead of the interval check because fadeInDone returns true just once per fade.
    if (fadeInDone(now))
        releaseDrawnBefore(fadeMark_);
    if (now < lastSweep_ + kSweepEveryMs)
        return;
    lastSweep_ = now;
    // Guards the unsigned subtraction: at 1000 it would wrap to a huge time and release every
    // large resident texture.
    if (now > kIdleMs)
        releaseDrawnBefore(now - kIdleMs);
}

bool TextureResidency::fadeInDone(std::uint64_t now)
{
    const tvscene::FadeState& fade = tvscene::globals().fade;
    // The start time tells a new fade-in from the one already being followed.
    if (fade.kind == tvscene::FadeState::Kind::In && fade.startMs != fadeStart_) {
        fadeStart_ = fade.startMs;
        fadeMark_ = now;
        fadeRunning_ = true;
    }
    if (!fadeRunning_ || (fade.kind == tvscene::FadeState::Kind::In && !CTVGraphicEffect().IsFadeFinished()))
        return false;
    fadeRunning_ = false;
    // A fade-out that took over before the end leaves the old scene on the screen.
    return fade.kind == tvscene::FadeState::Kind::In;
}

void TextureResidency::releaseDrawnBefore(std::uint64_t time)
{
    // Without this, lock() below would return null for a destroyed texture.
    std::erase_if(textures_, [](const std::weak_ptr<GlTexture>& t) { return t.expired(); });
    for (const std::weak_ptr<GlTexture>& weak : textures_) {
        const std::shared_ptr<GlTexture> texture = weak.lock();
        if (texture->resident() && texture->levelBytes() >= kMinBytes && texture->drawnAt() < time)
            texture->release();
    }
}

} // namespace gl
