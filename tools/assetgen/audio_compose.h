// Shorthands for writing the level themes: building parts, and putting
// patterns together bar by bar (see synth_score.h for the pattern syntax).
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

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

// The pattern with every note and chord root moved by `semitones`; rests,
// holds and drum letters stay. transpose("~e5 . A3:m", 2) is "~f#5 . B3:m".
std::string transpose(const std::string& pattern, int semitones);

// The long form of a theme written as a few sections: a loop a level's
// length, in which a minute of play hears no repeat.
//
//   intro     the first `intro_bars` bars of the first section with the
//             lead resting: the loop's start, and where it comes back to;
//   theme     the sections in their order, as written;
//   contrast  the same sections moved `contrast_key` semitones, their tune
//             handed from `lead` to `contrast_lead` (moved a further
//             `contrast_octave` octaves), the parts in `contrast_rests`
//             resting;
//   bridge    the last section in the home key with the lead resting
//             (`bridge_times` over): it was written to lead back to the top.
//
// The new sections are called "intro", "<name> contrast" and "bridge".
struct Form {
    std::string lead;
    std::string contrast_lead;
    int contrast_key = 5;
    int contrast_octave = 0;
    std::vector<std::string> contrast_rests;
    int intro_bars = 4;
    int bridge_times = 1;  // a short last section may be played twice
};

void arrange(synth::Song& song, const Form& form);

}  // namespace audio
