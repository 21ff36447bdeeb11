/*
 * Synthesises the game's named sound effects as mono sample buffers. makeEffect() finds a recipe
 * by name, gives it a random generator seeded from that name, and then levels and fades the
 * result. Recipes start from a buffer, lay struck tones, filtered noise and voices over it at set
 * times with add(), and often finish in roomy(). One generator is passed down through a whole
 * recipe, so adding, removing or reordering a random draw changes what comes later in that effect,
 * while other effects stay as they are. Times are in seconds and pitches in hertz, apart from the
 * note numbers given to midiToHz().
 */
#include "Effects.h"

#include "Envelope.h"
#include "Filters.h"
#include "Oscillator.h"
#include "Random.h"
#include "Reverb.h"
#include "Voices.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace sounds {
namespace {

Mono silence(double seconds)
{
    return Mono(samplesFor(seconds));
}

void add(Mono& dst, const Mono& src, double at, float gain = 1.0f)
{
    mixInto(dst, src, samplesFor(at), gain);
}

// Mono room sound: the dry signal plus the mean of the reverb's two channels.
Mono roomy(const Mono& dry, float room, float damping, float wet, double tail)
{
    // The output is longer than the input by tail, and the loop feeds zeros once the dry signal
    // ends, so the reverb can ring out instead of being cut off.
    Reverb reverb(room, damping);
    Mono out(dry.size() + samplesFor(tail));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float x = i < dry.size() ? dry[i] : 0.0f;
        float l = 0.0f, r = 0.0f;
        reverb.process(x, l, r);
        out[i] = x + wet * 0.5f * (l + r);
    }
    fadeEdges(out, 0.0, tail * 0.5);
    return out;
}

// Works on its own copy, so the caller's buffer stays as it was. The Q of 0.7 is close to
// 1/sqrt(2), which gives a flat response without a bump at the cutoff.
Mono lowpassed(Mono signal, float cutoff)
{
    Biquad filter(Biquad::Type::Lowpass, cutoff, 0.7f);
    for (float& s : signal)
        s = filter.process(s);
    return signal;
}

Curve flat(float v)
{
    return [v](float) { return v; };
}

// Linear through (time, value) points, held at both ends.
Curve line(std::vector<std::pair<float, float>> points)
{
    // Needs at least one point, and times in ascending order. For {0, 600}, {0.12, 760} the value
    // at t = 0.06 is 680. A segment is reached only when t lies after its start and not after its
    // end, so t1 - t0 can't be zero here, even if two points share a time; such a pair makes a
    // jump.
    return [points = std::move(points)](float t) {
        if (t <= points.front().first)
            return points.front().second;
        for (std::size_t i = 1; i < points.size(); ++i) {
            if (t <= points[i].first) {
                const auto [t0, v0] = points[i - 1];
                const auto [t1, v1] = points[i];
                return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
            }
        }
        return points.back().second;
    };
}

// Rises from 0 to 1, holds and falls back to 0. The three times should add up to the length of the
// sound: swell(1.2, 0.6, 1.4) is full from 1.2 to 1.8 s and silent at 3.2 s.
Curve swell(float attack, float hold, float release)
{
    return line({{0.0f, 0.0f}, {attack, 1.0f}, {attack + hold, 1.0f}, {attack + hold + release, 0.0f}});
}

// ---- building blocks shared by several effects ----

Mono tick(float freq, float tau, Random& rng)
{
    // Eight time constants bring the main partial down to about 0.03 % of its start, so the buffer
    // can end there without an audible cut. With tau = 0.012 that is 0.096 s.
    Mono out = struck(freq, tau * 8.0f, {{1.0f, 1.0f, tau}, {2.7f, 0.3f, tau * 0.5f}});
    // A softened noise burst over the first 60 samples gives the contact sound. The size limit
    // covers ticks so short that they hold fewer samples than that.
    OnePole soft(5000.0f);
    for (std::size_t i = 0; i < std::min<std::size_t>(out.size(), 60); ++i)
        out[i] += 0.8f * soft.lowpass(rng.bipolar()) * (1.0f - static_cast<float>(i) / 60.0f);
    return out;
}

// The upper partials die within a few hundredths of a second and leave the fundamental, which
// makes the note sound like wood rather than metal.
Mono marimba(float freq, float seconds)
{
    return struck(freq, seconds, {{1.0f, 1.0f, 0.09f}, {3.93f, 0.35f, 0.02f}, {9.1f, 0.1f, 0.008f}});
}

