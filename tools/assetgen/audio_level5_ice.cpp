// Level 5, the ice caverns: cold, glittering and hurried. 136 bpm in B
// minor, a thin narrow-pulse lead, crystal bells ringing in the cave's
// echo, a low string pad, a driving eighth-note bass, and a half-time beat
// under running sixteenth-note hats.
#include "audio_compose.h"
#include "audio_themes.h"

namespace audio {

using namespace synth;

Song ice_theme()
{
    Instrument lead;
    lead.wave = Wave::Pulse;
    lead.duty = 0.125f;
    lead.duty_sweep = 0.05f;
    lead.duty_rate = 0.7f;
    lead.env = {0.006f, 0.4f, 0.7f, 0.1f};
    lead.vibrato_depth = 0.15f;
    lead.vibrato_rate = 6.5f;
    lead.vibrato_delay = 0.25f;

    // A pure tone struck and left to ring: a bell of ice.
    Instrument crystal;
    crystal.wave = Wave::Sine;
    crystal.env = {0.001f, 0.3f, 0.0f, 0.1f};

    Instrument strings;
    strings.wave = Wave::Saw;
    strings.lowpass = 1100.0f;
    strings.env = {0.25f, 1.0f, 0.7f, 0.4f};

    // For the contrasting part, in D minor: a hollow flute of ice, a
    // wide pulse softened, takes the tune from the thin lead.
    Instrument glass;
    glass.wave = Wave::Pulse;
    glass.duty = 0.45f;
    glass.lowpass = 2200.0f;
    glass.env = {0.01f, 0.3f, 0.7f, 0.1f};
    glass.vibrato_depth = 0.15f;
    glass.vibrato_rate = 6.5f;
    glass.vibrato_delay = 0.2f;

    Instrument bass;
    bass.wave = Wave::Pulse;
    bass.duty = 0.25f;
    bass.lowpass = 900.0f;
    bass.env = {0.003f, 0.1f, 0.5f, 0.03f};

    DrumKit kit;
    kit.kick_hz = 140.0f;
    kit.kick_decay = 0.1f;
    kit.snare_hz = 210.0f;
    kit.snare_decay = 0.16f;  // a snare ringing in a cave
    kit.hat_level = 0.26f;

    Song song;
    song.bpm = 136;
    song.parts = {
        echoed(melody("lead", lead, 0.45f), 3, 0.35f, 0.3f),
        echoed(melody("crystal", crystal, 0.2f), 3, 0.5f, 0.5f),
        echoed(melody("glass", glass, 0.42f), 3, 0.35f, 0.3f),
        chords("strings", strings, 0.26f),
        melody("bass", bass, 0.45f),
        drums("drums", kit, 1.0f),
    };

    const std::string glide = "KH h H h H h KH h SH h H h H h KH h";
    const std::string glide_crash = "KC h H h H h KH h SH h H h H h KH h";
    const std::string glide_fill = "KH h H h SH h KH h S s S s S S S S";

    const std::string bells_b_minor = "B5 F#6 C#6 D6 B5 F#6 D6 C#6";
    const std::string bells_g = "G5 D6 A5 B5 G5 D6 B5 A5";
    const std::string bells_e_minor = "E5 B5 F#5 G5 E5 B5 G5 F#5";
    const std::string bells_f_sharp7 = "F#5 C#6 E6 A#5 F#5 C#6 A#5 E6";
    const std::string bells_a = "A5 E6 B5 C#6 A5 E6 C#6 B5";
    const std::string bells_f_sharp_minor = "F#5 C#6 G#5 A5 F#5 C#6 A5 G#5";

    const std::string bass_b_minor = "B2 B2 B3 B2 B2 B2 B3 A2";
    const std::string bass_g = "G2 G2 G3 G2 G2 G2 G3 F#2";
    const std::string bass_e_minor = "E2 E2 E3 E2 E2 E2 E3 D3";
    const std::string bass_f_sharp7 = "F#2 F#2 F#3 F#2 E2 E2 C#3 A#2";
    const std::string bass_a = "A2 A2 A3 A2 A2 A2 A3 E2";
    const std::string bass_f_sharp_minor = "F#2 F#2 F#3 F#2 F#2 F#2 F#3 E2";

    song.sections = {
        // B minor, G, E minor, F sharp seven, twice; the C sharp over G is
        // the Lydian glint of the ice.
        {"A",
         {
             {"lead", bars({
                          "F#5 . . . . . . . B5 . . . C#6 . D6 .",
                          "C#6 . . . B5 . . . . . . . D5 . . .",
                          "E5 . . . G5 . . . B5 . . . A5 . G5 .",
                          "A#5 . . . . . . . F#5 . . . C#5 . . .",
                          "D5 . . . F#5 . . . B5 . . . D6 . . .",
                          "E6 . . . D6 . . . B5 . . . G5 . . .",
                          "G5 . F#5 . E5 . . . B4 . . . E5 . G5 .",
                          "F#5 . . . . . . . E5 . . . C#5 . A#4 .",
                      })},
             {"crystal", bars({bells_b_minor, bells_g, bells_e_minor, bells_f_sharp7, bells_b_minor, bells_g,
                               bells_e_minor, bells_f_sharp7})},
             {"strings", "B3:m | G3 | E3:m | F#3:7 | B3:m | G3 | E3:m | F#3:7"},
             {"bass", bars({bass_b_minor, bass_g, bass_e_minor, bass_f_sharp7, bass_b_minor, bass_g, bass_e_minor,
                            bass_f_sharp7})},
             {"drums", bars({glide_crash, glide, glide, glide_fill, glide, glide, glide, glide_fill})},
         }},
        // G, A, F sharp minor, B minor; E minor, F sharp minor, G, and the
        // F sharp seven that leads home.
        {"B",
         {
             {"lead", bars({
                          "D6 . . . . . B5 . . . . . G5 . . .",
                          "C#6 . . . . . A5 . . . . . E5 . . .",
                          "A5 . . . . . F#5 . . . . . C#5 . . .",
                          "D5 . . . . . F#5 . . . B5 . . . . .",
                          "G5 . . . . . B5 . . . E6 . . . D6 .",
                          "C#6 . . . . . A5 . . . F#5 . . . A5 .",
                          "B5 . . . . . . . D6 . . . C#6 . B5 .",
                          "A#5 . . . . . . . C#6 . . . E6 . . .",
                      })},
             {"crystal", bars({bells_g, bells_a, bells_f_sharp_minor, bells_b_minor, bells_e_minor,
                               bells_f_sharp_minor, bells_g, bells_f_sharp7})},
             {"strings", "G3 | A3 | F#3:m | B3:m | E3:m | F#3:m | G3 | F#3:7"},
             {"bass", bars({bass_g, bass_a, bass_f_sharp_minor, bass_b_minor, bass_e_minor, bass_f_sharp_minor,
                            bass_g, bass_f_sharp7})},
             {"drums", bars({glide_crash, glide, glide, glide_fill, glide_crash, glide, glide, glide_fill})},
         }},
    };
    song.order = {"A", "B"};
    arrange(song, {"lead", "glass", 3, 0, {}, 8});
    return song;
}

}  // namespace audio
