// The seven level themes, one file each, from the calm of open space to
// the final assault on the machine fortress: tempo and drive rise level by
// level.
#pragma once

#include "synth_score.h"

namespace audio {

synth::Song nebula_theme();     // level 1
synth::Song asteroid_theme();   // level 2
synth::Song ocean_theme();      // level 3
synth::Song jungle_theme();     // level 4
synth::Song ice_theme();        // level 5
synth::Song magma_theme();      // level 6
synth::Song fortress_theme();   // level 7

}  // namespace audio