// The upper partials aren't whole multiples of the fundamental and ring far longer than in
// marimba(), which gives the metallic tone.
Mono glocken(float freq, float seconds)
{
    return struck(freq, seconds, {{1.0f, 1.0f, 0.5f}, {2.76f, 0.4f, 0.18f}, {5.4f, 0.2f, 0.08f}, {8.93f, 0.1f, 0.04f}});
}

Mono coin(Random& rng)
{
    // Each coin draws its own pitch, so that several together don't sound like one coin repeated.
    const float f = rng.between(2500.0f, 4200.0f);
    Mono out = struck(f, 0.3f, {{1.0f, 1.0f, 0.06f}, {1.52f, 0.6f, 0.045f}, {2.33f, 0.4f, 0.03f}, {3.1f, 0.2f, 0.02f}});
    // No size check is needed, because 0.3 s holds far more than 90 samples.
    for (std::size_t i = 0; i < 90; ++i)
        out[i] += 0.3f * rng.bipolar() * (1.0f - static_cast<float>(i) / 90.0f);
    return out;
}

Mono coins(int count, float spread, Random& rng)
{
    // The last coin can start at spread and lasts 0.3 s, so the extra 0.35 s leaves room for it to
    // finish.
    Mono out = silence(spread + 0.35);
    for (int i = 0; i < count; ++i)
        add(out, coin(rng), rng.between(0.0f, spread), rng.between(0.5f, 1.0f));
    return out;
}

// A low sine whose pitch starts 60 % high and settles with a 10 ms time constant: at 85 Hz it
// begins at 136 Hz and is near 104 Hz after 10 ms.
Mono thump(float freq, float tau)
{
    Mono out(samplesFor(tau * 8.0f));
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The phase is summed in cycles, sample by sample, because the frequency changes;
        // multiplying the current frequency by t would give the wrong pitch.
        phase += freq * (1.0f + 0.6f * decayAt(t, 0.01f)) / kRate;
        // The 2 ms ramp starts the wave from zero and softens the onset.
        out[i] = std::sin(2.0f * kPi * phase) * decayAt(t, tau) * std::min(1.0f, t / 0.002f);
    }
    return out;
}

Mono rustle(float seconds, float lo, float hi, Random& rng)
{
    // Gusts: slow random loudness, band wandering between lo and hi.
    std::vector<float> gusts;
    for (int k = 0; k < 16; ++k)
        gusts.push_back(rng.between(0.2f, 1.0f));
    // Spreads the 16 gust levels evenly over the sound and interpolates between neighbours. In a
    // 2.4 s rustle, t = 0.4 gives x = 2.5, halfway between gusts 2 and 3.
    const Curve amp = [gusts, seconds](float t) {
        const float x = t / seconds * static_cast<float>(gusts.size() - 1);
        // Holding k at 14 or below keeps gusts[k + 1] inside the vector at the very end, where x
        // reaches 15.
        const auto k = static_cast<std::size_t>(std::min(x, static_cast<float>(gusts.size() - 2)));
        const float f = x - static_cast<float>(k);
        const float g = gusts[k] + (gusts[k + 1] - gusts[k]) * f;
        // The half sine brings the whole rustle in from silence and back to it, whatever the gusts
        // are.
        return g * std::sin(kPi * std::clamp(t / seconds, 0.0f, 1.0f));
    };
    const Curve centre = [lo, hi](float t) { return lo + (hi - lo) * (0.5f + 0.5f * std::sin(2.3f * t)); };
    Mono leaves = noiseBand(seconds, amp, centre, 1.2f, rng);
    // Single leaves brushing: sparse soft crackles.
    Biquad crackle(Biquad::Type::Highpass, 2500.0f, 0.7f);
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The chance is tested per sample and scaled by the loudness curve, so crackles gather in
        // the strong gusts and vanish at the silent ends.
        if (rng.chance(0.0015f * amp(t)))
            leaves[i] += rng.bipolar() * 0.8f;
        leaves[i] = 0.7f * leaves[i] + 0.3f * crackle.process(leaves[i]);
    }
    return lowpassed(leaves, 8000.0f);
}

// Pitch and loudness follow the same half sine, so the note climbs from base to top and returns as
// it fades. The 40 Hz flutter moves the level between 0.4 and 1.
Mono chirp(float base, Random& rng)
{
    const float length = rng.between(0.05f, 0.09f);
    const float top = base * rng.between(1.2f, 1.5f);
    Mono out(samplesFor(length));
    Oscillator tone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float x = t / length;
        const float f = base + (top - base) * std::sin(kPi * x);
        out[i] = tone.sine(f) * std::sin(kPi * x) * (0.7f + 0.3f * std::sin(2.0f * kPi * 40.0f * t));
    }
    return out;
}

