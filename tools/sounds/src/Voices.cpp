/*
 * Synthesises single notes and noises as mono buffers. Most voices follow one path: size the
 * buffer from the duration, then for each sample make a tone or noise, filter it and multiply by
 * an envelope. Oscillators and filters are local to a call, so only the caller's generator carries
 * state from one note to the next. pluck instead runs a delay loop, and struck sums decaying
 * sines.
 */
#include "Voices.h"

#include "Envelope.h"
#include "Filters.h"
#include "Oscillator.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

// Vibrato that sets in gently after the attack, as a player's does.
float vibrato(float t, float rate, float depthSemitones, float onset)
{
    // The depth grows from 0 at onset to full 0.3 s later. A depth of 0.18 semitones moves the
    // pitch by about 1 percent at most.
    const float depth = depthSemitones * std::min(1.0f, std::max(0.0f, t - onset) / 0.3f);
    return std::exp2(depth * std::sin(2.0f * kPi * rate * t) / 12.0f);
}

} // namespace

// Sends a burst of noise round a delay line about one period long. Each pass averages neighbouring
// samples, which dulls the tone as it fades like a string.
Mono pluck(float freq, float seconds, float brightness, float decay, Random& rng)
{
    Mono out(samplesFor(seconds));
    const float period = kRate / freq;
    // The averaging delays by half a sample, so that is taken off; the all-pass filter supplies
    // the fraction a whole-sample line can't. At 440 Hz the period is 100.23, giving a length of
    // 99 and a fraction of 0.73. A fraction below 0.1 borrows a sample from the line to keep the
    // filter's coefficient away from 1.
    float delay = period - 0.5f;
    int length = static_cast<int>(delay);
    float frac = delay - static_cast<float>(length);
    if (frac < 0.1f) {
        --length;
        frac += 1.0f;
    }
    const float c = (1.0f - frac) / (1.0f + frac);
    // The loop runs freq times a second, so after decay seconds these gains multiply to 0.001, a
    // fall of 60 dB.
    const float loopGain = std::pow(10.0f, -3.0f / (decay * freq));

    std::vector<float> line(static_cast<std::size_t>(std::max(length, 2)));
    OnePole pick(200.0f + brightness * 6000.0f);
    OnePole pickAgain(200.0f + brightness * 6000.0f);
    float mean = 0.0f;
    for (float& s : line) {
        s = pickAgain.lowpass(pick.lowpass(rng.bipolar()));
        mean += s;
    }
    // The averaging passes a constant offset unchanged, so any mean left in the noise would linger
    // in the note.
    mean /= static_cast<float>(line.size());
    for (float& s : line)
        s -= mean;

    std::size_t p = 0;
    float previous = 0.0f, apIn = 0.0f, apOut = 0.0f;
    for (float& o : out) {
        const float x = line[p];
        o = x;
        const float averaged = 0.5f * (x + previous);
        previous = x;
        const float tuned = c * averaged + apIn - c * apOut;
        apIn = averaged;
        apOut = tuned;
        line[p] = tuned * loopGain;
        p = (p + 1) % line.size();
    }
    normalise(out, 1.0f);
    fadeEdges(out, 0.002, 0.02);
    return out;
}

Mono struck(float freq, float seconds, std::initializer_list<Partial> partials)
{
    Mono out(samplesFor(seconds));
    for (const Partial& partial : partials) {
        const float f = freq * partial.ratio;
        // Partials close to half the sample rate are left out, as those above it would fold back
        // as false tones.
        if (f >= kRate * 0.45f)
            continue;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            out[i] += partial.gain * decayAt(t, partial.tau) * std::sin(2.0f * kPi * f * t);
        }
    }
    fadeEdges(out, 0.001, 0.02);
    return out;
}

Mono voice(const VoiceShape& shape, Random& rng)
{
    Mono out(samplesFor(shape.seconds));
    Oscillator source;
    std::vector<Biquad> bands(shape.formants.size());
    OnePole growl(30.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Filter settings are renewed every 32 samples, about 0.7 ms, instead of on each one.
        // Sample 0 takes this branch, so the bands are set before they are first used.
        if (i % 32 == 0) {
            const float shift = shape.shift(t);
            for (std::size_t k = 0; k < bands.size(); ++k)
                bands[k].set(Biquad::Type::Bandpass, shape.formants[k].freq * shift, shape.formants[k].q);
        }
        float f = shape.pitch(t);
        if (shape.vibratoDepth > 0.0f)
            f *= vibrato(t, shape.vibratoRate, shape.vibratoDepth, 0.0f);
        float s = shape.pulseWidth > 0.0f ? source.pulse(f, shape.pulseWidth) : source.saw(f);
        s += shape.noise * rng.bipolar();
        // Slow noise varies the loudness. A 30 Hz low-pass leaves little of white noise, so its
        // input is raised by 8 first.
        if (shape.roughness > 0.0f)
            s *= 1.0f + shape.roughness * growl.lowpass(rng.bipolar() * 8.0f);
        float y = 0.0f;
        for (std::size_t k = 0; k < bands.size(); ++k)
            y += bands[k].process(s) * shape.formants[k].gain;
        out[i] = y * shape.amp(t);
    }
    return out;
}

