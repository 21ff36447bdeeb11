/*
 * Composes a named tune from a small table of songs and renders it as a stereo loop. makeMusic
 * finds the song and counts its bars; Arranger then walks the sections, takes notes from Melody
 * and adds the rendered voices into five mono tracks. mix pans them, adds the room and folds the
 * tail onto the start. Melody and Arranger share one random generator, which also drives timing,
 * loudness and noise, so one draw more or less changes what follows.
 */
#include "Music.h"

#include "Random.h"
#include "Reverb.h"
#include "Voices.h"

#include <array>
#include <cmath>
#include <map>

namespace sounds {
namespace {

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
// Seconds added after the last bar so that late notes and the room can ring out; mix folds them
// onto the start.
constexpr double kTail = 4.0;

enum class Lead { Fiddle, Harmonica, Whistle };
enum class Backing { BoomChick, BanjoRoll, Waltz };

// The table fills this by position, so the field order matters. Melody's phrase rules use fixed
// bar numbers up to 7, which suits sections of eight chords. The backing must match the metre:
// Waltz spreads over three beats, the other two over four.
struct Song {
    int key;       // MIDI note of the tonic in the lead's register
    float bpm;
    int beatsPerBar;
    Lead lead;
    Backing backing;
    bool kick;
    bool shaker;
    bool accordion;
    std::uint64_t seed;
    // Chord of each bar as a scale degree (0 = I), section by section; the melody of a
    // section whose label repeats is reused, its last two bars made into a cadence.
    std::vector<std::pair<char, std::vector<int>>> sections;
};

const std::map<std::string, Song>& songs()
{
    static const std::map<std::string, Song> table{
        {"Meadow",
         {67, 96.0f, 4, Lead::Fiddle, Backing::BoomChick, false, true, false, 11,
          {{'A', {0, 3, 0, 4, 0, 3, 4, 0}}, {'B', {3, 3, 0, 0, 1, 4, 0, 0}}, {'A', {0, 3, 0, 4, 0, 3, 4, 0}}}}},
        {"Orchard",
         {62, 104.0f, 4, Lead::Harmonica, Backing::BanjoRoll, true, true, false, 23,
          {{'A', {0, 4, 5, 3, 0, 4, 3, 0}}, {'B', {5, 3, 0, 4, 5, 3, 4, 4}}, {'A', {0, 4, 5, 3, 0, 4, 3, 0}}}}},
        {"Homestead",
         {72, 96.0f, 3, Lead::Whistle, Backing::Waltz, false, false, true, 37,
          {{'A', {0, 3, 0, 4, 0, 3, 4, 0}},
           {'A', {0, 3, 0, 4, 0, 3, 4, 0}},
           {'B', {3, 0, 4, 0, 3, 0, 1, 4}},
           {'A', {0, 3, 0, 4, 0, 3, 4, 0}}}}},
    };
    return table;
}

// Splits the degree into octaves and a step of the major scale. Negative degrees need their own
// rounding, as plain division rounds towards zero and would index before the array: degree -1
// gives octave -1 and index 6, so tonic 67 yields 67 - 12 + 11 = 66.
int degreeToMidi(int tonic, int degree)
{
    const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    return tonic + 12 * octave + kMajor[static_cast<std::size_t>(degree - 7 * octave)];
}

// True for the root, third or fifth in any octave. The extra + 7 is needed because % keeps the
// sign: degree -1 against chord 4 gives -5, then 2, the third.
bool isChordTone(int degree, int chord)
{
    const int d = ((degree - chord) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
}

// Beats count from the start of the track, not of the section; degree counts scale steps from the
// tonic, 7 being the octave above.
struct Note {
    double beat;
    double beats;
    int degree;
};

// Rhythms of one bar, in beats.
const std::vector<std::vector<double>>& rhythms(int beatsPerBar)
{
    static const std::vector<std::vector<double>> four{{1, 1, 1, 1}, {2, 1, 1},     {1, 0.5, 0.5, 2},
                                                        {1.5, 0.5, 1, 1}, {0.5, 0.5, 1, 2}, {1, 1, 2}};
    static const std::vector<std::vector<double>> three{{1, 1, 1}, {2, 1}, {1, 0.5, 0.5, 1}, {1.5, 0.5, 1}};
    return beatsPerBar == 3 ? three : four;
}

// current_ holds the last degree and carries over between sections, so each new phrase starts from
// where the one before ended.
class Melody {
public:
    Melody(const Song& song, Random& rng) : song_(song), rng_(rng) {}

    std::vector<Note> section(const std::vector<int>& chords, double startBeat)
    {
        std::vector<Note> notes;
        // The rhythms are drawn before the notes, which fixes the order of random draws.
        // pickRhythm reads earlier entries, so the bars must be filled from first to last.
        std::vector<std::vector<double>> barRhythms(chords.size());
        for (std::size_t bar = 0; bar < chords.size(); ++bar)
            barRhythms[bar] = pickRhythm(bar, barRhythms);
        for (std::size_t bar = 0; bar < chords.size(); ++bar)
            addBar(notes, chords, bar, barRhythms[bar], startBeat);
        return notes;
    }

    // The same tune with its last two bars sung anew so that it comes home to the tonic.
    std::vector<Note> cadence(const std::vector<Note>& tune, const std::vector<int>& chords, double fromBeat,
                              double toBeat)
    {
        std::vector<Note> notes;
        const double bar = song_.beatsPerBar;
        // An eight-bar section in four, first heard at beat 0 and repeated at beat 64, has its cut
        // at beat 24: earlier notes move to beats 64 to 88, where the new ending starts.
        const double cut = fromBeat + bar * static_cast<double>(chords.size() - 2);
        for (Note n : tune) {
            n.beat += toBeat - fromBeat;
            if (n.beat < cut - fromBeat + toBeat)
                notes.push_back(n);
        }
        // The new ending carries on from the last kept note, or from degree 4 if none was kept.
        current_ = notes.empty() ? 4 : notes.back().degree;
        const double start = toBeat + bar * static_cast<double>(chords.size() - 2);
        const std::vector<double> penultimate = song_.beatsPerBar == 3 ? std::vector<double>{2, 1}
                                                                       : std::vector<double>{2, 1, 1};
        addNotes(notes, chords[chords.size() - 2], start, penultimate, false);
        notes.push_back({start + bar, bar, closestTonic()});
        current_ = notes.back().degree;
        return notes;
    }

private:
    // Bars 4 and 5 take the rhythms of bars 0 and 1, so the second phrase echoes the first. Bars 3
    // and 7 have a fixed rhythm that closes each phrase, and the rest are drawn at random.
    std::vector<double> pickRhythm(std::size_t bar, const std::vector<std::vector<double>>& chosen)
    {
        const auto& all = rhythms(song_.beatsPerBar);
        if (bar == 4 || bar == 5)
            return chosen[bar - 4];
        if (bar == 3 || bar == 7)
            return song_.beatsPerBar == 3 ? std::vector<double>{2, 1} : std::vector<double>{1, 1, 2};
        return all[static_cast<std::size_t>(rng_.range(0, static_cast<int>(all.size()) - 1))];
    }

    void addBar(std::vector<Note>& notes, const std::vector<int>& chords, std::size_t bar,
                const std::vector<double>& rhythm, double startBeat)
    {
        const double barStart = startBeat + static_cast<double>(bar * static_cast<std::size_t>(song_.beatsPerBar));
        // Notes are copied only if the chord matches the one four bars earlier, since they were
        // chosen to fit it. In Meadow's B section, bar 4 has chord 1 against chord 3, so only the
        // rhythm returns.
        if ((bar == 4 || bar == 5) && chords[bar] == chords[bar - 4]) {
            repeatBar(notes, barStart, barStart - 4.0 * song_.beatsPerBar);
            return;
        }
        addNotes(notes, chords[bar], barStart, rhythm, bar == 7);
    }

    // Gathers the copies in a second vector, because pushing to notes while looping over it could
    // invalidate the loop's iterators.
    void repeatBar(std::vector<Note>& notes, double barStart, double sourceStart)
    {
        std::vector<Note> copied;
        for (const Note& n : notes)
            if (n.beat >= sourceStart && n.beat < sourceStart + song_.beatsPerBar)
                copied.push_back({n.beat + (barStart - sourceStart), n.beats, n.degree});
        for (const Note& n : copied)
            notes.push_back(n);
        if (!copied.empty())
            current_ = copied.back().degree;
    }

    void addNotes(std::vector<Note>& notes, int chord, double barStart, const std::vector<double>& rhythm,
                  bool endsHome)
    {
        double beat = 0.0;
        for (std::size_t i = 0; i < rhythm.size(); ++i) {
            const bool last = i + 1 == rhythm.size();
            // Beats 0 and 2 are strong in four, only beat 0 in three. The exact comparison works
            // because the rhythms are multiples of a half. In {1, 0.5, 0.5, 2} the notes at 0 and
            // 2 take chord tones, those at 1 and 1.5 move by step.
            const bool strong = std::fmod(beat, song_.beatsPerBar == 3 ? 3.0 : 2.0) == 0.0;
            current_ = endsHome && last ? closestTonic() : next(chord, strong || rhythm[i] >= 2.0);
            notes.push_back({barStart + beat, rhythm[i], current_});
            beat += rhythm[i];
        }
    }

    int next(int chord, bool onChordTone)
    {
        if (onChordTone) {
            // The nearest chord tone, with a push away from repeating the same note.
            int best = current_;
            float bestCost = 100.0f;
            for (int d = current_ - 3; d <= current_ + 3; ++d) {
                // The draw comes before the tests, so a call takes seven draws whatever it
                // rejects. From degree 4 over chord 0, staying costs 1.5 to 2.7 and moving to 2
                // costs 2 to 3.2, so either can win.
                const float cost = static_cast<float>(std::abs(d - current_)) + (d == current_ ? 1.5f : 0.0f) +
                                   rng_.between(0.0f, 1.2f);
                if (isChordTone(d, chord) && inRange(d) && cost < bestCost) {
                    best = d;
                    bestCost = cost;
                }
            }
            return best;
        }
        int step = rng_.chance(0.5f) ? 1 : -1;
        if (rng_.chance(0.15f))
            step *= 2;
        // Turning back lands in range, as the range is much wider than the largest step of 2.
        if (!inRange(current_ + step))
            step = -step;
        return current_ + step;
    }

    int closestTonic() const { return current_ >= 4 ? 7 : 0; }
    static bool inRange(int degree) { return degree >= -2 && degree <= 10; }

    const Song& song_;
    Random& rng_;
    int current_ = 4;
};

// One instrument's dry signal, placed in the stereo field and sent to the room.
struct Part {
    Mono signal;
    float pan;
    float send;
};

class Arranger {
public:
    // length_ is computed from beat_, so beat_ must stay declared before it. Meadow has 24 bars of
    // four beats at 0.625 s, which is 60 s, and the tail makes it 64 s or 2822400 samples.
    Arranger(const Song& song, std::size_t bars)
        : song_(song), rng_(song.seed), beat_(60.0 / song.bpm),
          length_(samplesFor(beat_ * song.beatsPerBar * static_cast<double>(bars) + kTail))
    {
    }

    Stereo arrange()
    {
        Part lead{Mono(length_), -0.1f, 0.35f};
        Part strings{Mono(length_), 0.35f, 0.25f};
        Part bass{Mono(length_), 0.0f, 0.1f};
        Part pad{Mono(length_), -0.3f, 0.3f};
        Part drums{Mono(length_), 0.4f, 0.15f};

        Melody melody(song_, rng_);
        // Holds the first version of each label with its start beat; later repeats are varied from
        // that version, not from one another.
        std::map<char, std::pair<std::vector<Note>, double>> tunes;
        double beat = 0.0;
        for (const auto& [label, chords] : song_.sections) {
            std::vector<Note> notes;
            const auto seen = tunes.find(label);
            if (seen == tunes.end()) {
                notes = melody.section(chords, beat);
                tunes[label] = {notes, beat};
            } else {
                notes = melody.cadence(seen->second.first, chords, seen->second.second, beat);
            }
            for (const Note& n : notes)
                playLead(lead.signal, n);
            for (std::size_t bar = 0; bar < chords.size(); ++bar) {
                const double start = beat + static_cast<double>(bar * static_cast<std::size_t>(song_.beatsPerBar));
                const int nextChord = bar + 1 < chords.size() ? chords[bar + 1] : chords[0];
                backBar(strings.signal, bass.signal, chords[bar], nextChord, start);
                if (song_.accordion)
                    place(pad.signal, accordion(chordFreqs(chords[bar], -12), barSeconds() * 0.98f), start, 0.07f);
                drumBar(drums.signal, start);
            }
            beat += static_cast<double>(chords.size() * static_cast<std::size_t>(song_.beatsPerBar));
        }
        return mix({lead, strings, bass, pad, drums}, samplesFor(beat * beat_));
    }

private:
    float barSeconds() const { return static_cast<float>(beat_ * song_.beatsPerBar); }

    // Shifts a note by up to 6 ms either way and lowers its gain by up to 12 percent. A time
    // before 0 is raised to 0, because samplesFor casts to an unsigned type.
    void place(Mono& track, const Mono& note, double beat, float gain)
    {
        const double jitter = rng_.between(-0.006f, 0.006f);
        const double at = std::max(0.0, beat * beat_ + jitter);
        mixInto(track, note, samplesFor(at), gain * rng_.between(0.88f, 1.0f));
    }

    std::vector<float> chordFreqs(int chord, int octaveShift)
    {
        std::vector<float> freqs;
        for (const int step : {0, 2, 4})
            freqs.push_back(midiToHz(static_cast<float>(degreeToMidi(song_.key + octaveShift, chord + step))));
        return freqs;
    }

    // Drops the note by octaves until it is at most a fifth above the tonic two octaves down. With
    // key 67, chord 4 and step 4 give degree 8, note 57; that is above 50, so 45 is played.
    float bassFreq(int chord, int step)
    {
        int midi = degreeToMidi(song_.key - 24, chord + step);
        while (midi > song_.key - 17)
            midi -= 12;
        return midiToHz(static_cast<float>(midi));
    }

    void playLead(Mono& track, const Note& n)
    {
        const float freq = midiToHz(static_cast<float>(degreeToMidi(song_.key, n.degree)));
        const auto seconds = static_cast<float>(n.beats * beat_ * 0.94);
        switch (song_.lead) {
        case Lead::Fiddle:
            place(track, fiddle(freq, seconds, rng_), n.beat, 0.22f);
            break;
        case Lead::Harmonica:
            place(track, harmonica(freq, seconds, rng_), n.beat, 0.17f);
            break;
        case Lead::Whistle:
            place(track, whistle(freq, seconds, rng_), n.beat, 0.14f);
            break;
        }
    }

    void strum(Mono& track, int chord, double beat, float gain, bool down)
    {
        std::vector<float> freqs = chordFreqs(chord, -12);
        freqs.push_back(freqs[0] * 2.0f);
        for (std::size_t i = 0; i < freqs.size(); ++i) {
            const std::size_t k = down ? i : freqs.size() - 1 - i;
            // Strings start 12 ms apart, turned into beats because place expects them: 0.0192
            // beats at 96 bpm. The jitter in place is too small to put a later string before an
            // earlier one.
            const double at = beat + 0.012 * static_cast<double>(i) / beat_;
            place(track, pluck(freqs[k], 1.2f, 0.5f, 1.0f, rng_), at, gain);
        }
    }

    void backBar(Mono& strings, Mono& bass, int chord, int nextChord, double start)
    {
        switch (song_.backing) {
        case Backing::BoomChick:
            place(strings, pluck(bassFreq(chord, 0) * 2.0f, 1.4f, 0.45f, 1.6f, rng_), start, 0.35f);
            strum(strings, chord, start + 1, 0.16f, true);
            place(strings, pluck(bassFreq(chord, 4) * 2.0f, 1.4f, 0.45f, 1.6f, rng_), start + 2, 0.32f);
            strum(strings, chord, start + 3, 0.16f, true);
            if (rng_.chance(0.4f))
                strum(strings, chord, start + 3.5, 0.09f, false);
            walkingBass(bass, chord, nextChord, start);
            break;
        case Backing::BanjoRoll:
            banjoRoll(strings, chord, start);
            walkingBass(bass, chord, nextChord, start);
            break;
        case Backing::Waltz:
            place(bass, pluck(bassFreq(chord, 0), 2.0f, 0.2f, 1.6f, rng_), start, 0.5f);
            strum(strings, chord, start + 1, 0.2f, true);
            strum(strings, chord, start + 2, 0.17f, true);
            break;
        }
    }

    void walkingBass(Mono& bass, int chord, int nextChord, double start)
    {
        place(bass, pluck(bassFreq(chord, 0), 1.5f, 0.2f, 1.4f, rng_), start, 0.5f);
        // The chance is drawn only when the chord changes. Going from chord 0 to 3 the approach is
        // degree 2, from 4 to 0 it is degree 1.
        if (chord != nextChord && rng_.chance(0.5f)) {
            // Step towards the next chord's root on the last beat.
            const int approach = nextChord > chord ? nextChord - 1 : nextChord + 1;
            place(bass, pluck(bassFreq(chord, 4), 1.0f, 0.2f, 1.2f, rng_), start + 2, 0.45f);
            place(bass, pluck(bassFreq(approach, 0), 0.8f, 0.2f, 1.0f, rng_), start + 3, 0.4f);
            return;
        }
        place(bass, pluck(bassFreq(chord, 4), 1.5f, 0.2f, 1.4f, rng_), start + 2, 0.45f);
    }

    void banjoRoll(Mono& strings, int chord, double start)
    {
        const std::vector<float> freqs = chordFreqs(chord, 0);
        const std::array<int, 8> pattern{0, 1, 2, 0, 1, 2, 0, 2};
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const float f = freqs[static_cast<std::size_t>(pattern[i])];
            // The accents fall on notes 0, 3 and 6, where the pattern has the root, so the eight
            // notes group as 3 + 3 + 2.
            const float accent = i % 3 == 0 ? 1.0f : 0.75f;
            place(strings, pluck(f, 0.7f, 0.9f, 0.5f, rng_), start + 0.5 * static_cast<double>(i), 0.3f * accent);
        }
    }

    void drumBar(Mono& drums, double start)
    {
        for (int eighth = 0; eighth < song_.beatsPerBar * 2; ++eighth) {
            if (song_.shaker)
                place(drums, shaker(eighth % 2 ? 1.0f : 0.6f, rng_), start + 0.5 * eighth, 0.2f);
            if (song_.kick && eighth % 4 == 0)
                place(drums, kick(), start + 0.5 * eighth, 0.15f);
        }
    }

    // Pans and sums the parts with the room, then folds the last notes' ring into the start
    // so that the track loops cleanly at loopLength.
    Stereo mix(const std::vector<Part>& parts, std::size_t loopLength)
    {
        Stereo out{Mono(length_), Mono(length_)};
        Mono send(length_);
        for (const Part& part : parts) {
            // Maps pan -1 to 1 onto a quarter turn. The squares of cosine and sine add up to 1, so
            // a part keeps its power wherever it sits; pan -0.1 gives about 0.76 left and 0.65
            // right.
            const float angle = (part.pan + 1.0f) * kPi * 0.25f;
            const float l = std::cos(angle), r = std::sin(angle);
            for (std::size_t i = 0; i < length_; ++i) {
                out.left[i] += part.signal[i] * l;
                out.right[i] += part.signal[i] * r;
                send[i] += part.signal[i] * part.send;
            }
        }
        Reverb room(0.55f, 0.45f);
        // The room runs over the tail too, and before the fold, so that its ring also wraps round
        // to the start.
        for (std::size_t i = 0; i < length_; ++i) {
            float l = 0.0f, r = 0.0f;
            room.process(send[i], l, r);
            out.left[i] += l;
            out.right[i] += r;
        }
        for (std::size_t i = loopLength; i < length_; ++i) {
            out.left[i - loopLength] += out.left[i];
            out.right[i - loopLength] += out.right[i];
        }
        out.left.resize(loopLength);
        out.right.resize(loopLength);
        removeDc(out.left);
        removeDc(out.right);
        // Has to come last, because the fold and removeDc both change the peak.
        normalise(out, 0.8f);
        return out;
    }

    const Song& song_;
    Random rng_;
    double beat_;
    std::size_t length_;
};

} // namespace

bool makeMusic(const std::string& name, Stereo& out)
{
    // An unknown name leaves out untouched. Each call builds a new Arranger seeded from the song,
    // so a name gives the same music every time.
    const auto it = songs().find(name);
    if (it == songs().end())
        return false;
    std::size_t bars = 0;
    for (const auto& section : it->second.sections)
        bars += section.second.size();
    out = Arranger(it->second, bars).arrange();
    return true;
}

} // namespace sounds
