#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace synth {

namespace {

constexpr float kTwoPi = 6.28318530718f;

long seconds_to_samples(float seconds)
{
    return std::lround(static_cast<double>(seconds) * kSampleRate);
}

// Band-limited step correction: takes the sharp corner out of a pulse or saw
// edge, so that high notes do not fold back into a whistle of wrong pitches.
float blep(double t, double dt)
{
    if (t < dt) {
        const double x = t / dt;
        return static_cast<float>(x + x - x * x - 1.0);
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return static_cast<float>(x * x + x + x + 1.0);
    }
    return 0.0f;
}

float envelope_level(const Envelope& env, long n, long attack, long held, long release, float& level_at_release)
{
    if (n < held) {
        const float rise = n < attack ? static_cast<float>(n) / static_cast<float>(attack) : 1.0f;
        const float after_attack = static_cast<float>(std::max(0L, n - attack)) / kSampleRate;
        const float fall = env.decay > 0.0f ? std::exp(-after_attack / env.decay) : 0.0f;
        const float level = rise * (env.sustain + (1.0f - env.sustain) * fall);
        level_at_release = level;
        return level;
    }
    // A squared ramp reaches silence exactly, with no corner at its end.
    const float x = static_cast<float>(n - held) / static_cast<float>(release);
    return level_at_release * (1.0f - x) * (1.0f - x);
}

float note_pitch(const Instrument& in, const Note& note, float t)
{
    float p = note.pitch;
    if (note.slide_from >= 0.0f && t < in.glide_time)
        p = note.slide_from + (note.pitch - note.slide_from) * (t / in.glide_time);
    if (!note.chord.empty()) {
        const size_t step = in.arpeggio_rate > 0.0f ? static_cast<size_t>(t * in.arpeggio_rate) : 0;
        p += static_cast<float>(note.chord[step % note.chord.size()]);
    }
    if (in.pitch_drop != 0.0f)
        p += in.pitch_drop * std::exp(-t / in.pitch_drop_time);
    if (in.vibrato_depth > 0.0f && t > in.vibrato_delay) {
        const float since = t - in.vibrato_delay;
        const float fade_in = std::min(1.0f, since / 0.25f);
        p += in.vibrato_depth * fade_in * std::sin(kTwoPi * in.vibrato_rate * since);
    }
    return p;
}

// The shape of a drum hit: a quick rise (a step would click), an exponential
// fall, and a last few milliseconds pulled to silence.
float hit_envelope(long n, long length, float decay)
{
    const long attack = 22;  // 1 ms
    const long fade = 110;   // 5 ms
    float level = std::exp(-static_cast<float>(n) / kSampleRate / decay);
    if (n < attack)
        level *= static_cast<float>(n) / attack;
    if (n > length - fade)
        level *= static_cast<float>(length - n) / fade;
    return level;
}

// A sine whose pitch falls from `from_hz` towards `to_hz`: kicks and toms.
void drum_tone(Buffer& out, long start, float from_hz, float to_hz, float sweep, float decay, float seconds,
               float level)
{
    const long length = seconds_to_samples(seconds);
    double phase = 0.0;
    for (long n = 0; n < length; ++n) {
        const float t = static_cast<float>(n) / kSampleRate;
        const float hz = to_hz + (from_hz - to_hz) * std::exp(-t / sweep);
        out.add(start + n, std::sin(kTwoPi * static_cast<float>(phase)) * hit_envelope(n, length, decay) * level);
        phase += hz / kSampleRate;
        phase -= std::floor(phase);
    }
}

// Noise through a one-pole high-pass at `cutoff_hz`: the higher the cutoff,
// the thinner the hiss (a hi-hat against a snare's rattle).
void drum_noise(Buffer& out, long start, float decay, float seconds, float cutoff_hz, float level, bool metal,
                uint32_t seed, long attack = 22)
{
    const long length = seconds_to_samples(seconds);
    const float c = 1.0f - std::exp(-kTwoPi * cutoff_hz / kSampleRate);
    Rng rng(seed * 2654435761u + 12345u);
    // Clocked at half the sample rate the short register rings like struck sheet metal.
    Oscillator clank(Wave::MetalNoise, seed);
    float low = 0.0f;
    for (long n = 0; n < length; ++n) {
        const float x = metal ? clank.next(kSampleRate / 2.0f) : rng.bipolar();
        low += c * (x - low);
        float e = hit_envelope(n, length, decay);
        if (n < attack)
            e *= static_cast<float>(n) / attack;
        out.add(start + n, (x - low) * e * level);
    }
}

// A hand clap is three quick slaps and a short room tail.
void clap(Buffer& out, long start, float level, uint32_t seed)
{
    const long length = seconds_to_samples(0.25f);
    const long slap = seconds_to_samples(0.009f);
    const float c = 1.0f - std::exp(-kTwoPi * 1200.0f / kSampleRate);
    Rng rng(seed * 2246822519u + 7u);
    float low = 0.0f;
    for (long n = 0; n < length; ++n) {
        const float x = rng.bipolar();
        low += c * (x - low);
        float e;
        if (n < 3 * slap)
            e = std::exp(-static_cast<float>(n % slap) / (0.003f * kSampleRate));
        else
            e = std::exp(-static_cast<float>(n - 3 * slap) / (0.07f * kSampleRate));
        e *= hit_envelope(n, length, 10.0f);
        out.add(start + n, (x - low) * e * level);
    }
}

}  // namespace