Mono birdSong(float seconds, int phrases, Random& rng)
{
    Mono out = silence(seconds);
    for (int p = 0; p < phrases; ++p) {
        const float base = rng.between(2800.0f, 4000.0f);
        // Each phrase starts in the first half of its own slot, and 0.6 s is kept back for the
        // notes of the last one. With 2.2 s and 3 phrases a slot is 0.53 s, so the last phrase
        // starts by 1.33 s. Seconds should therefore exceed 0.6.
        const float slot = (seconds - 0.6f) / static_cast<float>(phrases);
        float at = slot * (static_cast<float>(p) + rng.between(0.0f, 0.5f));
        const int notes = rng.range(2, 5);
        for (int n = 0; n < notes; ++n) {
            add(out, chirp(base * rng.between(0.9f, 1.15f), rng), at, rng.between(0.6f, 1.0f));
            at += rng.between(0.08f, 0.14f);
        }
    }
    return out;
}

Mono buzz(float seconds, float pitch, Random& rng)
{
    VoiceShape bee;
    bee.seconds = seconds;
    // The pitch sinks from 3 % above to 3 % below the given one, as if the insect flew past.
    bee.pitch = line({{0.0f, pitch * 1.03f}, {seconds, pitch * 0.97f}});
    // The fractions 0.4, 0.1 and 0.5 add up to 1, so the swell fits any length.
    bee.amp = swell(seconds * 0.4f, seconds * 0.1f, seconds * 0.5f);
    bee.formants = {{600.0f, 1.0f, 1.0f}, {1800.0f, 2.0f, 0.5f}};
    bee.vibratoRate = 7.0f;
    bee.vibratoDepth = 0.3f;
    bee.noise = 0.1f;
    return voice(bee, rng);
}

Mono bubble(float freq)
{
    Mono out(samplesFor(0.06));
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The frequency climbs by nearly half over the 0.06 s, and this rise is what makes the
        // blip sound like a bubble.
        phase += freq * (1.0f + 8.0f * t) / kRate;
        out[i] = std::sin(2.0f * kPi * phase) * decayAt(t, 0.015f);
    }
    return out;
}

Mono splash(Random& rng)
{
    // The noise band drops from 4000 to 800 Hz in 0.3 s and stays there, since line() holds its
    // last value while the loudness runs on to 0.45 s.
    return noiseBand(0.45f, line({{0.0f, 0.0f}, {0.01f, 1.0f}, {0.1f, 0.5f}, {0.45f, 0.0f}}),
                     line({{0.0f, 4000.0f}, {0.3f, 800.0f}}), 0.8f, rng);
}

// ---- animals ----

Mono cluck(float pitch, float length, Random& rng)
{
    VoiceShape hen;
    hen.seconds = length;
    hen.pitch = line({{0.0f, pitch * 1.3f}, {length, pitch}});
    // The points must stay in time order, so length has to be more than 0.016 s. The same goes for
    // grunt(), whose limit is 0.05 s.
    hen.amp = line({{0.0f, 0.0f}, {0.008f, 1.0f}, {length * 0.5f, 0.6f}, {length, 0.0f}});
    hen.formants = {{900.0f, 4.0f, 1.0f}, {1900.0f, 5.0f, 0.5f}, {3000.0f, 6.0f, 0.2f}};
    hen.pulseWidth = 0.3f;
    hen.noise = 0.3f;
    hen.roughness = 0.3f;
    return voice(hen, rng);
}

Mono chickens(Random& rng)
{
    Mono out = silence(1.6);
    // Three short clucks lead to a fourth and then the long, high one. That one starts at 0.81 s
    // at the latest and is over by 1.09 s, clear of the quiet cluck at 1.3 s.
    float at = 0.05f;
    for (int i = 0; i < 3; ++i) {
        add(out, cluck(rng.between(420.0f, 480.0f), 0.07f, rng), at);
        at += rng.between(0.16f, 0.22f);
    }
    add(out, cluck(520.0f, 0.08f, rng), at);
    add(out, cluck(640.0f, 0.28f, rng), at + 0.1f, 0.9f);
    add(out, cluck(440.0f, 0.07f, rng), 1.3f, 0.6f);
    return roomy(out, 0.3f, 0.5f, 0.25f, 0.5);
}

