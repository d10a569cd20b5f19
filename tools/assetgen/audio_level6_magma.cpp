// Level 6, the magma core: heat and weight. 150 bpm in C minor with the
// dark flat second of the Phrygian mode (D flat), galloping saw power
// chords, a growling saw bass, a full square lead, a pounding beat, and a
// half-time breakdown of toms before the loop charges off again.
#include "audio_compose.h"
#include "audio_themes.h"

namespace audio {

using namespace synth;

Song magma_theme()
{
    Instrument lead;
    lead.wave = Wave::Pulse;
    lead.duty = 0.5f;
    lead.env = {0.004f, 0.3f, 0.7f, 0.06f};
    lead.vibrato_depth = 0.25f;
    lead.vibrato_rate = 6.0f;
    lead.vibrato_delay = 0.18f;
    lead.glide_time = 0.07f;

    // Root, fifth and octave on a muffled saw: a palm-muted guitar.
    Instrument guitar;
    guitar.wave = Wave::Saw;
    guitar.lowpass = 1600.0f;
    guitar.env = {0.002f, 0.12f, 0.45f, 0.03f};

    // For the contrasting part, in F minor: a saw lead, hotter still.
    Instrument scream;
    scream.wave = Wave::Saw;
    scream.lowpass = 2600.0f;
    scream.env = {0.003f, 0.25f, 0.75f, 0.05f};
    scream.vibrato_depth = 0.25f;
    scream.vibrato_rate = 6.5f;
    scream.vibrato_delay = 0.15f;

    Instrument bass;
    bass.wave = Wave::Saw;
    bass.lowpass = 550.0f;
    bass.env = {0.002f, 0.1f, 0.6f, 0.03f};
    bass.pitch_drop = 2.0f;

    DrumKit kit;
    kit.kick_hz = 160.0f;
    kit.kick_decay = 0.12f;
    kit.snare_hz = 180.0f;
    kit.snare_decay = 0.1f;
    kit.tom_hz = 120.0f;
    kit.hat_level = 0.3f;

    Song song;
    song.bpm = 150;
    song.parts = {
        echoed(melody("lead", lead, 0.4f), 3, 0.2f, 0.2f),
        echoed(melody("scream", scream, 0.32f), 3, 0.2f, 0.2f),
        chords("guitar", guitar, 0.7f),
        melody("bass", bass, 0.8f),
        drums("drums", kit, 1.3f),
    };

    // An eighth and two sixteenths, over and over: the gallop.
    const std::string gallop = "x . x x x . x x x . x x x . x x";
    const std::string ring = "x . . . . . . . x . . . . . . .";
    const std::string eighths = "x x x x x x x x";

    const std::string pound = "KH . Kh . SH . Kh K KH . Kh . SH . Kh .";
    const std::string pound_crash = "KC . Kh . SH . Kh K KH . Kh . SH . Kh .";
    const std::string pound_fill = "K . T T S . M M S . L L S S S S";
    const std::string quake = "K . . L . . L . S . . L . . M T";
    const std::string quake_fill = "K . . L . . L . S . T T M M L L";

    song.sections = {
        // C, C, D flat, C; A flat, B flat, C and the G that drives back.
        {"A",
         {
             {"lead", bars({
                          "C5 . . . G4 . C5 . Eb5 . . . D5 . C5 .",
                          "G5 . . . . . . . F5 . Eb5 . D5 . Eb5 .",
                          "F5 . . . Ab5 . . . Db6 . . . C6 . Ab5 .",
                          "G5 . . . . . . . - . . . G4 . C5 .",
                          "Eb5 . . . C5 . Eb5 . Ab5 . . . G5 . F5 .",
                          "F5 . . . D5 . F5 . Bb5 . . . Ab5 . G5 .",
                          "G5 . . . . . Eb5 . . . C5 . . . Eb5 .",
                          "D5 . . . . . . . B4 . . . D5 . F5 .",
                      })},
             {"guitar", comp(gallop, {"C3:5", "C3:5", "Db3:5", "C3:5", "Ab2:5", "Bb2:5", "C3:5", "G2:5"})},
             {"bass", comp(eighths, {"C2", "C2", "Db2", "C2", "Ab1", "Bb1", "C2", "G1"})},
             {"drums", bars({pound_crash, pound, pound, pound_fill, pound_crash, pound, pound, pound_fill})},
         }},
        // A flat, B flat, C minor twice; A flat, B flat and a long G whose
        // A flat bends in from the Phrygian side.
        {"B",
         {
             {"lead", bars({
                          "Eb6 . . . . . C6 . . . Ab5 . . . C6 .",
                          "D6 . . . . . Bb5 . . . F5 . . . Bb5 .",
                          "C6 . . . . . . . G5 . Bb5 . C6 . Eb6 .",
                          "D6 . . . C6 . . . G5 . . . . . . .",
                          "Ab5 . . . C6 . . . Eb6 . . . D6 . C6 .",
                          "D6 . . . . . Bb5 . . . F5 . Bb5 . D6 .",
                          "D6 . . . . . . . B5 . . . G5 . . .",
                          "~Ab5 . . . G5 . . . F5 . . . D5 . B4 .",
                      })},
             {"guitar", comp(gallop, {"Ab2:5", "Bb2:5", "C3:5", "C3:5", "Ab2:5", "Bb2:5", "G2:5", "G2:5"})},
             {"bass", comp(eighths, {"Ab1", "Bb1", "C2", "C2", "Ab1", "Bb1", "G1", "G1"})},
             {"drums", bars({pound_crash, pound, pound, pound_fill, pound_crash, pound, pound, pound_fill})},
         }},
        // The breakdown: F minor and G in half time, chords left to ring
        // over the toms.
        {"C",
         {
             {"lead", bars({
                          "C5 . . . . . . . Ab5 . . . . . . .",
                          "G5 . . . . . . . B4 . . . D5 . . .",
                          "F5 . . . Ab5 . . . C6 . . . Ab5 . . .",
                          "B5 . . . D6 . . . B5 . . . G5 . . .",
                      })},
             {"guitar", comp(ring, {"F2:5", "G2:5", "F2:5", "G2:5"})},
             {"bass", comp(ring, {"F1", "G1", "F1", "G1"})},
             {"drums", bars({quake, quake, quake, quake_fill})},
         }},
    };
    song.order = {"A", "B", "C"};
    arrange(song, {"lead", "scream", 5, 0, {}, 8});
    return song;
}

}  // namespace audio