float midi_to_hz(float pitch)
{
    return 440.0f * std::exp2((pitch - 69.0f) / 12.0f);
}

Oscillator::Oscillator(Wave wave, uint32_t seed, bool band_limited)
    : wave_(wave), band_limited_(band_limited && (wave == Wave::Pulse || wave == Wave::Saw || wave == Wave::Triangle)),
      reg_((seed & 0x7FFFu) | 1u)
{
}

// The Fourier series of the three pitched waves, each taken with the phase
// the plain wave starts at, harmonic k weighted down to nothing over the
// last kPartialsFade below kPartialsTop.
float Oscillator::partials(float hz, float duty) const
{
    constexpr double kPi = 3.14159265358979;
    const double phase = 2.0 * kPi * phase_;
    double v = 0.0;
    for (int k = 1; k * hz < kPartialsTop; ++k) {
        const double top = (kPartialsTop - k * hz) / kPartialsFade;
        const double fade = top >= 1.0 ? 1.0 : top * top * (3.0 - 2.0 * top);
        const double kp = k * phase;
        double a = 0.0;
        switch (wave_) {
        case Wave::Pulse: {
            // +1 for the first `duty` of the period, -1 after, centred.
            const double d = 2.0 * kPi * k * std::clamp(duty, 0.05f, 0.95f);
            a = 2.0 / (kPi * k) * (std::sin(d) * std::cos(kp) + (1.0 - std::cos(d)) * std::sin(kp));
            break;
        }
        case Wave::Saw:
            a = (k % 2 ? 2.0 : -2.0) / (kPi * k) * std::sin(kp);
            break;
        default:  // the triangle: odd harmonics only
            if (k % 2)
                a = ((k / 2) % 2 ? -8.0 : 8.0) / (kPi * kPi * k * k) * std::sin(kp);
            break;
        }
        v += fade * a;
    }
    return static_cast<float>(v);
}

// The noise channel of the old chips: a 15-bit shift register fed back from
// bit 1 (a long, hissing sequence) or from bit 6 (a short one that clanks).
void Oscillator::clock_noise()
{
    const int tap = wave_ == Wave::MetalNoise ? 6 : 1;
    const uint32_t bit = (reg_ ^ (reg_ >> tap)) & 1u;
    reg_ = (reg_ >> 1) | (bit << 14);
}

