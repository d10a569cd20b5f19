// generate_sounds: renders the effects and the level themes and writes them
// as the WAV files the game loads.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>

#include "assetgen.h"
#include "audio.h"
#include "synth.h"

namespace {

// The mixer adds an effect to the music sample by sample at full volume
// (every volume of the game stays at the mixer's maximum), and clips what
// passes the 16-bit range. So the two ceilings share that range: the
// loudest music sample plus the loudest effect sample stays inside it,
// wherever in the music the effect starts.
constexpr float kMusicCeiling = 13500.0f;
constexpr float kEffectCeiling = 19200.0f;
static_assert(kMusicCeiling + kEffectCeiling <= 32767.0f, "an effect over the music would clip");

// However loud an effect is made (below), its peak stays under its ceiling.
constexpr float kEffectPeak = kEffectCeiling / 32767.0f;

// Before that they are compressed, so that they stay loud for their first
// moments instead of only at their first peak: above kSquashFrom (below
// their peak) their level grows only by 1/kSquashRatio of what it would.
// The level follows the sound at once going up and falls back over
// kSquashRelease, so the gain moves slowly against the waveform.
constexpr float kSquashFrom = -30.0f;  // dB
constexpr float kSquashRatio = 5.0f;
constexpr float kSquashRelease = 0.04f;  // s

std::vector<float> squashed(const std::vector<float>& in)
{
    const float p = synth::peak(in);
    if (p <= 0.0f)
        return in;
    const float fall = std::exp(-1.0f / (kSquashRelease * synth::kSampleRate));
    std::vector<float> out(in.size());
    float level = 0.0f;
    for (size_t i = 0; i < in.size(); ++i) {
        level = std::max(std::fabs(in[i]), level * fall);
        const float db = 20.0f * std::log10(std::max(level / p, 1e-6f));
        const float over = std::max(0.0f, db - kSquashFrom);
        out[i] = in[i] * std::pow(10.0f, -over * (1.0f - 1.0f / kSquashRatio) / 20.0f);
    }
    // What the squashing lifted of the dying tail fades out again over the
    // last tenth, so the effect still ends in silence.
    const size_t fade = out.size() / 10;
    for (size_t k = 0; k < fade; ++k)
        out[out.size() - 1 - k] *= 0.5f - 0.5f * std::cos(3.14159265f * static_cast<float>(k) / static_cast<float>(fade));
    return out;
}

// A looping piece must join its end to its start like any other two
// samples. The jump there, less the slope the wave has on either side, is
// taken out by two short opposite bends, one ending at the last sample and
// one starting at the first, each carrying half of it.
constexpr int kJoinLength = 256;  // samples, about 12 ms

void join_loop(std::vector<float>& s)
{
    const size_t n = s.size();
    if (n < 4 * kJoinLength)
        return;
    // The step kept at the join: the wave's own slope there, but no larger
    // than the piece's middle step, so the join never stands out.
    std::vector<float> steps(n - 1);
    for (size_t i = 1; i < n; ++i)
        steps[i - 1] = std::fabs(s[i] - s[i - 1]);
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() / 2), steps.end());
    const float most = 0.8f * steps[steps.size() / 2];
    const float slope = std::clamp(((s[n - 1] - s[n - 2]) + (s[1] - s[0])) / 2.0f, -most, most);
    const float jump = s[0] - s[n - 1] - slope;
    for (int k = 0; k < kJoinLength; ++k) {
        const float w = 0.5f * (1.0f + std::cos(3.14159265f * static_cast<float>(k) / kJoinLength));
        s[n - 1 - static_cast<size_t>(k)] += jump / 2.0f * w;
        s[static_cast<size_t>(k)] -= jump / 2.0f * w;
    }
}

// Loudness is measured A-weighted over the spectrum, the way an ear
// weighs it, not by how far the wave swings. Every loop is scaled to the
// same loudness, so no level sounds louder than the others; each effect to
// kEffectOverMusic above it over its first kEffectWindow, so that it is
// heard over any music without startling, as long as its peak stays under
// its ceiling.
constexpr double kMusicLoudness = -18.5;  // dB(A) against full scale
constexpr double kEffectOverMusic = 5.6;  // dB(A)
constexpr float kEffectWindow = 0.3f;     // s

// The speakers of a handheld, a phone or a laptop barely move below a few
// hundred hertz: what the music holds down there is lost on them and only
// eats into the headroom. A two-pole high-pass takes out the deepest of it;
// the basses are voiced to be heard by their harmonics.
constexpr float kSpeakerLowCut = 170.0f;  // Hz

void speaker_voicing(std::vector<float>& loop)
{
    synth::Buffer b(0, true);
    b.samples.swap(loop);
    synth::highpass(b, kSpeakerLowCut);
    synth::highpass(b, kSpeakerLowCut);
    b.samples.swap(loop);
}

