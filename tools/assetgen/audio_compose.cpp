/*
 * Builds the text patterns and the parts that a song is put together from. bars, repeat and comp
 * return bars of text separated by a vertical line, so the result of one can be handed to another.
 * melody, chords and drums fill a synth::Part with its kind, volume and an instrument or drum kit,
 * and echoed can wrap the result.
 */
#include "audio_compose.h"

namespace audio {

std::string bars(std::initializer_list<std::string> list)
{
    std::string out;
    for (const std::string& b : list) {
        if (!out.empty())
            out += " | ";
        out += b;
    }
    return out;
}

std::string repeat(const std::string& pattern, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) {
        if (!out.empty())
            out += " | ";
        out += pattern;
    }
    return out;
}

// Each x in the rhythm becomes the chord, spaces are dropped and other characters are copied: "x .
// x -" with Am and F gives " Am . Am - | F . F -".
std::string comp(const std::string& rhythm, std::initializer_list<std::string> chords)
{
    std::string out;
    for (const std::string& chord : chords) {
        if (!out.empty())
            out += " |";
        for (char c : rhythm) {
            if (c == ' ')
                continue;
            out += ' ';
            out += c == 'x' ? chord : std::string(1, c);
        }
    }
    return out;
}

namespace {

synth::Part part(const std::string& name, synth::PartKind kind, float volume)
{
    synth::Part p;
    p.name = name;
    p.kind = kind;
    p.volume = volume;
    return p;
}

}  // namespace

synth::Part melody(const std::string& name, const synth::Instrument& instrument, float volume)
{
    synth::Part p = part(name, synth::PartKind::Melody, volume);
    p.instrument = instrument;
    return p;
}

synth::Part chords(const std::string& name, const synth::Instrument& instrument, float volume)
{
    synth::Part p = part(name, synth::PartKind::Chords, volume);
    p.instrument = instrument;
    return p;
}

synth::Part drums(const std::string& name, const synth::DrumKit& kit, float volume)
{
    synth::Part p = part(name, synth::PartKind::Drums, volume);
    p.kit = kit;
    return p;
}

synth::Part echoed(synth::Part part, float steps, float feedback, float wet)
{
    part.echo_steps = steps;
    part.echo_feedback = feedback;
    part.echo_wet = wet;
    return part;
}

}  // namespace audio
