// Scores for the chip synthesiser: a piece of music is a few parts (lead,
// bass, chords, drums), each playing one pattern per section, and the order
// in which the sections come. Patterns are short texts in the manner of the
// old trackers, so a tune reads like a tune:
//
//     "E5 . . D5 C5 . B4 . | A4 . . . - . . ."
//
// Bars are separated by '|' and tokens by spaces. Each bar is shared evenly
// among its tokens: 16 tokens are sixteenth notes, 8 eighths, 12 triplet
// eighths, 4 quarter notes, so every bar may choose its own grid.
//   "."   holds whatever sounds (a note rings on over bar and section ends)
//   "-"   lets it go: silence
//   melody parts:  a note, "C4", "F#5", "Bb3"; lower case ("e5") is played
//                  softer; a leading "~" ("~G5") slides up or down from the
//                  previous note instead of striking a new one
//   chord parts:   a root and a quality, "A3:m", "F3:M7", "G3" (major); see
//                  the chord table in synth_score.cpp
//   drum parts:    one letter a drum, several at once ("KH"); lower case is
//                  softer: K kick, S snare, H closed hat, O open hat,
//                  C crash, T/M/L high/mid/low tom, P clap, X shaker, R rim
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "synth.h"

namespace synth {

enum class PartKind { Melody, Chords, Drums };

struct Part {
    std::string name;
    PartKind kind = PartKind::Melody;
    Instrument instrument;        // melody and chord parts
    DrumKit kit;                  // drum parts
    float volume = 1.0f;
    float echo_steps = 0.0f;      // echo delay in sixteenth notes; 0 leaves the part dry
    float echo_feedback = 0.0f;
    float echo_wet = 0.0f;
};

struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> lines;  // part name, pattern; a part left out rests
};

struct Song {
    double bpm = 120.0;
    int beats_per_bar = 4;
    float swing = 0.0f;               // share of a step by which off-beat eighths or sixteenths lag
    std::vector<Part> parts;
    std::vector<Section> sections;
    std::vector<std::string> order;   // sections in playing order; the last leads back into the first
};

// The MIDI number of a note written as in a pattern ("C4" is 60).
float note_number(const std::string& name);

// Renders one pass of the song: exactly its bars long, and seamless from its
// end back to its start (what rings over the end is heard at the start).
// Throws std::invalid_argument, naming the fault, on a malformed score.
std::vector<float> render(const Song& song);

}  // namespace synth