Mono moo(Random& rng)
{
    VoiceShape cow;
    // The curves below use absolute times that end at 1.7 s, so a new length means moving their
    // points too.
    cow.seconds = 1.7f;
    cow.pitch = line({{0.0f, 105.0f}, {0.3f, 122.0f}, {1.1f, 118.0f}, {1.7f, 92.0f}});
    cow.amp = line({{0.0f, 0.0f}, {0.18f, 0.8f}, {0.5f, 1.0f}, {1.2f, 0.8f}, {1.7f, 0.0f}});
    cow.shift = line({{0.0f, 0.55f}, {0.35f, 1.0f}, {1.3f, 0.9f}, {1.7f, 0.6f}});
    cow.formants = {{320.0f, 3.0f, 1.0f}, {780.0f, 5.0f, 0.7f}, {2300.0f, 6.0f, 0.15f}};
    cow.noise = 0.08f;
    cow.roughness = 0.25f;
    cow.vibratoRate = 4.0f;
    cow.vibratoDepth = 0.15f;
    return roomy(voice(cow, rng), 0.4f, 0.5f, 0.25f, 0.6);
}

Mono baa(Random& rng)
{
    VoiceShape sheep;
    sheep.seconds = 0.95f;
    sheep.pitch = line({{0.0f, 330.0f}, {0.2f, 380.0f}, {0.95f, 320.0f}});
    // The level shakes between 30 % and 100 % of the envelope, 17 times a second, the same rate as
    // the vibrato below, which gives the bleat its tremble.
    sheep.amp = [](float t) {
        const float env = line({{0.0f, 0.0f}, {0.06f, 1.0f}, {0.6f, 0.8f}, {0.95f, 0.0f}})(t);
        return env * (0.65f + 0.35f * std::sin(2.0f * kPi * 17.0f * t));
    };
    sheep.shift = line({{0.0f, 0.7f}, {0.12f, 1.0f}});
    sheep.formants = {{760.0f, 4.0f, 1.0f}, {1350.0f, 5.0f, 0.6f}, {2700.0f, 6.0f, 0.3f}};
    sheep.noise = 0.12f;
    sheep.vibratoRate = 17.0f;
    sheep.vibratoDepth = 0.5f;
    Mono out = silence(1.9);
    add(out, voice(sheep, rng), 0.05);
    // The second bleat reuses the shape at about a tenth lower pitch and less gain, starting just
    // as the first one ends.
    sheep.pitch = line({{0.0f, 300.0f}, {0.2f, 345.0f}, {0.95f, 290.0f}});
    add(out, voice(sheep, rng), 1.0, 0.6f);
    return roomy(out, 0.4f, 0.5f, 0.25f, 0.5);
}

Mono grunt(float pitch, float length, Random& rng)
{
    VoiceShape boar;
    boar.seconds = length;
    boar.pitch = line({{0.0f, pitch}, {length, pitch * 0.8f}});
    boar.amp = line({{0.0f, 0.0f}, {0.03f, 1.0f}, {length * 0.6f, 0.7f}, {length, 0.0f}});
    boar.formants = {{300.0f, 4.0f, 1.0f}, {760.0f, 5.0f, 0.6f}, {1800.0f, 6.0f, 0.2f}};
    boar.pulseWidth = 0.2f;
    boar.noise = 0.35f;
    boar.roughness = 0.9f;
    return voice(boar, rng);
}

Mono squeal(Random& rng)
{
    VoiceShape pig;
    pig.seconds = 0.6f;
    // The jump to 1300 Hz within 0.15 s carries the alarm; the pitch then sags while the level
    // holds.
    pig.pitch = line({{0.0f, 700.0f}, {0.15f, 1300.0f}, {0.6f, 900.0f}});
    pig.amp = line({{0.0f, 0.0f}, {0.03f, 1.0f}, {0.45f, 0.8f}, {0.6f, 0.0f}});
    pig.formants = {{1200.0f, 5.0f, 1.0f}, {2600.0f, 6.0f, 0.5f}};
    pig.roughness = 0.3f;
    pig.noise = 0.15f;
    pig.vibratoRate = 9.0f;
    pig.vibratoDepth = 0.6f;
    return voice(pig, rng);
}

