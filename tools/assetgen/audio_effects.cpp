// The four sound effects. Each starts on its first sample, since it marks
// the very moment something happens, and each dies away to silence well
// inside two seconds.
#include <cmath>

#include "audio.h"

namespace audio {

namespace {

using synth::Buffer;
using synth::Instrument;
using synth::Note;
using synth::Oscillator;
using synth::Wave;
using synth::kSampleRate;

constexpr float kTwoPi = 6.28318530718f;

long samples(float seconds)
{
    return std::lround(static_cast<double>(seconds) * kSampleRate);
}

struct Cue {
    const char* note;
    float at;    // seconds from the start of the effect
    float held;  // seconds the key is down
};

void play_cues(Buffer& out, const Instrument& instrument, const std::vector<Cue>& cues, float velocity = 1.0f)
{
    for (const Cue& cue : cues) {
        Note note;
        note.start = samples(cue.at);
        note.held = samples(cue.held);
        note.pitch = synth::note_number(cue.note);
        note.velocity = velocity;
        play(out, instrument, note);
    }
}

// A quick run up an E major chord to a top note that rings out: bright,
// short, and clearly a gain.
std::vector<float> get_item()
{
    Buffer out(samples(0.7f), false);
    Instrument chime;
    chime.wave = Wave::Pulse;
    chime.duty = 0.25f;
    chime.env = {0.002f, 0.12f, 0.6f, 0.06f};
    chime.band_limited = true;
    const std::vector<Cue> run = {
        {"B5", 0.000f, 0.045f}, {"E6", 0.045f, 0.045f}, {"G#6", 0.090f, 0.045f}, {"B6", 0.135f, 0.18f}};
    play_cues(out, chime, run);
    // The same run an octave down, round, gives it body where a small
    // speaker is loudest.
    Instrument body;
    body.wave = Wave::Triangle;
    body.env = {0.002f, 0.1f, 0.5f, 0.06f};
    body.band_limited = true;
    play_cues(out, body, {{"B4", 0.000f, 0.045f}, {"E5", 0.045f, 0.045f}, {"G#5", 0.090f, 0.045f},
                          {"B5", 0.135f, 0.18f}},
              1.0f);
    // A short echo makes it sparkle.
    synth::echo(out, samples(0.07f), 0.35f, 0.45f);
    return out.samples;
}

// Spending an item halves the scroll speed, so its sound slows down: a
// pitch falling fast and then ever more slowly, its warble dragging from a
// flutter to a slow throb, the pulse thinning as it goes.
std::vector<float> use_item()
{
    const float seconds = 1.1f;
    const long length = samples(seconds);
    Buffer out(length, false);
    // Band-limited: a falling sweep made of plain edges would fold its
    // upper partials back as a metallic whistle rising against the fall.
    Oscillator tone(Wave::Pulse, 1, true);
    Oscillator body(Wave::Triangle, 1, true);
    double warble = 0.0;
    for (long n = 0; n < length; ++n) {
        const float x = static_cast<float>(n) / static_cast<float>(length);
        const float left = 1.0f - x;
        const float pitch = 52.0f + 36.0f * left * left;
        const float hz = synth::midi_to_hz(pitch);
        warble += (5.0f + 17.0f * left * left) / kSampleRate;
        const float throb = 0.6f + 0.4f * std::cos(kTwoPi * static_cast<float>(warble));
        const float duty = 0.125f + 0.375f * left;
        float level = n < 44 ? static_cast<float>(n) / 44.0f : 1.0f;
        if (x > 0.7f) {
            const float fade = (1.0f - x) / 0.3f;
            level *= fade * fade;
        }
        const float v = tone.next(hz, duty) + 0.6f * body.next(hz / 2.0f);
        out.samples[static_cast<size_t>(n)] = v * throb * level;
    }
    return out.samples;
}

// A short fanfare for a new best score: a run up the C major chord, a
// call and answer, and a top E held with vibrato over the full chord.
std::vector<float> win()
{
    Buffer out(samples(1.75f), false);
    Instrument trumpet;
    trumpet.wave = Wave::Pulse;
    trumpet.duty = 0.25f;
    trumpet.env = {0.004f, 0.2f, 0.7f, 0.12f};
    trumpet.vibrato_depth = 0.25f;
    trumpet.vibrato_rate = 6.0f;
    trumpet.vibrato_delay = 0.15f;
    trumpet.band_limited = true;
    play_cues(out, trumpet,
              {{"C5", 0.00f, 0.07f}, {"E5", 0.08f, 0.07f}, {"G5", 0.16f, 0.07f}, {"C6", 0.24f, 0.18f},
               {"G5", 0.44f, 0.08f}, {"C6", 0.54f, 0.08f}, {"E6", 0.64f, 0.75f}});
    Instrument horn = trumpet;
    horn.duty = 0.5f;
    horn.vibrato_depth = 0.0f;
    play_cues(out, horn,
              {{"G4", 0.00f, 0.07f}, {"C5", 0.08f, 0.07f}, {"E5", 0.16f, 0.07f}, {"G5", 0.24f, 0.18f},
               {"E5", 0.44f, 0.08f}, {"G5", 0.54f, 0.08f}, {"C6", 0.64f, 0.75f}},
              0.45f);
    Instrument bass;
    bass.wave = Wave::Triangle;
    bass.env = {0.004f, 0.3f, 0.8f, 0.12f};
    bass.band_limited = true;
    play_cues(out, bass, {{"C3", 0.00f, 0.22f}, {"G3", 0.24f, 0.38f}, {"C3", 0.64f, 0.75f}}, 0.9f);
    synth::DrumKit kit;
    synth::hit(out, kit, synth::Drum::Kick, 0, 0.6f, 1);
    synth::hit(out, kit, synth::Drum::Snare, samples(0.24f), 0.8f, 2);
    synth::hit(out, kit, synth::Drum::Snare, samples(0.44f), 0.6f, 3);
    synth::hit(out, kit, synth::Drum::Snare, samples(0.54f), 0.7f, 4);
    synth::hit(out, kit, synth::Drum::Kick, samples(0.64f), 1.0f, 5);
    synth::hit(out, kit, synth::Drum::Crash, samples(0.64f), 0.8f, 6);
    return out.samples;
}

// A life lost: the sound that matters most, so it is pitched where the
// smallest speaker plays loudest. A zap falling out of the sky through the
// middle of the band, the crunch of the hull (noise kept between 500 Hz and
// 3 kHz, its clock running down like debris scattering), a short knock
// that a small speaker can still render, and a fade to silence.
std::vector<float> death()
{
    const float seconds = 1.3f;
    const long length = samples(seconds);
    Buffer out(length, false);
    Oscillator zap(Wave::Pulse, 1, true);
    Oscillator growl(Wave::Saw, 1, true);
    Oscillator crunch(Wave::Noise, 0x2A5B);
    const float low_coef = 1.0f - std::exp(-kTwoPi * 3000.0f / kSampleRate);
    const float high_coef = 1.0f - std::exp(-kTwoPi * 500.0f / kSampleRate);
    float low = 0.0f, lower = 0.0f;
    for (long n = 0; n < length; ++n) {
        const float t = static_cast<float>(n) / kSampleRate;
        float level = n < 22 ? static_cast<float>(n) / 22.0f : 1.0f;
        // The last 0.4 s fall smoothly to nothing.
        const float tail = (seconds - t) / 0.4f;
        if (tail < 1.0f)
            level *= tail * tail * (3.0f - 2.0f * tail);
        // From 1.6 kHz down to 330 Hz, fast at first, its pulse narrowing.
        const float zap_hz = 330.0f + 1270.0f * std::exp(-t / 0.18f);
        float v = 0.55f * zap.next(zap_hz, 0.5f - 0.3f * std::min(1.0f, t / 0.6f)) * std::exp(-t / 0.5f);
        // A saw a fifth under the zap, rough and shorter.
        v += 0.3f * growl.next(zap_hz * 2.0f / 3.0f) * std::exp(-t / 0.3f);
        // The crunch: noise through a band from 500 Hz to 3 kHz.
        const float x = crunch.next(2500.0f + 6000.0f * std::exp(-t / 0.2f));
        low += low_coef * (x - low);
        lower += high_coef * (low - lower);
        v += 0.9f * (low - lower) * std::exp(-t / 0.35f);
        out.samples[static_cast<size_t>(n)] = v * level;
    }
    // The knock of the hull, tuned high enough to be heard.
    synth::DrumKit hull;
    hull.tom_hz = 190.0f;
    synth::hit(out, hull, synth::Drum::MidTom, 0, 0.5f, 7);
    return out.samples;
}

}  // namespace

const std::vector<Effect>& effects()
{
    static const std::vector<Effect> list = {
        {"get_item.wav", get_item},
        {"use_item.wav", use_item},
        {"win.wav", win},
        {"death.wav", death},
    };
    return list;
}

}  // namespace audio
