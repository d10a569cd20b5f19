// The small chip synthesiser behind every sound and piece of music of the
// game: the waveforms an old handheld's sound chip makes (pulse, triangle,
// saw, two kinds of noise), envelopes, a drum kit built from noise and pitch
// sweeps, a few effects over whole buffers, and the WAV writer.
//
// Everything is computed in floats at the game's mixer rate and is
// deterministic: noise comes from shift registers and a seeded generator,
// never from the clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// The game opens its mixer at this rate, so nothing is ever resampled.
constexpr int kSampleRate = 22050;

// xorshift32: tiny, fast and the same on every machine.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
    uint32_t next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [-1, 1).
    float bipolar() { return static_cast<float>(next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }

private:
    uint32_t state_;
};

enum class Wave {
    Pulse,       // square with a settable width: the lead voice of every chip
    Triangle,    // soft and round: basses and flutes
    Saw,         // buzzy and bright: for the hot and the mechanical levels
    Sine,        // pure: bells and sub-basses
    Noise,       // long shift register: hiss, pitched by its clock
    MetalNoise,  // short shift register: a clanging, almost tuned noise
};

struct Envelope {
    float attack = 0.002f;  // seconds of linear rise from silence (never 0: a step clicks)
    float decay = 0.2f;     // seconds, time constant of the fall towards the sustain level
    float sustain = 0.7f;   // level held while the key is down
    float release = 0.04f;  // seconds of fall to silence once the key is let go
};

struct Instrument {
    Wave wave = Wave::Pulse;
    float duty = 0.5f;           // pulse width, 0..1
    float duty_sweep = 0.0f;     // depth of a slow sweep of the width: a chorus-like shimmer
    float duty_rate = 0.0f;      // Hz of that sweep
    Envelope env;
    float volume = 1.0f;
    float vibrato_depth = 0.0f;  // semitones
    float vibrato_rate = 5.5f;   // Hz
    float vibrato_delay = 0.0f;  // seconds before it sets in, so that only held notes waver
    float pitch_drop = 0.0f;     // semitones above the note at the attack, falling away fast: a "blip"
    float pitch_drop_time = 0.015f;
    float glide_time = 0.06f;    // seconds of portamento for slid notes
    float lowpass = 0.0f;        // Hz of a one-pole low-pass softening the wave; 0 leaves it open
    float arpeggio_rate = 0.0f;  // Hz at which the notes of a chord take turns; 0 sounds them together
    bool band_limited = false;   // made of its harmonics below kPartialsTop: no partial folds back
};

// A band-limited wave holds its harmonics up to here, the highest ones
// fading out over the last kPartialsFade below it.
constexpr float kPartialsTop = 7000.0f;
constexpr float kPartialsFade = 1500.0f;

// One note as the renderer takes it. Positions and lengths are in samples.
struct Note {
    long start = 0;
    long held = 0;             // how long the key stays down; the release follows
    float pitch = 60.0f;       // MIDI number (69 = A 440 Hz)
    float velocity = 1.0f;
    float slide_from = -1.0f;  // MIDI number to glide from, or < 0
    std::vector<int> chord;    // semitone offsets taken in turn by an arpeggio
    uint32_t seed = 1;         // start of the noise registers
};

float midi_to_hz(float pitch);

// One running waveform. The phase starts at zero, so a note that starts from
// silence starts smoothly; the noise waves shift their register once per
// period of the pitch asked for.
//
// A band-limited oscillator sums the harmonics of its wave (pulse, saw or
// triangle) below kPartialsTop instead: the same wave, rounded, and free of
// the partials that would fold back from above half the mixer's rate, at
// any pitch and through any sweep. It costs a sine a harmonic.
class Oscillator {
public:
    explicit Oscillator(Wave wave, uint32_t seed = 1, bool band_limited = false);
    float next(float hz, float duty = 0.5f);

private:
    void clock_noise();
    float partials(float hz, float duty) const;

    Wave wave_;
    bool band_limited_;
    double phase_ = 0.0;
    uint32_t reg_;  // 15-bit noise shift register
};

// A mixing buffer. A looping buffer is a circle: whatever rings past its
// end (a release, an echo) lands at its start, exactly as it would be heard
// when the file is played over and over. A plain buffer drops it.
struct Buffer {
    Buffer(size_t length, bool looping) : samples(length, 0.0f), loop(looping) {}
    void add(long index, float value)
    {
        const long n = static_cast<long>(samples.size());
        if (loop)
            index %= n;
        else if (index >= n)
            return;
        samples[static_cast<size_t>(index)] += value;
    }
    std::vector<float> samples;
    bool loop;
};

// Adds one note played by `instrument` to `out`.
void play(Buffer& out, const Instrument& instrument, const Note& note);

enum class Drum { Kick, Snare, ClosedHat, OpenHat, Crash, HighTom, MidTom, LowTom, Clap, Shaker, Rim };

// The tuning of a drum kit: every level has its own.
struct DrumKit {
    float kick_hz = 150.0f;   // start of the kick's pitch fall
    float kick_decay = 0.12f; // seconds: a long decay booms, a short one thumps
    float tom_hz = 160.0f;    // mid tom; the others are a fourth above and below
    float snare_hz = 190.0f;  // the drum body under the snare's rattle
    float snare_decay = 0.09f;
    bool metal = false;       // cymbals and snare rattle from the short register: clanking
    float kick_level = 1.0f;
    float snare_level = 0.8f;
    float hat_level = 0.35f;
    float tom_level = 0.8f;
};

// Adds one drum hit to `out`; `seed` picks the noise, so every hit can differ.
void hit(Buffer& out, const DrumKit& kit, Drum drum, long start, float velocity, uint32_t seed);

// Whole-buffer effects. On a looping buffer they run round the circle until
// their state repeats, so the loop point stays seamless.
void echo(Buffer& buffer, long delay, float feedback, float wet);
void highpass(Buffer& buffer, float hz);
void lowpass(Buffer& buffer, float hz);

// Mean square of samples [from, to), A-weighted over the spectrum (0 dB at
// 1 kHz): how loud they sound, rather than how much they swing.
double a_weighted_power(const std::vector<float>& samples, size_t from, size_t to);

float peak(const std::vector<float>& samples);
float rms(const std::vector<float>& samples);

// Scales to 16 bits and bends every peak softly under `ceiling` (in 16-bit units).
std::vector<int16_t> to_pcm(const std::vector<float>& samples, float gain, float ceiling);

// Writes a canonical 44-byte-header PCM WAV, mono, 16-bit, kSampleRate.
bool write_wav(const std::string& path, const std::vector<int16_t>& pcm);

}  // namespace synth