Mono rooster(Random& rng)
{
    // Cock - a - doodle - doo: four syllables with short breaths between them.
    VoiceShape bird;
    bird.seconds = 1.45f;
    bird.pitch = line({{0.0f, 600.0f}, {0.12f, 760.0f}, {0.17f, 700.0f}, {0.27f, 820.0f}, {0.31f, 800.0f},
                       {0.45f, 960.0f}, {0.55f, 900.0f}, {0.6f, 950.0f}, {1.05f, 980.0f}, {1.45f, 640.0f}});
    // Level and pitch share one time base: the breaths at 0.13, 0.28 and 0.55 s fall where the
    // pitch moves to the next syllable, so shift both curves together.
    bird.amp = line({{0.0f, 0.0f}, {0.02f, 0.8f}, {0.1f, 0.7f}, {0.13f, 0.0f}, {0.17f, 0.0f}, {0.19f, 0.8f},
                     {0.26f, 0.7f}, {0.28f, 0.0f}, {0.31f, 0.0f}, {0.33f, 0.9f}, {0.52f, 0.8f}, {0.55f, 0.05f},
                     {0.6f, 0.05f}, {0.63f, 1.0f}, {1.15f, 0.9f}, {1.45f, 0.0f}});
    bird.formants = {{800.0f, 4.0f, 0.8f}, {1600.0f, 5.0f, 0.9f}, {2800.0f, 6.0f, 0.5f}};
    bird.roughness = 0.7f;
    bird.noise = 0.25f;
    bird.vibratoRate = 12.0f;
    bird.vibratoDepth = 0.35f;
    return roomy(lowpassed(voice(bird, rng), 3500.0f), 0.6f, 0.4f, 0.45f, 0.8);
}

Mono bark(Random& rng)
{
    VoiceShape dog;
    dog.seconds = 0.2f;
    dog.pitch = line({{0.0f, 430.0f}, {0.05f, 470.0f}, {0.2f, 300.0f}});
    dog.amp = line({{0.0f, 0.0f}, {0.01f, 1.0f}, {0.08f, 0.6f}, {0.2f, 0.0f}});
    dog.formants = {{550.0f, 3.0f, 1.0f}, {1300.0f, 4.0f, 0.6f}, {2500.0f, 5.0f, 0.2f}};
    dog.pulseWidth = 0.3f;
    dog.noise = 0.5f;
    dog.roughness = 0.5f;
    return voice(dog, rng);
}

Mono dog(Random& rng)
{
    // Both barks are synthesised afresh, so their noise differs. The low-pass before the reverb
    // takes off the highs, as distance does.
    Mono out = silence(0.9);
    add(out, bark(rng), 0.0);
    add(out, bark(rng), 0.32, 0.85f);
    return roomy(lowpassed(out, 3000.0f), 0.6f, 0.4f, 0.5f, 0.8);
}

// ---- pens ----

Mono appleAmbient(Random& rng)
{
    // The bird is mixed at a quarter of its level and ends at 2.5 s, inside the 2.6 s of leaves.
    Mono out = rustle(2.6f, 2500.0f, 5000.0f, rng);
    add(out, birdSong(2.0f, 1, rng), 0.5, 0.25f);
    return roomy(out, 0.3f, 0.5f, 0.2f, 0.4);
}

Mono carrotAmbient(Random& rng)
{
    Mono out = rustle(2.2f, 1500.0f, 3200.0f, rng);
    // Soft earthy crunches, like soil settling round the roots.
    for (int i = 0; i < 5; ++i)
        add(out, lowpassed(tick(rng.between(250.0f, 420.0f), 0.02f, rng), 1200.0f), rng.between(0.3f, 1.8f), 0.5f);
    return roomy(out, 0.3f, 0.5f, 0.2f, 0.4);
}

Mono currantAmbient(Random& rng)
{
    Mono out = rustle(2.4f, 2000.0f, 4200.0f, rng);
    add(out, buzz(1.8f, 230.0f, rng), 0.3, 0.5f);
    return roomy(out, 0.3f, 0.5f, 0.2f, 0.4);
}

Mono tomatoAmbient(Random& rng)
{
    Mono out = silence(2.6);
    // Two insects at different pitches overlap from 0.7 to 2.0 s, which sounds like several at
    // work rather than one drone.
    add(out, buzz(2.0f, 205.0f, rng), 0.0, 0.8f);
    add(out, buzz(1.6f, 245.0f, rng), 0.7, 0.5f);
    add(out, rustle(2.4f, 2200.0f, 4000.0f, rng), 0.1, 0.4f);
    return roomy(out, 0.3f, 0.5f, 0.2f, 0.4);
}

Mono wheatAmbient(Random& rng)
{
    const float length = 3.2f;
    // The swell adds up to exactly length, so the wind is silent at both ends.
    Mono out = noiseBand(length, swell(1.2f, 0.6f, 1.4f), line({{0.0f, 450.0f}, {1.5f, 1100.0f}, {length, 600.0f}}),
                         0.9f, rng);
    add(out, rustle(length, 3500.0f, 6500.0f, rng), 0.0, 0.35f);
    return roomy(out, 0.5f, 0.5f, 0.2f, 0.5);
}

