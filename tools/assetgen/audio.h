// The game's sounds: four short effects and one looping theme per level,
// all made by the chip synthesiser (synth.h) when the data is generated.
#pragma once

#include <vector>

#include "synth_score.h"

namespace audio {

struct Effect {
    const char* file;
    std::vector<float> (*make)();  // the sound, at any scale: it is normalised when written
};

// get_item, use_item, win, death (audio_effects.cpp).
const std::vector<Effect>& effects();

struct Theme {
    const char* file;
    synth::Song (*compose)();
};

// The level themes, level 1 first (audio_music.cpp).
const std::vector<Theme>& themes();

}  // namespace audio
