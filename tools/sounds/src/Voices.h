#pragma once

#include "Random.h"
#include "Signal.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace sounds {

using Curve = std::function<float(float t)>;

// A plucked string (Karplus-Strong): brightness 0..1 shapes the pick, decay is the time the
// note takes to fall by 60 dB.
Mono pluck(float freq, float seconds, float brightness, float decay, Random& rng);

struct Partial {
    float ratio;
    float gain;
    float tau;
};
// A struck bar or bell: sine partials at ratios of freq, each with its own decay.
Mono struck(float freq, float seconds, std::initializer_list<Partial> partials);

struct Formant {
    float freq;
    float q;
    float gain;
};
// A voiced call through vocal-tract resonances: the source follows pitch(t), the loudness
// amp(t); formants move by shift(t) (1 = as given). Noise adds breath, roughness a growl.
struct VoiceShape {
    float seconds = 1.0f;
    Curve pitch;
    Curve amp;
    Curve shift = [](float) { return 1.0f; };
    std::vector<Formant> formants;
    float pulseWidth = 0.0f; // 0: sawtooth source
    float noise = 0.0f;
    float roughness = 0.0f;
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f; // in semitones
};
Mono voice(const VoiceShape& shape, Random& rng);

// Filtered noise with a loudness curve and a band that may move: centre(t) in Hz.
Mono noiseBand(float seconds, const Curve& amp, const Curve& centre, float q, Random& rng);

// Melodic instruments of the music.
Mono fiddle(float freq, float seconds, Random& rng);
Mono whistle(float freq, float seconds, Random& rng);
Mono harmonica(float freq, float seconds, Random& rng);
Mono accordion(const std::vector<float>& freqs, float seconds);
Mono shaker(float gain, Random& rng);
Mono kick();

} // namespace sounds
