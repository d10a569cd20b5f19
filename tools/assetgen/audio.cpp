// generate_sounds: renders the effects and the level themes and writes them
// as the WAV files the game loads.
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
constexpr float kMusicCeiling = 16500.0f;
constexpr float kEffectCeiling = 16000.0f;
static_assert(kMusicCeiling + kEffectCeiling <= 32767.0f, "an effect over the music would clip");

// The effects are scaled by their peak, right up to their ceiling: short
// and punchy, they should all hit equally hard and cut through the music.
constexpr float kEffectPeak = kEffectCeiling / 32767.0f;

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
        const std::vector<float> samples = effect.make();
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