Mono fishAmbient(Random& rng)
{
    Mono out = noiseBand(2.4f, swell(0.6f, 1.0f, 0.8f), [](float t) { return 350.0f + 120.0f * std::sin(3.0f * t); },
                         1.5f, rng);
    // Only the water bed is halved, before the splash and bubbles are mixed in, so that they stand
    // out.
    for (float& s : out)
        s *= 0.5f;
    add(out, splash(rng), 0.2, 0.8f);
    // Gaps of at most 0.25 s put the start of the seventh bubble at 2.1 s or earlier, within the
    // 2.4 s bed.
    float at = 0.6f;
    for (int i = 0; i < 7; ++i) {
        add(out, bubble(rng.between(500.0f, 1100.0f)), at, rng.between(0.3f, 0.7f));
        at += rng.between(0.08f, 0.25f);
    }
    return roomy(out, 0.4f, 0.5f, 0.2f, 0.4);
}

// ---- pens' handling ----

Mono machineIn(Random& rng)
{
    Mono out = silence(0.9);
    add(out, thump(85.0f, 0.06f), 0.0);
    add(out, noiseBand(0.08f, line({{0.0f, 1.0f}, {0.08f, 0.0f}}), flat(450.0f), 1.0f, rng), 0.0, 0.7f);
    // The gears take it in: a whirr with a ratchet.
    Mono whirr(samplesFor(0.55));
    Oscillator motor;
    Biquad band(Biquad::Type::Bandpass, 420.0f, 1.5f);
    for (std::size_t i = 0; i < whirr.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float gears = 0.6f + 0.4f * std::sin(2.0f * kPi * 18.0f * t);
        // The swell's parts add up to the 0.55 s of the buffer. The motor climbs from 62 to 73 Hz
        // meanwhile, and the 18 Hz gear factor chops it between 0.2 and 1.
        whirr[i] = band.process(motor.saw(62.0f + 20.0f * t)) * gears * swell(0.05f, 0.3f, 0.2f)(t);
    }
    add(out, whirr, 0.1, 0.8f);
    for (int i = 0; i < 10; ++i)
        add(out, tick(1800.0f, 0.004f, rng), 0.12 + i * 0.045, 0.25f);
    return out;
}

Mono paletteDrop(Random& rng)
{
    // Knock, thump and noise all start at 0, so they're heard as a single impact.
    Mono out = struck(180.0f, 0.4f, {{1.0f, 1.0f, 0.05f}, {2.3f, 0.5f, 0.03f}, {4.1f, 0.3f, 0.015f}, {6.4f, 0.15f, 0.01f}});
    add(out, thump(90.0f, 0.05f), 0.0, 0.8f);
    add(out, noiseBand(0.05f, line({{0.0f, 1.0f}, {0.05f, 0.0f}}), flat(900.0f), 1.0f, rng), 0.0, 0.5f);
    return out;
}

// ---- interface ----

Mono click(Random& rng)
{
    return tick(1800.0f, 0.012f, rng);
}

// Higher than click() and half as long, which suits rapid typing.
Mono key(Random& rng)
{
    return tick(2600.0f, 0.006f, rng);
}

// The generator is unused but stays in the signature, as recipes() stores every maker under one
// function type.
Mono hover(Random&)
{
    return struck(1320.0f, 0.12f, {{1.0f, 1.0f, 0.025f}});
}

Mono select(Random&)
{
    Mono out = silence(0.5);
    // Note 95 is seven semitones above 88, a rising fifth.
    add(out, marimba(midiToHz(88.0f), 0.4f), 0.0);
    add(out, marimba(midiToHz(95.0f), 0.4f), 0.07);
    return roomy(out, 0.2f, 0.5f, 0.15f, 0.3);
}

Mono orderDone(Random&)
{
    Mono out = silence(1.3);
    // Rises by a fifth, from note 84 to 91, where orderNew() falls from 79 to 76, so the two
    // events can be told apart by ear.
    add(out, glocken(midiToHz(84.0f), 1.2f), 0.0, 0.8f);
    add(out, glocken(midiToHz(91.0f), 1.2f), 0.09);
    return roomy(out, 0.5f, 0.4f, 0.3f, 0.6);
}

Mono orderNew(Random&)
{
    const auto bell = [](float f) {
        // The partials at 1 and 1.003 beat against each other: at note 79, about 784 Hz, the bell
        // wavers roughly 2.4 times a second.
        return struck(f, 1.5f, {{1.0f, 1.0f, 0.8f}, {1.003f, 0.4f, 0.8f}, {2.0f, 0.5f, 0.5f}, {3.0f, 0.25f, 0.3f},
                                {4.2f, 0.12f, 0.2f}});
    };
    Mono out = silence(1.8);
    add(out, bell(midiToHz(79.0f)), 0.0);
    add(out, bell(midiToHz(76.0f)), 0.25, 0.9f);
    return roomy(out, 0.5f, 0.4f, 0.3f, 0.6);
}

