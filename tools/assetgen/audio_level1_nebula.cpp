// Level 1, the nebula: the journey starts in open space, so the theme floats.
// 88 bpm in D major with the raised fourth of the Lydian mode (the E major
// chord over D), a soft triangle flute, a music-box arpeggio ringing in a
// long echo, a slow pad and only a brush of percussion.
#include "audio_compose.h"
#include "audio_themes.h"

namespace audio {

using namespace synth;

Song nebula_theme()
{
    Instrument flute;
    flute.wave = Wave::Triangle;
    flute.env = {0.03f, 0.6f, 0.75f, 0.18f};
    flute.vibrato_depth = 0.18f;
    flute.vibrato_rate = 4.8f;
    flute.vibrato_delay = 0.35f;

    Instrument music_box;
    music_box.wave = Wave::Pulse;
    music_box.duty = 0.125f;
    music_box.env = {0.002f, 0.18f, 0.0f, 0.05f};

    Instrument pad;
    pad.wave = Wave::Pulse;
    pad.duty = 0.5f;
    pad.duty_sweep = 0.2f;  // a slow sweep of the width makes the chord breathe
    pad.duty_rate = 0.3f;
    pad.lowpass = 900.0f;
    pad.env = {0.45f, 1.5f, 0.6f, 0.7f};

    // For the contrasting part, in G: a soft horn takes the tune.
    Instrument horn;
    horn.wave = Wave::Pulse;
    horn.duty = 0.3f;
    horn.lowpass = 2400.0f;
    horn.env = {0.04f, 0.6f, 0.7f, 0.2f};
    horn.vibrato_depth = 0.15f;
    horn.vibrato_rate = 4.5f;
    horn.vibrato_delay = 0.4f;

    // A round bass that a small speaker still renders: a wide pulse,
    // softened, its harmonics carrying the line.
    Instrument bass;
    bass.wave = Wave::Pulse;
    bass.duty = 0.35f;
    bass.lowpass = 900.0f;
    bass.env = {0.004f, 0.5f, 0.7f, 0.08f};

    DrumKit kit;
    kit.kick_hz = 110.0f;
    kit.kick_decay = 0.16f;
    kit.hat_level = 0.3f;

    Song song;
    song.bpm = 88;
    song.parts = {
        echoed(melody("flute", flute, 0.55f), 3, 0.35f, 0.35f),
        // The dotted-eighth echo over straight eighths fills the gaps
        // between the notes: a shimmer rather than a repeat.
        echoed(melody("music box", music_box, 0.42f), 3, 0.5f, 0.55f),
        echoed(melody("horn", horn, 0.4f), 3, 0.35f, 0.35f),
        chords("pad", pad, 0.23f),
        melody("bass", bass, 0.5f),
        drums("drums", kit, 1.6f),
    };

    // Kick on one and softly on the "and" of three; a rim click on three;
    // a shaker on the off-beats.
    const std::string drift = "K . x . . . x . r . x . k . x .";
    const std::string drift_fill = "K . x . . . x . r . x . t . m l";
    const std::string glow = "K . h . . . h . R . h . k . h h";

    // D major seven, E over D, B minor seven, then G major seven and A.
    const std::string chords_a = "D4:M7 . | E4 . | B3:m7 . | G3:M7 A3:sus4";
    const std::string box_a = bars({
        "D5 f#5 A5 c#6 E6 c#6 A5 f#5",
        "E5 g#5 B5 d6 F#6 d6 B5 g#5",
        "B4 d5 F#5 a5 C#6 a5 F#5 d5",
        "G4 b4 D5 f#5 A4 d5 E5 a5",
    });
    const std::string bass_a = bars({
        "D2 . . D3 . . A2 .",
        "D2 . . D3 . . A2 .",
        "B1 . . B2 . . F#2 .",
        "G2 . . D3 A2 . . E3",
    });

    song.sections = {
        {"A",
         {
             {"flute", bars({
                           "F#5 . . E5 F#5 A5 . .",
                           "G#5 . . F#5 E5 . . .",
                           "D5 . C#5 D5 F#5 . E5 .",
                           "D5 . . . . . - .",
                       })},
             {"music box", box_a},
             {"pad", chords_a},
             {"bass", bass_a},
             {"drums", bars({drift, drift, drift, drift_fill})},
         }},
        // G major seven, F sharp minor seven, E minor seven, A seven: down
        // the scale and home again.
        {"B",
         {
             {"flute", bars({
                           "B5 . . A5 B5 . D6 .",
                           "C#6 . . B5 A5 . . .",
                           "G5 . . F#5 E5 . B4 .",
                           "D5 . . . C#5 . . .",
                       })},
             {"music box", bars({
                               "G4 b4 D5 f#5 A5 f#5 D5 b4",
                               "F#4 a4 C#5 e5 A5 e5 C#5 a4",
                               "E4 g4 B4 d5 F#5 d5 B4 g4",
                               "A4 d5 E5 g5 A4 c#5 E5 g5",
                           })},
             {"pad", "G3:M7 . | F#3:m7 . | E3:m7 . | A3:7sus4 A3:7"},
             {"bass", bars({
                          "G2 . . D3 . . B2 .",
                          "F#2 . . C#3 . . A2 .",
                          "E2 . . B2 . . G2 .",
                          "A2 . . E3 A2 . . C#3",
                      })},
             {"drums", bars({glow, glow, glow, drift_fill})},
         }},
        // The opening phrase climbs a step at a time; the last bar hands
        // back to the start of the loop.
        {"A2",
         {
             {"flute", bars({
                           "A5 . . F#5 A5 D6 . .",
                           "B5 . . G#5 B5 E6 . .",
                           "D6 . C#6 B5 A5 . F#5 .",
                           "A5 . . . E5 . . .",
                       })},
             {"music box", box_a},
             {"pad", chords_a},
             {"bass", bass_a},
             {"drums", bars({drift, drift, drift, drift_fill})},
         }},
    };
    song.order = {"A", "B", "A2"};
    arrange(song, {"flute", "horn", 5, 0, {}, 4});
    return song;
}

}  // namespace audio
