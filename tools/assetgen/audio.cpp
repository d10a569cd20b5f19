// generate_sounds: renders the effects and the level themes and writes them
// as the WAV files the game loads.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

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

// The effects are scaled by their peak, right up to their ceiling: short
// and punchy, they should all hit equally hard and cut through the music.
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

// The music is scaled by its loudness, -17 dBFS RMS, so that every level
// sounds as loud as the others and leaves the effects room on top.
constexpr float kMusicRms = 0.141f;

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
        const std::vector<float> samples = squashed(effect.make());
        const float p = synth::peak(samples);
        if (!write(dir, effect.file, synth::to_pcm(samples, p > 0.0f ? kEffectPeak / p : 1.0f, kEffectCeiling)))
            return false;
    }
    for (const audio::Theme& theme : audio::themes()) {
        std::vector<float> samples;
        try {
            samples = synth::render(theme.compose());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "assetgen: %s: %s\n", theme.file, e.what());
            return false;
        }
        join_loop(samples);
        const float r = synth::rms(samples);
        if (!write(dir, theme.file, synth::to_pcm(samples, r > 0.0f ? kMusicRms / r : 1.0f, kMusicCeiling)))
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