Mono hint(Random&)
{
    Mono out = silence(1.4);
    // A major chord played upwards, with the root repeated an octave higher.
    const float notes[] = {84.0f, 88.0f, 91.0f, 96.0f};
    for (int i = 0; i < 4; ++i)
        add(out, struck(midiToHz(notes[i]), 1.0f, {{1.0f, 1.0f, 0.6f}, {3.0f, 0.08f, 0.2f}}), i * 0.08, 0.7f);
    return roomy(out, 0.6f, 0.4f, 0.35f, 0.8);
}

Mono cash(Random& rng)
{
    return roomy(coins(6, 0.3f, rng), 0.2f, 0.5f, 0.15f, 0.3);
}

Mono buy(Random& rng)
{
    Mono out = silence(1.1);
    // Layers follow one another like a till: a clack at 0, the drawer sliding from 0.08 s, the
    // bell at 0.12 s and coins from 0.2 s.
    add(out, noiseBand(0.05f, line({{0.0f, 1.0f}, {0.05f, 0.0f}}), flat(1500.0f), 1.5f, rng), 0.0, 0.8f);
    add(out, thump(120.0f, 0.03f), 0.0, 0.6f);
    add(out, noiseBand(0.15f, swell(0.03f, 0.07f, 0.05f), line({{0.0f, 600.0f}, {0.15f, 1100.0f}}), 2.0f, rng), 0.08,
        0.4f);
    add(out, struck(midiToHz(96.0f), 0.9f, {{1.0f, 1.0f, 0.35f}, {2.76f, 0.5f, 0.15f}, {5.4f, 0.3f, 0.07f}}), 0.12,
        0.8f);
    add(out, coins(4, 0.2f, rng), 0.2, 0.5f);
    return roomy(out, 0.3f, 0.5f, 0.2f, 0.4);
}

Mono water(Random& rng)
{
    float wobble = 0.0f;
    Mono out = noiseBand(1.2f, swell(0.05f, 0.85f, 0.3f),
                         [&rng, &wobble](float t) {
                             // Unlike the other curves, this one keeps state: each call takes a
                             // random step and pulls wobble back towards 0 by 2 %, so the band
                             // drifts without running away. Its draws come from the generator that
                             // also goes to noiseBand().
                             wobble += 0.05f * rng.bipolar();
                             wobble *= 0.98f;
                             return 1800.0f + 600.0f * std::sin(9.0f * t) + 2000.0f * wobble;
                         },
                         3.0f, rng);
    for (int i = 0; i < 10; ++i)
        add(out, bubble(rng.between(600.0f, 1400.0f)), rng.between(0.05f, 1.1f), rng.between(0.2f, 0.5f));
    return roomy(lowpassed(out, 7000.0f), 0.3f, 0.5f, 0.2f, 0.3);
}

// Grain poured into a trough: many small hard grains over a soft hiss.
Mono feed(Random& rng)
{
    // The same curve shapes the hiss and the chance of a grain, so both thin out together.
    const Curve density = swell(0.08f, 0.6f, 0.3f);
    Mono out = noiseBand(1.0f, density, flat(2500.0f), 1.5f, rng);
    for (float& s : out)
        s *= 0.2f;
    // Every 40th sample may start a grain, with a chance of 35 % at full density. The index is
    // already in samples, hence mixInto() instead of add().
    for (std::size_t i = 0; i < out.size(); i += 40) {
        const float t = static_cast<float>(i) / kRate;
        if (rng.chance(0.35f * density(t)))
            mixInto(out, struck(rng.between(2000.0f, 5000.0f), 0.03f, {{1.0f, 1.0f, 0.003f}}), i,
                    rng.between(0.2f, 0.6f));
    }
    return lowpassed(out, 9000.0f);
}

// ---- boar ----

Mono boarGrunt(Random& rng)
{
    Mono out = silence(1.3);
    add(out, grunt(88.0f, 0.32f, rng), 0.0);
    add(out, grunt(80.0f, 0.26f, rng), 0.42, 0.85f);
    // A short sniff after the second grunt, which is over by 0.68 s.
    add(out, noiseBand(0.14f, swell(0.01f, 0.05f, 0.08f), flat(1500.0f), 1.5f, rng), 0.85, 0.6f);
    return roomy(out, 0.3f, 0.5f, 0.2f, 0.4);
}

