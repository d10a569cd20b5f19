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

// Just under -1 dBFS, so that no peak reaches the top of the range after
// the mixer adds an effect on top of the music.
constexpr float kCeiling = 29000.0f;

// The effects are scaled by their peak, right up to the ceiling: short and
// punchy, they should all hit equally hard and cut through the music.
constexpr float kEffectPeak = kCeiling / 32767.0f;

// The music is scaled by its loudness, -14 dBFS RMS, so that every level
// sounds as loud as the others and sits just under the effects.
constexpr float kMusicRms = 0.2f;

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
        if (!write(dir, effect.file, synth::to_pcm(samples, p > 0.0f ? kEffectPeak / p : 1.0f, kCeiling)))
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
        if (!write(dir, theme.file, synth::to_pcm(samples, r > 0.0f ? kMusicRms / r : 1.0f, kCeiling)))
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