Mono noiseBand(float seconds, const Curve& amp, const Curve& centre, float q, Random& rng)
{
    Mono out(samplesFor(seconds));
    Biquad band;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        if (i % 32 == 0)
            band.set(Biquad::Type::Bandpass, centre(t), q);
        out[i] = band.process(rng.bipolar()) * amp(t);
    }
    return out;
}

Mono fiddle(float freq, float seconds, Random& rng)
{
    const Envelope bow{0.08f, 0.15f, 0.8f, 0.18f};
    // The buffer outlasts the note by the release time, so a note can overlap the next one in a
    // track.
    Mono out(samplesFor(seconds + bow.release));
    Oscillator string;
    Biquad body1(Biquad::Type::Bandpass, 290.0f, 1.5f);
    Biquad body2(Biquad::Type::Bandpass, 1050.0f, 1.8f);
    Biquad body3(Biquad::Type::Bandpass, 2700.0f, 2.0f);
    Biquad soften(Biquad::Type::Lowpass, 4500.0f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float f = freq * vibrato(t, 5.3f, 0.18f, 0.12f);
        const float s = string.saw(f) + 0.05f * rng.bipolar();
        // The three resonances run side by side on the same input, with a little of the direct
        // sound added.
        const float shaped = body1.process(s) * 0.9f + body2.process(s) * 1.1f + body3.process(s) * 0.6f + s * 0.15f;
        out[i] = soften.process(shaped) * bow.at(t, seconds);
    }
    return out;
}

Mono whistle(float freq, float seconds, Random& rng)
{
    const Envelope breath{0.06f, 0.1f, 0.85f, 0.15f};
    Mono out(samplesFor(seconds + breath.release));
    Oscillator tone;
    Oscillator octave;
    Biquad air(Biquad::Type::Bandpass, freq * 2.0f, 6.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float f = freq * vibrato(t, 4.8f, 0.12f, 0.15f);
        // The octave is driven at twice the same f, so it follows the vibrato; the breath noise
        // stays centred on the unbent pitch.
        const float s = tone.sine(f) + 0.12f * octave.sine(2.0f * f) + 0.25f * air.process(rng.bipolar());
        out[i] = s * breath.at(t, seconds);
    }
    return out;
}

Mono harmonica(float freq, float seconds, Random& rng)
{
    const Envelope breath{0.04f, 0.12f, 0.75f, 0.12f};
    Mono out(samplesFor(seconds + breath.release));
    Oscillator reed;
    Biquad cup1(Biquad::Type::Bandpass, 950.0f, 1.6f);
    Biquad cup2(Biquad::Type::Bandpass, 2100.0f, 2.0f);
    Biquad soften(Biquad::Type::Lowpass, 3800.0f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // This wavers in loudness between 0.88 and 1.12, while the reed's pitch stays fixed.
        const float tremolo = 1.0f + 0.12f * std::sin(2.0f * kPi * 5.5f * t);
        const float s = reed.pulse(freq, 0.35f) + 0.03f * rng.bipolar();
        const float shaped = cup1.process(s) + 0.7f * cup2.process(s) + 0.2f * s;
        out[i] = soften.process(shaped) * breath.at(t, seconds) * tremolo;
    }
    return out;
}

Mono accordion(const std::vector<float>& freqs, float seconds)
{
    const Envelope bellows{0.25f, 0.3f, 0.8f, 0.4f};
    Mono out(samplesFor(seconds + bellows.release));
    std::vector<Oscillator> reeds;
    for (std::size_t k = 0; k < freqs.size() * 2; ++k)
        reeds.emplace_back(0.37f * static_cast<float>(k));
    Biquad soften(Biquad::Type::Lowpass, 1600.0f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float s = 0.0f;
        // Each note has two reeds, the second 0.4 percent sharp, so they beat slowly: 220 Hz
        // against 220.88 Hz gives 0.88 beats a second.
        for (std::size_t k = 0; k < freqs.size(); ++k)
            s += reeds[2 * k].saw(freqs[k]) + reeds[2 * k + 1].saw(freqs[k] * 1.004f);
        out[i] = soften.process(s) * bellows.at(t, seconds) / static_cast<float>(freqs.size());
    }
    return out;
}

Mono shaker(float gain, Random& rng)
{
    Mono out(samplesFor(0.07));
    Biquad band(Biquad::Type::Bandpass, 7000.0f, 1.2f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float env = std::min(1.0f, t / 0.006f) * decayAt(t, 0.018f);
        out[i] = band.process(rng.bipolar()) * env * gain;
    }
    return out;
}

Mono kick()
{
    Mono out(samplesFor(0.35));
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float f = 48.0f + 70.0f * decayAt(t, 0.03f);
        // The pitch changes from sample to sample, so the phase is summed in steps; using f * t
        // would let each change act on all the time already passed.
        phase += f / kRate;
        out[i] = std::sin(2.0f * kPi * phase) * decayAt(t, 0.11f) * std::min(1.0f, t / 0.002f);
    }
    return out;
}

} // namespace sounds