Mono boarCaught(Random& rng)
{
    Mono out = silence(1.5);
    add(out, squeal(rng), 0.0);
    // The clang starts 0.1 s before the squeal ends and cuts across it; its uneven partials make
    // it sound like metal.
    add(out, struck(330.0f, 1.0f, {{1.0f, 1.0f, 0.3f}, {2.41f, 0.6f, 0.2f}, {3.87f, 0.5f, 0.15f}, {5.93f, 0.3f, 0.1f},
                                  {7.1f, 0.2f, 0.08f}}),
        0.5, 0.8f);
    add(out, noiseBand(0.06f, line({{0.0f, 1.0f}, {0.06f, 0.0f}}), flat(2500.0f), 1.0f, rng), 0.5, 0.6f);
    return roomy(out, 0.3f, 0.5f, 0.2f, 0.5);
}

// ---- far-away farm life ----

Mono birds(Random& rng)
{
    return roomy(birdSong(2.2f, 3, rng), 0.7f, 0.4f, 0.4f, 0.8);
}

Mono tractor(Random& rng)
{
    const float length = 3.6f;
    Mono out = silence(length);
    float at = 0.0f;
    // Firing strokes come 75 to 90 ms apart, about twelve a second, with uneven spacing and force
    // so that the engine doesn't sound mechanical in its repeats.
    while (at < length) {
        add(out, thump(rng.between(55.0f, 65.0f), 0.02f), at, rng.between(0.7f, 1.0f));
        at += rng.between(0.075f, 0.09f);
    }
    Oscillator hum;
    const Curve pass = swell(1.2f, 0.8f, 1.6f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // One swell covers strokes and hum together, so the engine seems to approach and drive
        // off.
        out[i] = (out[i] + 0.2f * hum.saw(48.0f)) * pass(t);
    }
    return roomy(lowpassed(out, 700.0f), 0.6f, 0.4f, 0.4f, 0.8);
}

// The peak is the level the finished sound is normalised to, so it sets how loud effects are
// against each other, whatever levels the maker used inside.
struct EffectRecipe {
    std::function<Mono(Random&)> make;
    float peak;
};

const std::map<std::string, EffectRecipe>& recipes()
{
    // Built on the first call and then kept. The key also seeds the generator, so renaming an
    // entry changes how a sound with random parts comes out.
    static const std::map<std::string, EffectRecipe> table{
        {"AppleAmbient", {appleAmbient, 0.5f}},
        {"CarrotAmbient", {carrotAmbient, 0.5f}},
        {"ChickenAmbient", {chickens, 0.55f}},
        {"CowAmbient", {moo, 0.6f}},
        {"CurrantAmbient", {currantAmbient, 0.5f}},
        {"FishAmbient", {fishAmbient, 0.5f}},
        {"SheepAmbient", {baa, 0.55f}},
        {"TomatoAmbient", {tomatoAmbient, 0.5f}},
        {"WheatAmbient", {wheatAmbient, 0.5f}},
        {"MachineIn", {machineIn, 0.6f}},
        {"PaletteDrop", {paletteDrop, 0.6f}},
        {"Click", {click, 0.45f}},
        {"Key", {key, 0.35f}},
        {"Hover", {hover, 0.25f}},
        {"Select", {select, 0.5f}},
        {"OrderDone", {orderDone, 0.55f}},
        {"OrderNew", {orderNew, 0.55f}},
        {"Hint", {hint, 0.5f}},
        {"Cash", {cash, 0.5f}},
        {"Buy", {buy, 0.6f}},
        {"Water", {water, 0.5f}},
        {"Feed", {feed, 0.5f}},
        {"BoarGrunt", {boarGrunt, 0.7f}},
        {"BoarCaught", {boarCaught, 0.7f}},
        {"Birds", {birds, 0.4f}},
        {"Rooster", {rooster, 0.4f}},
        {"Dog", {dog, 0.35f}},
        {"Tractor", {tractor, 0.35f}},
    };
    return table;
}

std::uint64_t seedOf(const std::string& name)
{
    // Mixes in one byte at a time by XOR and multiplication; the unsigned overflow wraps by
    // definition. The cast gives the same seed whether char is signed or not.
    std::uint64_t h = 1469598103934665603ull;
    for (const char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

} // namespace

bool makeEffect(const std::string& name, Mono& out)
{
    const auto it = recipes().find(name);
    // An unknown name leaves out untouched.
    if (it == recipes().end())
        return false;
    Random rng(seedOf(name));
    out = it->second.make(rng);
    // The offset goes first, as it would distort the peak that normalise() works from. The 10 ms
    // fade comes last, so the buffer ends without a click.
    removeDc(out);
    normalise(out, it->second.peak);
    fadeEdges(out, 0.0, 0.01);
    return true;
}

} // namespace sounds
