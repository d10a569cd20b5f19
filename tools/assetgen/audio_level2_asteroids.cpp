// Level 2, the asteroid belt: the first real danger, so the theme starts
// to run. 116 bpm in E minor, a square lead with a quarter-width pulse, a
// rolling octave bass, fast chord arpeggios pushing on the off-beats and a
// full rock beat.
#include "audio_compose.h"
#include "audio_themes.h"

namespace audio {

using namespace synth;

Song asteroid_theme()
{
    Instrument lead;
    lead.wave = Wave::Pulse;
    lead.duty = 0.25f;
    lead.env = {0.005f, 0.35f, 0.65f, 0.06f};
    lead.vibrato_depth = 0.15f;
    lead.vibrato_rate = 6.0f;
    lead.vibrato_delay = 0.2f;

    // The classic chip chord: one voice running through the notes of the
    // chord so fast that the ear hears them all at once.
    Instrument arpeggio;
    arpeggio.wave = Wave::Pulse;
    arpeggio.duty = 0.125f;
    arpeggio.env = {0.002f, 0.09f, 0.2f, 0.03f};
    arpeggio.arpeggio_rate = 30.0f;

    // For the contrasting part, in G minor: a wider, rounder voice takes the tune.
    Instrument glow;
    glow.wave = Wave::Pulse;
    glow.duty = 0.5f;
    glow.lowpass = 2800.0f;
    glow.env = {0.004f, 0.3f, 0.7f, 0.06f};
    glow.vibrato_depth = 0.2f;
    glow.vibrato_rate = 6.0f;
    glow.vibrato_delay = 0.2f;

    Instrument bass;
    bass.wave = Wave::Pulse;
    bass.duty = 0.5f;
    bass.lowpass = 1100.0f;
    bass.env = {0.003f, 0.12f, 0.55f, 0.03f};

    DrumKit kit;
    kit.kick_hz = 140.0f;
    kit.kick_decay = 0.11f;
    kit.snare_decay = 0.08f;
    kit.hat_level = 0.3f;

    Song song;
    song.bpm = 116;
    song.parts = {
        echoed(melody("lead", lead, 0.42f), 3, 0.25f, 0.22f),
        echoed(melody("glow", glow, 0.36f), 3, 0.25f, 0.22f),
        chords("arpeggio", arpeggio, 0.44f),
        melody("bass", bass, 0.45f),
        drums("drums", kit, 1.4f),
    };

    const std::string beat = "KH . h . SH . h . KH . Kh h SH . h h";
    const std::string beat_open = "KH . h . SH . h . KH . Kh h SH . O .";
    const std::string roll = "KH . h . SH . h . K . S s S s S S";
    const std::string crash = "KC . h . SH . h . KH . Kh h SH . h h";
    // Chords struck on the push: just before beats two and four.
    const std::string push = "x . . x . . x . x . . x . . x .";

    song.sections = {
        // E minor, E minor, C, D, twice: the answer climbs higher.
        {"A",
         {
             {"lead", bars({
                          "E5 . . . B4 . E5 . F#5 . G5 . . . F#5 .",
                          "E5 . . . . . . . - . B4 . D5 . E5 .",
                          "G5 . . . E5 . G5 . A5 . . . G5 . E5 .",
                          "F#5 . . . . . . . D5 . . . A4 . . .",
                          "B4 . . . E5 . . . G5 . . . B5 . . .",
                          "A5 . G5 . F#5 . G5 . . . . . E5 . . .",
                          "E5 . . . G5 . . . C6 . . . B5 . A5 .",
                          "D5 . . . . . . . E5 . F#5 . A5 . . .",
                      })},
             {"arpeggio", comp(push, {"E4:m", "E4:m", "C4", "D4", "E4:m", "E4:m", "C4", "D4"})},
             {"bass", bars({
                          "E2 E3 E2 E3 E2 E3 E2 E3",
                          "E2 E3 E2 E3 E2 E3 D3 B2",
                          "C3 C3 C2 C3 C3 C2 C3 G2",
                          "D3 D3 D2 D3 D3 D2 A2 D3",
                          "E2 E3 E2 E3 E2 E3 E2 E3",
                          "E2 E3 E2 E3 E2 E3 D3 B2",
                          "C3 C3 C2 C3 C3 C2 C3 G2",
                          "D3 D3 D2 D3 D2 D3 F#2 A2",
                      })},
             {"drums", bars({crash, beat, beat, beat_open, beat, beat, beat, roll})},
         }},
        // A minor, D, G, E minor; then A minor, C and a long B seven that
        // pulls back to E minor at the top of the loop.
        {"B",
         {
             {"lead", bars({
                          "C6 . . . B5 . A5 . . . E5 . . . A5 .",
                          "B5 . . . A5 . F#5 . . . D5 . . . . .",
                          "D5 . . . G5 . B5 . D6 . . . B5 . G5 .",
                          "B5 . . . . . . . - . . . G5 . A5 .",
                          "C6 . . . C6 . B5 . A5 . . . E5 . . .",
                          "E6 . . . D6 . C6 . G5 . . . E5 . G5 .",
                          "F#5 . . . . . . . D#6 . . . C6 . B5 .",
                          "B5 . . . . . . . A5 . G5 . F#5 . D#5 .",
                      })},
             {"arpeggio", comp(push, {"A3:m", "D4", "G3", "E4:m", "A3:m", "C4", "B3:7", "B3:7"})},
             {"bass", bars({
                          "A2 A3 A2 A3 A2 A3 A2 E2",
                          "D3 D3 D2 D3 D3 D2 D3 A2",
                          "G2 G3 G2 G3 G2 G3 G2 D3",
                          "E2 E3 E2 E3 E2 E3 E2 B2",
                          "A2 A3 A2 A3 A2 A3 A2 E2",
                          "C3 C3 C2 C3 C3 C2 C3 G2",
                          "B2 B2 B1 B2 B2 B1 B2 F#2",
                          "B2 B2 B1 B2 A2 A2 F#2 D#2",
                      })},
             {"drums", bars({crash, beat, beat, beat_open, beat, beat, beat_open, roll})},
         }},
    };
    song.order = {"A", "B"};
    arrange(song, {"lead", "glow", 3, 0, {}, 8});
    return song;
}

}  // namespace audio
