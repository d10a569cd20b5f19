// Level 4, the jungle: warm, busy and a little wild. 126 bpm with a lazy
// swing, A minor with the bright sixth of the Dorian mode (the D seven
// chord), a wooden triangle marimba keeping the ostinato, a reedy lead that
// slides into its high notes, a thumping bass, hand drums and toms, and
// the odd bird in the canopy.
#include "audio_compose.h"
#include "audio_themes.h"

namespace audio {

using namespace synth;

Song jungle_theme()
{
    Instrument reed;
    reed.wave = Wave::Pulse;
    reed.duty = 0.3f;
    reed.duty_sweep = 0.1f;
    reed.duty_rate = 2.0f;
    reed.env = {0.01f, 0.3f, 0.7f, 0.08f};
    reed.vibrato_depth = 0.2f;
    reed.vibrato_rate = 6.5f;
    reed.vibrato_delay = 0.2f;
    reed.glide_time = 0.08f;

    // Struck wood: a triangle that dies at once, with a tick of pitch at
    // the strike.
    Instrument marimba;
    marimba.wave = Wave::Triangle;
    marimba.env = {0.001f, 0.1f, 0.0f, 0.04f};
    marimba.pitch_drop = 0.4f;

    // For the contrasting part, in D minor: a wooden flute takes the tune.
    Instrument flute;
    flute.wave = Wave::Pulse;
    flute.duty = 0.4f;
    flute.lowpass = 2000.0f;
    flute.env = {0.01f, 0.3f, 0.7f, 0.08f};
    flute.vibrato_depth = 0.25f;
    flute.vibrato_rate = 5.5f;
    flute.vibrato_delay = 0.2f;

    // A wide pulse, softened: a small speaker hears the bass by its harmonics.
    Instrument bass;
    bass.wave = Wave::Pulse;
    bass.duty = 0.35f;
    bass.lowpass = 1000.0f;
    bass.env = {0.003f, 0.2f, 0.5f, 0.05f};
    bass.pitch_drop = 3.0f;  // the bass "boings" into each note
    bass.pitch_drop_time = 0.02f;

    // A sine warbling fast and gliding: a bird.
    Instrument bird;
    bird.wave = Wave::Sine;
    bird.env = {0.01f, 0.15f, 0.6f, 0.04f};
    bird.vibrato_depth = 0.8f;
    bird.vibrato_rate = 13.0f;
    bird.glide_time = 0.05f;

    DrumKit kit;
    kit.kick_hz = 130.0f;
    kit.kick_decay = 0.12f;
    kit.tom_hz = 150.0f;
    kit.tom_level = 0.7f;
    kit.snare_level = 0.7f;
    kit.hat_level = 0.32f;

    Song song;
    song.bpm = 126;
    song.swing = 0.2f;
    song.parts = {
        echoed(melody("reed", reed, 0.4f), 3, 0.25f, 0.25f),
        melody("marimba", marimba, 0.6f),
        echoed(melody("flute", flute, 0.4f), 3, 0.25f, 0.25f),
        melody("bass", bass, 0.45f),
        echoed(melody("birds", bird, 0.3f), 3, 0.4f, 0.5f),
        drums("drums", kit, 1.45f),
    };

    // Kick, claps on two and four, a tom answering each, a shaker between.
    const std::string hands = "K . x t P . k x x . M x P . L x";
    const std::string hands_fill = "K . x t P . k x T T M M L L P P";
    const std::string hands_loud = "K . X t P . k X x . M X P . L X";

    const std::string wood_a_minor = "A4 . E5 . . A4 . G5 . . E5 . C5 . D5 .";
    const std::string wood_d7 = "D5 . A4 . . D5 . C5 . . A4 . F#4 . A4 .";
    const std::string wood_f = "F4 . C5 . . F4 . E5 . . C5 . A4 . C5 .";
    const std::string wood_g = "G4 . D5 . . G4 . B4 . . D5 . G5 . D5 .";
    const std::string wood_e7 = "E4 . B4 . . E4 . D5 . . B4 . G#4 . B4 .";

    const std::string bass_a_minor = "A2 . . A3 . . A2 . . . G2 . A2 . E2 .";
    const std::string bass_d7 = "D3 . . D2 . . D3 . . . C3 . A2 . F#2 .";
    const std::string bass_f = "F2 . . F3 . . F2 . . . E2 . F2 . C3 .";
    const std::string bass_g = "G2 . . G3 . . G2 . . . F#2 . G2 . D3 .";
    const std::string bass_e7 = "E2 . . E3 . . E2 . . . D3 . B2 . G#2 .";

    const std::string quiet = "- . . . . . . . . . . . . . . .";
    const std::string call = "- . . . . . . . - . . . G6 ~D7 - .";
    const std::string answer = "- . . . . . . . . . E7 ~B6 . ~E7 - .";

    song.sections = {
        // A minor seven and D seven rocking, then F and G lifting.
        {"A",
         {
             {"reed", bars({
                          "E5 . . . . . G5 . A5 . . . G5 . E5 .",
                          "F#5 . . . D5 . . . - . . . . . . .",
                          "- . . . A4 . C5 . D5 . . . E5 . . .",
                          "F#5 . E5 . D5 . . . C5 . . . A4 . . .",
                          "A5 . . . ~C6 . . . A5 . G5 . E5 . . .",
                          "D6 . . . C6 . A5 . . . F#5 . . . . .",
                          "C6 . . . A5 . . . G5 . F5 . . . E5 .",
                          "D5 . . . . . . . B4 . D5 . G5 . . .",
                      })},
             {"marimba", bars({wood_a_minor, wood_d7, wood_a_minor, wood_d7, wood_a_minor, wood_d7, wood_f,
                               wood_g})},
             {"bass", bars({bass_a_minor, bass_d7, bass_a_minor, bass_d7, bass_a_minor, bass_d7, bass_f, bass_g})},
             {"birds", bars({quiet, call, quiet, quiet, quiet, answer, quiet, quiet})},
             {"drums", bars({hands, hands, hands, hands_fill, hands, hands, hands, hands_fill})},
         }},
        // F, G, A minor twice over, the second time turning to E seven,
        // which leans back into A minor at the top of the loop.
        {"B",
         {
             {"reed", bars({
                          "A5 . . . . . C6 . . . A5 . G5 . F5 .",
                          "G5 . . . . . . . D5 . . . B4 . . .",
                          "C5 . . . E5 . . . A5 . . . B5 . C6 .",
                          "B5 . A5 . . . . . - . . . E5 . G5 .",
                          "A5 . . . . . C6 . . . A5 . F5 . . .",
                          "B5 . . . D6 . . . B5 . . . G5 . . .",
                          "G#5 . . . . . . . B5 . . . D6 . . .",
                          "~E6 . . . . . . . D6 . B5 . G#5 . B5 .",
                      })},
             {"marimba", bars({wood_f, wood_g, wood_a_minor, wood_a_minor, wood_f, wood_g, wood_e7, wood_e7})},
             {"bass", bars({bass_f, bass_g, bass_a_minor, bass_a_minor, bass_f, bass_g, bass_e7, bass_e7})},
             {"birds", bars({quiet, quiet, quiet, call, quiet, quiet, quiet, quiet})},
             {"drums", bars({hands_loud, hands_loud, hands_loud, hands_fill, hands_loud, hands_loud, hands_loud,
                             hands_fill})},
         }},
    };
    song.order = {"A", "B"};
    arrange(song, {"reed", "flute", 5, 0, {}, 8});
    return song;
}

}  // namespace audio