float Oscillator::next(float hz, float duty)
{
    const double dt = static_cast<double>(hz) / kSampleRate;
    float v = 0.0f;
    if (band_limited_) {
        v = partials(hz, duty);
        phase_ += dt;
        phase_ -= std::floor(phase_);
        return v;
    }
    switch (wave_) {
    case Wave::Pulse: {
        duty = std::clamp(duty, 0.05f, 0.95f);
        v = phase_ < duty ? 1.0f : -1.0f;
        v += blep(phase_, dt);
        double falling = phase_ + 1.0 - duty;
        falling -= std::floor(falling);
        v -= blep(falling, dt);
        // A narrow pulse sits off centre; centring it keeps note starts and
        // ends from thumping.
        v -= 2.0f * duty - 1.0f;
        break;
    }
    case Wave::Triangle: {
        // Taken a quarter turn in, so the wave leaves from zero.
        double p = phase_ + 0.25;
        p -= std::floor(p);
        v = static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        break;
    }
    case Wave::Saw: {
        // Taken half a turn in, so the wave leaves from zero.
        double p = phase_ + 0.5;
        p -= std::floor(p);
        v = static_cast<float>(2.0 * p - 1.0) - blep(p, dt);
        break;
    }
    case Wave::Sine:
        v = std::sin(kTwoPi * static_cast<float>(phase_));
        break;
    case Wave::Noise:
    case Wave::MetalNoise:
        v = (reg_ & 1u) ? 1.0f : -1.0f;
        break;
    }
    phase_ += dt;
    if (wave_ == Wave::Noise || wave_ == Wave::MetalNoise) {
        for (int shifts = 0; phase_ >= 1.0 && shifts < 8; ++shifts) {
            clock_noise();
            phase_ -= 1.0;
        }
    }
    phase_ -= std::floor(phase_);
    return v;
}

void play(Buffer& out, const Instrument& in, const Note& note)
{
    const long attack = std::max(1L, seconds_to_samples(in.env.attack));
    const long release = std::max(1L, seconds_to_samples(in.env.release));
    const long held = std::max(1L, note.held);
    const long total = held + release;
    const float lowpass_coef = in.lowpass > 0.0f ? 1.0f - std::exp(-kTwoPi * in.lowpass / kSampleRate) : 1.0f;
    const float gain = note.velocity * in.volume;
    Oscillator osc(in.wave, note.seed, in.band_limited);

    float smooth = 0.0f;
    float level_at_release = 0.0f;
    for (long n = 0; n < total; ++n) {
        const float t = static_cast<float>(n) / kSampleRate;
        const float level = envelope_level(in.env, n, attack, held, release, level_at_release);
        float duty = in.duty;
        if (in.duty_sweep != 0.0f)
            duty += in.duty_sweep * std::sin(kTwoPi * in.duty_rate * t);
        float v = osc.next(midi_to_hz(note_pitch(in, note, t)), duty);
        if (in.lowpass > 0.0f) {
            smooth += lowpass_coef * (v - smooth);
            v = smooth;
        }
        out.add(note.start + n, v * level * gain);
    }
}

