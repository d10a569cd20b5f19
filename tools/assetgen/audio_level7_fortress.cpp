// Level 7, the machine fortress: the last level, and the most intense
// theme. 168 bpm in D minor with the harmonic minor's C sharp, a sixteenth-
// note bass pumping like an engine, clanking metal cymbals, a hard square
// lead joined by a second voice for the climb, and a closing section whose
// chords change twice a bar.
#include "audio_compose.h"
#include "audio_themes.h"

namespace audio {

using namespace synth;

namespace {

// The engine: root, root, octave, round and round in sixteenths.
std::string engine(const std::string& low, const std::string& high)
{
    const std::string shape = "llhllhlhllhllhlh";
    std::string out;
    for (char c : shape) {
        if (!out.empty())
            out += ' ';
        out += c == 'l' ? low : high;
    }
    return out;
}

}  // namespace

Song fortress_theme()
{
    Instrument lead;
    lead.wave = Wave::Pulse;
    lead.duty = 0.25f;
    lead.env = {0.003f, 0.25f, 0.75f, 0.05f};
    lead.vibrato_depth = 0.2f;
    lead.vibrato_rate = 7.0f;
    lead.vibrato_delay = 0.15f;

    Instrument second;
    second.wave = Wave::Pulse;
    second.duty = 0.5f;
    second.lowpass = 2500.0f;
    second.env = {0.003f, 0.25f, 0.7f, 0.05f};

    Instrument arpeggio;
    arpeggio.wave = Wave::Pulse;
    arpeggio.duty = 0.125f;
    arpeggio.env = {0.002f, 0.07f, 0.15f, 0.02f};
    arpeggio.arpeggio_rate = 42.0f;

    // For the contrasting part, a tone down in C minor: a saw lead, the alarm.
    Instrument alarm;
    alarm.wave = Wave::Saw;
    alarm.lowpass = 3000.0f;
    alarm.env = {0.003f, 0.25f, 0.75f, 0.05f};
    alarm.vibrato_depth = 0.2f;
    alarm.vibrato_rate = 7.0f;
    alarm.vibrato_delay = 0.15f;

    Instrument bass;
    bass.wave = Wave::Pulse;
    bass.duty = 0.25f;
    bass.lowpass = 800.0f;
    bass.env = {0.002f, 0.06f, 0.4f, 0.02f};

    // Cymbals and snare rattle from the short noise register: metal.
    DrumKit kit;
    kit.metal = true;
    kit.kick_hz = 170.0f;
    kit.kick_decay = 0.1f;
    kit.snare_hz = 200.0f;
    kit.snare_decay = 0.08f;
    kit.hat_level = 0.22f;

    Song song;
    song.bpm = 168;
    song.parts = {
        echoed(melody("lead", lead, 0.4f), 3, 0.2f, 0.2f),
        echoed(melody("alarm", alarm, 0.32f), 3, 0.2f, 0.2f),
        melody("second", second, 0.2f),
        chords("arpeggio", arpeggio, 0.37f),
        melody("bass", bass, 0.56f),
        drums("drums", kit, 0.75f),
    };

    const std::string offbeats = "x . x . x . x . x . x . x . x .";

    const std::string march = "KH h H Kh SH h H h KH h Kh h SH h H h";
    const std::string march_crash = "KC h H Kh SH h H h KH h Kh h SH h H h";
    const std::string march_fill = "K . S . K S . S K . S S S S S S";
    // The climax: a snare on every beat.
    const std::string assault = "KC h SH h KH h SH h KH h SH h KH h SH h";
    const std::string assault_plain = "KH h SH h KH h SH h KH h SH h KH h SH h";

    song.sections = {
        // D minor twice, B flat, C; D minor twice, G minor, and A with the
        // C sharp that pulls back to D.
        {"A",
         {
             {"lead", bars({
                          "D5 . . . A4 . D5 . F5 . E5 . D5 . A4 .",
                          "F5 . E5 . F5 . A5 . . . . . D5 . . .",
                          "Bb5 . . . A5 . G5 . F5 . . . D5 . . .",
                          "E5 . . . . . . . C5 . D5 . E5 . G5 .",
                          "A5 . . . D6 . . . C6 . A5 . . . F5 .",
                          "A5 . G5 . F5 . E5 . F5 . . . D5 . . .",
                          "Bb5 . . . A5 . . . G5 . . . D5 . G5 .",
                          "C#6 . . . . . . . A5 . . . E5 . C#5 .",
                      })},
             {"arpeggio", comp(offbeats, {"D4:m", "D4:m", "Bb3", "C4", "D4:m", "D4:m", "G3:m", "A3"})},
             {"bass", bars({engine("D2", "D3"), engine("D2", "D3"), engine("Bb1", "Bb2"), engine("C2", "C3"),
                            engine("D2", "D3"), engine("D2", "D3"), engine("G1", "G2"), engine("A1", "A2")})},
             {"drums", bars({march_crash, march, march, march_fill, march, march, march, march_fill})},
         }},
        // G minor, A, D minor, B flat; G minor, C, A, A seven: the second
        // voice joins a third or a sixth below.
        {"B",
         {
             {"lead", bars({
                          "D6 . . . Bb5 . . . G5 . . . Bb5 . D6 .",
                          "E6 . . . C#6 . . . A5 . . . C#6 . E6 .",
                          "F6 . . . . . E6 . D6 . . . A5 . . .",
                          "D6 . . . . . C6 . Bb5 . . . F5 . . .",
                          "G5 . . . Bb5 . . . D6 . . . G6 . . .",
                          "E6 . . . C6 . . . G5 . . . C6 . E6 .",
                          "C#6 . . . . . . . E6 . . . C#6 . A5 .",
                          "G5 . . . E5 . . . C#5 . . . E5 . A5 .",
                      })},
             {"second", bars({
                            "Bb5 . . . G5 . . . D5 . . . G5 . Bb5 .",
                            "C#6 . . . A5 . . . E5 . . . A5 . C#6 .",
                            "D6 . . . . . C#6 . A5 . . . F5 . . .",
                            "Bb5 . . . . . A5 . F5 . . . D5 . . .",
                            "D5 . . . G5 . . . Bb5 . . . D6 . . .",
                            "C6 . . . G5 . . . E5 . . . G5 . C6 .",
                            "A5 . . . . . . . C#6 . . . A5 . E5 .",
                            "E5 . . . C#5 . . . A4 . . . C#5 . E5 .",
                        })},
             {"arpeggio", comp(offbeats, {"G3:m", "A3", "D4:m", "Bb3", "G3:m", "C4", "A3", "A3:7"})},
             {"bass", bars({engine("G1", "G2"), engine("A1", "A2"), engine("D2", "D3"), engine("Bb1", "Bb2"),
                            engine("G1", "G2"), engine("C2", "C3"), engine("A1", "A2"), engine("A1", "A2")})},
             {"drums", bars({march_crash, march, march, march_fill, march_crash, march, march, march_fill})},
         }},
        // B flat and C a bar, D minor; B flat and C, A: the final push.
        {"C",
         {
             {"lead", bars({
                          "D6 . . . F6 . . . E6 . . . G6 . . .",
                          "F6 . . . . . . . D6 . . . A5 . . .",
                          "D6 . F6 . D6 . Bb5 . E6 . G6 . E6 . C6 .",
                          "E6 . . . C#6 . . . A5 . E5 . C#5 . A4 .",
                      })},
             {"second", bars({
                            "Bb5 . . . D6 . . . C6 . . . E6 . . .",
                            "D6 . . . . . . . A5 . . . F5 . . .",
                            "Bb5 . D6 . Bb5 . F5 . C6 . E6 . C6 . G5 .",
                            "C#6 . . . A5 . . . E5 . C#5 . A4 . E4 .",
                        })},
             {"arpeggio", bars({
                              "Bb3 . Bb3 . Bb3 . Bb3 . C4 . C4 . C4 . C4 .",
                              "D4:m . D4:m . D4:m . D4:m . D4:m . D4:m . D4:m . D4:m .",
                              "Bb3 . Bb3 . Bb3 . Bb3 . C4 . C4 . C4 . C4 .",
                              "A3 . A3 . A3 . A3 . A3:7 . A3:7 . A3:7 . A3:7 .",
                          })},
             {"bass", bars({
                          "Bb1 Bb1 Bb2 Bb1 Bb1 Bb2 Bb1 Bb2 C2 C2 C3 C2 C2 C3 C2 C3",
                          engine("D2", "D3"),
                          "Bb1 Bb1 Bb2 Bb1 Bb1 Bb2 Bb1 Bb2 C2 C2 C3 C2 C2 C3 C2 C3",
                          engine("A1", "A2"),
                      })},
             {"drums", bars({assault, assault_plain, assault_plain, march_fill})},
         }},
    };
    song.order = {"A", "B", "C"};
    arrange(song, {"lead", "alarm", -2, 0, {}, 8, 2});
    return song;
}

}  // namespace audio
