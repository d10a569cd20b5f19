// Level 3, the ocean world: the theme rolls like a swell. 120 bpm in a
// rocking twelve-eight (every bar is twelve eighths, in four beats of
// three), D minor, a low arpeggio rising and falling once a bar like a wave,
// a soft singing pulse lead, and the hiss of surf breaking once a bar.
#include "audio_compose.h"
#include "audio_themes.h"

namespace audio {

using namespace synth;

Song ocean_theme()
{
    Instrument singer;
    singer.wave = Wave::Pulse;
    singer.duty = 0.5f;
    singer.lowpass = 2200.0f;
    singer.env = {0.02f, 0.5f, 0.7f, 0.15f};
    singer.vibrato_depth = 0.2f;
    singer.vibrato_rate = 5.0f;
    singer.vibrato_delay = 0.25f;

    Instrument swell;
    swell.wave = Wave::Pulse;
    swell.duty = 0.25f;
    swell.lowpass = 3000.0f;
    swell.env = {0.003f, 0.25f, 0.3f, 0.08f};

    // For the contrasting part, in G minor: a reedy narrow pulse sings instead.
    Instrument reed;
    reed.wave = Wave::Pulse;
    reed.duty = 0.15f;
    reed.lowpass = 2600.0f;
    reed.env = {0.02f, 0.5f, 0.7f, 0.15f};
    reed.vibrato_depth = 0.2f;
    reed.vibrato_rate = 5.0f;
    reed.vibrato_delay = 0.25f;

    // A wide pulse, softened: a small speaker hears the bass by its harmonics.
    Instrument bass;
    bass.wave = Wave::Pulse;
    bass.duty = 0.35f;
    bass.lowpass = 900.0f;
    bass.env = {0.005f, 0.5f, 0.7f, 0.08f};

    // Noise filtered down to a rush, fading in and out over a bar.
    Instrument surf;
    surf.wave = Wave::Noise;
    surf.lowpass = 1400.0f;
    surf.env = {0.7f, 2.0f, 1.0f, 1.0f};

    DrumKit kit;
    kit.kick_hz = 120.0f;
    kit.kick_decay = 0.14f;
    kit.hat_level = 0.28f;

    Song song;
    song.bpm = 120;
    song.parts = {
        echoed(melody("singer", singer, 0.5f), 6, 0.3f, 0.3f),
        echoed(melody("swell", swell, 0.28f), 4, 0.3f, 0.3f),
        echoed(melody("reed", reed, 0.4f), 6, 0.3f, 0.3f),
        melody("bass", bass, 0.45f),
        melody("surf", surf, 0.16f),
        drums("drums", kit, 2.2f),
    };

    // Kick on the first and third beats, a rim on the second and fourth,
    // a shaker on the eighths between.
    const std::string tide = "K . x r . x K . x r . x";
    const std::string tide_fill = "K . x r . x K . x t m l";
    const std::string high_tide = "K . x R . x K . x R . O";

    // One wave a bar: up the chord over six eighths and back down.
    const std::string waves_a = bars({
        "D3 F3 A3 D4 F4 A4 D5 A4 F4 D4 A3 F3",
        "Bb2 D3 F3 Bb3 D4 F4 Bb4 F4 D4 Bb3 F3 D3",
        "F3 A3 C4 F4 A4 C5 F5 C5 A4 F4 C4 A3",
        "C3 E3 G3 C4 E4 G4 C5 G4 E4 C4 G3 E3",
    });
    const std::string bass_a = bars({
        "D3 . . . . . A2 . . D3 . .",
        "Bb2 . . . . . F2 . . Bb2 . .",
        "F2 . . . . . C3 . . F2 . .",
        "C3 . . . . . G2 . . C3 . .",
    });
    // The surf's noise clock: higher is brighter spray.
    const std::string surf_bars = repeat("C8 . . . . . . . - . . .", 4);

    song.sections = {
        // D minor, B flat, F, C: the tune sets out...
        {"A",
         {
             {"singer", bars({
                            "D5 . . . . E5 F5 . . A5 . .",
                            "G5 . . F5 . . D5 . . . . .",
                            "C5 . . F5 . . A5 . G5 F5 . .",
                            "E5 . . . . . G5 . . C5 . .",
                        })},
             {"swell", waves_a},
             {"bass", bass_a},
             {"surf", surf_bars},
             {"drums", bars({tide, tide, tide, tide_fill})},
         }},
        // ...and the same chords carry it higher.
        {"A2",
         {
             {"singer", bars({
                            "D5 . . . . E5 F5 . . A5 . .",
                            "Bb5 . . A5 . . G5 . . F5 . .",
                            "C6 . . A5 . . F5 . . G5 A5 .",
                            "G5 . . . . . . . . E5 . .",
                        })},
             {"swell", waves_a},
             {"bass", bass_a},
             {"surf", surf_bars},
             {"drums", bars({tide, tide, tide, tide_fill})},
         }},
        // G minor, D minor, B flat, A seven: deeper water.
        {"B",
         {
             {"singer", bars({
                            "Bb5 . . A5 . . G5 . . D5 . .",
                            "F5 . . E5 . . D5 . . A4 . .",
                            "D5 . . F5 . . Bb5 . . . A5 G5",
                            "A5 . . . . . G5 . . E5 . .",
                        })},
             {"swell", bars({
                           "G2 Bb2 D3 G3 Bb3 D4 G4 D4 Bb3 G3 D3 Bb2",
                           "D3 F3 A3 D4 F4 A4 D5 A4 F4 D4 A3 F3",
                           "Bb2 D3 F3 Bb3 D4 F4 Bb4 F4 D4 Bb3 F3 D3",
                           "A2 C#3 E3 A3 C#4 E4 G4 E4 C#4 A3 G3 E3",
                       })},
             {"bass", bars({
                          "G2 . . . . . D3 . . G2 . .",
                          "D3 . . . . . A2 . . D3 . .",
                          "Bb2 . . . . . F2 . . Bb2 . .",
                          "A2 . . . . . E2 . . C#3 . .",
                      })},
             {"surf", surf_bars},
             {"drums", bars({high_tide, high_tide, high_tide, tide_fill})},
         }},
        // B flat, C, D minor, A seven: the climb home, the C sharp of the
        // last bar leading into the D that opens the loop.
        {"C",
         {
             {"singer", bars({
                            "F5 . . D5 . . F5 . . Bb5 . .",
                            "A5 . . G5 . . E5 . . C5 . .",
                            "D5 . . F5 . . A5 . . D6 . .",
                            "C#6 . . . . . A5 . . E5 . .",
                        })},
             {"swell", bars({
                           "Bb2 D3 F3 Bb3 D4 F4 Bb4 F4 D4 Bb3 F3 D3",
                           "C3 E3 G3 C4 E4 G4 C5 G4 E4 C4 G3 E3",
                           "D3 F3 A3 D4 F4 A4 D5 A4 F4 D4 A3 F3",
                           "A2 C#3 E3 A3 C#4 E4 G4 E4 C#4 A3 G3 E3",
                       })},
             {"bass", bars({
                          "Bb2 . . . . . F2 . . Bb2 . .",
                          "C3 . . . . . G2 . . C3 . .",
                          "D3 . . . . . A2 . . D3 . .",
                          "A2 . . . . . E2 . . C#3 . .",
                      })},
             {"surf", surf_bars},
             {"drums", bars({high_tide, high_tide, high_tide, tide_fill})},
         }},
    };
    song.order = {"A", "A2", "B", "C"};
    arrange(song, {"singer", "reed", 5, 0, {}, 4});
    return song;
}

}  // namespace audio