void hit(Buffer& out, const DrumKit& kit, Drum drum, long start, float velocity, uint32_t seed)
{
    const float v = velocity;
    switch (drum) {
    case Drum::Kick:
        drum_tone(out, start, kit.kick_hz, 42.0f, 0.03f, kit.kick_decay, kit.kick_decay * 3.5f, kit.kick_level * v);
        drum_noise(out, start, 0.004f, 0.015f, 1500.0f, 0.25f * kit.kick_level * v, false, seed);
        break;
    case Drum::Snare:
        drum_tone(out, start, kit.snare_hz * 1.3f, kit.snare_hz, 0.01f, 0.045f, 0.14f, 0.55f * kit.snare_level * v);
        drum_noise(out, start, kit.snare_decay, kit.snare_decay * 3.0f, 900.0f, kit.snare_level * v, kit.metal,
                   seed);
        break;
    case Drum::ClosedHat:
        drum_noise(out, start, 0.018f, 0.08f, 6000.0f, kit.hat_level * v, kit.metal, seed);
        break;
    case Drum::OpenHat:
        drum_noise(out, start, 0.14f, 0.42f, 6000.0f, kit.hat_level * v, kit.metal, seed);
        break;
    case Drum::Crash:
        drum_noise(out, start, 0.45f, 1.4f, 3500.0f, 1.3f * kit.hat_level * v, kit.metal, seed);
        break;
    case Drum::HighTom:
    case Drum::MidTom:
    case Drum::LowTom: {
        // A fourth apart, like a real set.
        const float ratio = drum == Drum::HighTom ? 4.0f / 3.0f : drum == Drum::MidTom ? 1.0f : 3.0f / 4.0f;
        const float hz = kit.tom_hz * ratio;
        drum_tone(out, start, hz * 1.6f, hz, 0.03f, 0.14f, 0.42f, kit.tom_level * v);
        drum_noise(out, start, 0.015f, 0.05f, 500.0f, 0.2f * kit.tom_level * v, false, seed);
        break;
    }
    case Drum::Clap:
        clap(out, start, kit.snare_level * v, seed);
        break;
    case Drum::Shaker:
        drum_noise(out, start, 0.03f, 0.1f, 7000.0f, 0.8f * kit.hat_level * v, false, seed, 200);
        break;
    case Drum::Rim:
        drum_tone(out, start, 1750.0f, 1650.0f, 0.01f, 0.012f, 0.05f, 0.45f * v);
        drum_noise(out, start, 0.008f, 0.03f, 2000.0f, 0.35f * v, false, seed);
        break;
    }
}

namespace {

// Runs a one-sample filter step over the buffer. A looping buffer is taken
// round twice: the first lap only warms the filter up with the end of the
// piece, so the start is filtered as if the piece had just looped.
template <typename Step>
void run_filter(Buffer& b, Step step)
{
    if (b.loop)
        for (float x : b.samples)
            step(x);
    for (float& x : b.samples)
        x = step(x);
}

}  // namespace

void echo(Buffer& b, long delay, float feedback, float wet)
{
    const long n = static_cast<long>(b.samples.size());
    if (delay <= 0 || delay >= n)
        return;
    // line[i] is what the delay line gives back at i: the input `delay`
    // samples earlier plus its own earlier output, fed back.
    std::vector<float> line(static_cast<size_t>(n), 0.0f);
    const int laps = b.loop ? 2 : 1;
    for (int lap = 0; lap < laps; ++lap) {
        for (long i = 0; i < n; ++i) {
            long j = i - delay;
            if (j < 0) {
                if (!b.loop)
                    continue;
                j += n;
            }
            line[static_cast<size_t>(i)] = b.samples[static_cast<size_t>(j)] + feedback * line[static_cast<size_t>(j)];
        }
    }
    for (long i = 0; i < n; ++i)
        b.samples[static_cast<size_t>(i)] += wet * line[static_cast<size_t>(i)];
}

void highpass(Buffer& b, float hz)
{
    const float c = 1.0f - std::exp(-kTwoPi * hz / kSampleRate);
    float low = 0.0f;
    run_filter(b, [&](float x) {
        low += c * (x - low);
        return x - low;
    });
}

void lowpass(Buffer& b, float hz)
{
    const float c = 1.0f - std::exp(-kTwoPi * hz / kSampleRate);
    float low = 0.0f;
    run_filter(b, [&](float x) {
        low += c * (x - low);
        return low;
    });
}

namespace {

// Radix-2 transform of re + i im, in place; the length is a power of two.
void transform(std::vector<double>& re, std::vector<double>& im)
{
    const size_t n = re.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
    }
    for (size_t half = 1; half < n; half <<= 1) {
        const double step = -3.14159265358979 / static_cast<double>(half);
        for (size_t k = 0; k < half; ++k) {
            const double wr = std::cos(step * static_cast<double>(k)), wi = std::sin(step * static_cast<double>(k));
            for (size_t i = k; i < n; i += 2 * half) {
                const size_t j = i + half;
                const double xr = re[j] * wr - im[j] * wi, xi = re[j] * wi + im[j] * wr;
                re[j] = re[i] - xr;
                im[j] = im[i] - xi;
                re[i] += xr;
                im[i] += xi;
            }
        }
    }
}

