/*
 * Basic operations on sample buffers, all working in place: adding one into another, setting the
 * peak, removing an offset and fading the ends.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

float peakOf(const Mono& signal)
{
    float peak = 0.0f;
    for (const float s : signal)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

void scale(Mono& signal, float gain)
{
    for (float& s : signal)
        s *= gain;
}

} // namespace

void mixInto(Mono& dst, const Mono& src, std::size_t offset, float gain)
{
    for (std::size_t i = 0; i < src.size() && offset + i < dst.size(); ++i)
        dst[offset + i] += src[i] * gain;
}

void normalise(Mono& signal, float peak)
{
    const float current = peakOf(signal);
    if (current > 0.0f)
        scale(signal, peak / current);
}

// Both channels get the same gain, taken from the louder one, so the stereo balance is kept.
void normalise(Stereo& signal, float peak)
{
    const float current = std::max(peakOf(signal.left), peakOf(signal.right));
    if (current <= 0.0f)
        return;
    scale(signal.left, peak / current);
    scale(signal.right, peak / current);
}

// A steady offset cancels in s - x1, and 0.999 sets how slowly the rest fades. x1 must take the
// input before s is overwritten.
void removeDc(Mono& signal)
{
    float x1 = 0.0f, y1 = 0.0f;
    for (float& s : signal) {
        const float y = s - x1 + 0.999f * y1;
        x1 = s;
        y1 = y;
        s = y;
    }
}

void fadeEdges(Mono& signal, double fadeIn, double fadeOut)
{
    // Ramps longer than the signal are cut to its length; the very first and last samples become
    // 0.
    const std::size_t in = std::min(samplesFor(fadeIn), signal.size());
    for (std::size_t i = 0; i < in; ++i)
        signal[i] *= static_cast<float>(i) / static_cast<float>(in);
    const std::size_t out = std::min(samplesFor(fadeOut), signal.size());
    for (std::size_t i = 0; i < out; ++i)
        signal[signal.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

} // namespace sounds
