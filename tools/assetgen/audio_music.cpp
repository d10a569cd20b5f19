// The level themes.
#include "audio.h"

namespace audio {

namespace {

using namespace synth;

Song sketch(double bpm, int transpose)
{
    Song song;
    song.bpm = bpm;
    Part lead;
    lead.name = "lead";
    lead.instrument.duty = 0.25f;
    lead.instrument.env = {0.005f, 0.2f, 0.6f, 0.05f};
    lead.volume = 0.5f;
    Part bass;
    bass.name = "bass";
    bass.instrument.wave = Wave::Triangle;
    Part drums;
    drums.name = "drums";
    drums.kind = PartKind::Drums;
    song.parts = {lead, bass, drums};
    Section a{"A", {{"lead", "E5 . D5 . C5 . D5 . | E5 . E5 . E5 . . . | D5 . D5 . D5 . . . | E5 . G5 . G5 . . ."},
                    {"bass", "A2 . . . A2 . . . | F2 . . . F2 . . . | G2 . . . G2 . . . | C3 . . . E2 . . ."},
                    {"drums", "K H S H K H S H | K H S H K H S H | K H S H K H S H | K H S H K H S H"}},
              transpose};
    song.sections = {a};
    song.order = {"A", "A", "A", "A"};
    return song;
}

Song level1() { return sketch(96, 0); }
Song level2() { return sketch(112, 2); }
Song level3() { return sketch(120, 3); }
Song level4() { return sketch(126, 5); }
Song level5() { return sketch(132, 7); }
Song level6() { return sketch(144, 0); }
Song level7() { return sketch(160, 2); }

}  // namespace

const std::vector<Theme>& themes()
{
    static const std::vector<Theme> list = {
        {"level1.wav", level1}, {"level2.wav", level2}, {"level3.wav", level3}, {"level4.wav", level4},
        {"level5.wav", level5}, {"level6.wav", level6}, {"level7.wav", level7},
    };
    return list;
}

}  // namespace audio