// The A curve of the sound level meters, as a power gain, 1 at 1 kHz.
double a_curve(double hz)
{
    const double f2 = hz * hz;
    const double r = 12194.0 * 12194.0 * f2 * f2 /
                     ((f2 + 20.6 * 20.6) * std::sqrt((f2 + 107.7 * 107.7) * (f2 + 737.9 * 737.9)) *
                      (f2 + 12194.0 * 12194.0));
    return r * r * 1.5849;  // +2 dB
}

}  // namespace

double a_weighted_power(const std::vector<float>& s, size_t from, size_t to)
{
    constexpr size_t kBlock = 8192;
    std::vector<double> gain(kBlock / 2 + 1);
    for (size_t k = 0; k < gain.size(); ++k)
        gain[k] = a_curve(static_cast<double>(k) * kSampleRate / kBlock) * (k == 0 || k == kBlock / 2 ? 1.0 : 2.0);
    to = std::min(to, s.size());
    double sum = 0.0;
    for (size_t at = from; at < to; at += kBlock) {
        std::vector<double> re(kBlock, 0.0), im(kBlock, 0.0);
        for (size_t i = at; i < std::min(to, at + kBlock); ++i)
            re[i - at] = s[i];
        transform(re, im);
        // Parseval: the bins' powers over the length add up to the block's sum of squares.
        for (size_t k = 0; k < gain.size(); ++k)
            sum += (re[k] * re[k] + im[k] * im[k]) * gain[k] / kBlock;
    }
    return to > from ? sum / static_cast<double>(to - from) : 0.0;
}

float peak(const std::vector<float>& samples)
{
    float p = 0.0f;
    for (float x : samples)
        p = std::max(p, std::fabs(x));
    return p;
}

float rms(const std::vector<float>& samples)
{
    if (samples.empty())
        return 0.0f;
    double sum = 0.0;
    for (float x : samples)
        sum += static_cast<double>(x) * x;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

std::vector<int16_t> to_pcm(const std::vector<float>& samples, float gain, float ceiling)
{
    // Below the knee the sound passes untouched; above it peaks are bent
    // smoothly towards the ceiling instead of being clipped flat.
    const float knee = 0.8f * ceiling;
    const float room = ceiling - knee;
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        float x = samples[i] * gain * 32767.0f;
        const float a = std::fabs(x);
        if (a > knee)
            x = std::copysign(knee + room * std::tanh((a - knee) / room), x);
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(x, -ceiling, ceiling)));
    }
    return pcm;
}

namespace {

void put_u32(std::vector<unsigned char>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void put_u16(std::vector<unsigned char>& out, uint16_t v)
{
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void put_tag(std::vector<unsigned char>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool write_wav(const std::string& path, const std::vector<int16_t>& pcm)
{
    const uint32_t data_bytes = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + data_bytes);
    put_tag(bytes, "RIFF");
    put_u32(bytes, 36 + data_bytes);
    put_tag(bytes, "WAVE");
    put_tag(bytes, "fmt ");
    put_u32(bytes, 16);               // size of the format chunk
    put_u16(bytes, 1);                // PCM
    put_u16(bytes, 1);                // mono
    put_u32(bytes, kSampleRate);
    put_u32(bytes, kSampleRate * 2);  // bytes per second
    put_u16(bytes, 2);                // bytes per frame
    put_u16(bytes, 16);               // bits per sample
    put_tag(bytes, "data");
    put_u32(bytes, data_bytes);
    for (int16_t s : pcm)
        put_u16(bytes, static_cast<uint16_t>(s));

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && written;
}

}  // namespace synth