// The gain that brings samples [0, window) to `loudness`, counting the
// window whole even where the sound is shorter.
float gain_for(const std::vector<float>& s, size_t window, double loudness)
{
    const size_t n = std::min(window, s.size());
    const double power = synth::a_weighted_power(s, 0, n) * static_cast<double>(n) / static_cast<double>(window);
    return power > 0.0 ? static_cast<float>(std::pow(10.0, loudness / 20.0) / std::sqrt(power)) : 1.0f;
}

// The effects' noise (the drums of the fanfare, the crunch of the death)
// hisses up to half the mixer's rate; above kEffectTop it only sharpens the
// sound on a small speaker. A windowed-sinc low-pass, centred so that it
// delays nothing, takes it out.
constexpr float kEffectTop = 6300.0f;  // Hz
constexpr int kTopTaps = 63;           // each side of the centre

std::vector<float> without_top(const std::vector<float>& in)
{
    constexpr double kPi = 3.14159265358979;
    std::vector<double> taps(2 * kTopTaps + 1);
    const double fc = static_cast<double>(kEffectTop) / synth::kSampleRate;
    double sum = 0.0;
    for (int i = -kTopTaps; i <= kTopTaps; ++i) {
        const double sinc = i == 0 ? 2.0 * fc : std::sin(2.0 * kPi * fc * i) / (kPi * i);
        const double x = static_cast<double>(i + kTopTaps) / (2 * kTopTaps);
        const double blackman = 0.42 - 0.5 * std::cos(2.0 * kPi * x) + 0.08 * std::cos(4.0 * kPi * x);
        taps[static_cast<size_t>(i + kTopTaps)] = sinc * blackman;
        sum += sinc * blackman;
    }
    const long n = static_cast<long>(in.size());
    std::vector<float> out(in.size(), 0.0f);
    for (long i = 0; i < n; ++i) {
        double v = 0.0;
        for (int k = -kTopTaps; k <= kTopTaps; ++k)
            if (i - k >= 0 && i - k < n)
                v += taps[static_cast<size_t>(k + kTopTaps)] * in[static_cast<size_t>(i - k)];
        out[static_cast<size_t>(i)] = static_cast<float>(v / sum);
    }
    return out;
}

// An offset left by a lopsided wave or noise is taken out by a high-pass
// far below what the effect plays, and what is left of it by its mean.
void remove_offset(std::vector<float>& s)
{
    synth::Buffer b(0, false);
    b.samples.swap(s);
    synth::highpass(b, 30.0f);
    b.samples.swap(s);
    double sum = 0.0;
    for (float x : s)
        sum += x;
    const float mean = static_cast<float>(sum / static_cast<double>(std::max<size_t>(1, s.size())));
    for (float& x : s)
        x -= mean;
}

bool write(const std::string& dir, const char* file, const std::vector<int16_t>& pcm)
{
    const std::string path = dir + "/" + file;
    if (!synth::write_wav(path, pcm)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool generate_sounds(const std::string& dir)
{
    for (const audio::Effect& effect : audio::effects()) {
        std::vector<float> samples = without_top(squashed(effect.make()));
        remove_offset(samples);
        const float p = synth::peak(samples);
        const float loud = gain_for(samples, static_cast<size_t>(kEffectWindow * synth::kSampleRate),
                                    kMusicLoudness + kEffectOverMusic);
        const float gain = p > 0.0f ? std::min(loud, kEffectPeak / p) : 1.0f;
        if (!write(dir, effect.file, synth::to_pcm(samples, gain, kEffectCeiling)))
            return false;
    }
    // The loops are long and each is made on its own: one thread a loop.
    // Each depends on nothing but its score, so the bytes are the same
    // whatever the threads' order.
    const std::vector<audio::Theme>& themes = audio::themes();
    std::vector<std::vector<float>> loops(themes.size());
    std::vector<std::string> faults(themes.size());
    std::vector<std::thread> workers;
    for (size_t i = 0; i < themes.size(); ++i) {
        workers.emplace_back([&, i] {
            try {
                loops[i] = synth::render(themes[i].compose());
            } catch (const std::exception& e) {
                faults[i] = e.what();
                return;
            }
            speaker_voicing(loops[i]);
            join_loop(loops[i]);
        });
    }
    for (std::thread& w : workers)
        w.join();
    for (size_t i = 0; i < themes.size(); ++i) {
        if (!faults[i].empty()) {
            std::fprintf(stderr, "assetgen: %s: %s\n", themes[i].file, faults[i].c_str());
            return false;
        }
        const float gain = gain_for(loops[i], loops[i].size(), kMusicLoudness);
        if (!write(dir, themes[i].file, synth::to_pcm(loops[i], gain, kMusicCeiling)))
            return false;
    }
    return true;
}

std::vector<std::string> sound_files()
{
    std::vector<std::string> names;
    for (const audio::Effect& effect : audio::effects())
        names.push_back(effect.file);
    for (const audio::Theme& theme : audio::themes())
        names.push_back(theme.file);
    return names;
}
