// Shorthands for writing the level themes: building parts, and putting
// patterns together bar by bar (see synth_score.h for the pattern syntax).
#pragma once

#include <initializer_list>
#include <string>

#include "synth_score.h"

namespace audio {

// "a | b | c": bars or patterns one after another.
std::string bars(std::initializer_list<std::string> list);

// The same pattern `times` times over.
std::string repeat(const std::string& pattern, int times);

// A rhythm written once, played on a chord per bar: in `rhythm` each 'x'
// strikes the bar's chord, '.' holds it and '-' stops it.
// comp("x..x..x.", {"A3:m", "F3"}) is "A3:m . . A3:m . . A3:m . | F3 . . F3 . . F3 .".
std::string comp(const std::string& rhythm, std::initializer_list<std::string> chords);

synth::Part melody(const std::string& name, const synth::Instrument& instrument, float volume);
synth::Part chords(const std::string& name, const synth::Instrument& instrument, float volume);
synth::Part drums(const std::string& name, const synth::DrumKit& kit, float volume);

// The part with an echo `steps` sixteenth notes behind it.
synth::Part echoed(synth::Part part, float steps, float feedback, float wet);

}  // namespace audio
