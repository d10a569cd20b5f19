/*
 * Builds a song's patterns as text and its parts as structs, then stretches a short theme into a
 * longer form. A pattern is a string of tokens parted by spaces, with "|" between bars; bars,
 * repeat and comp write such strings, and transpose rewrites them without touching their layout.
 * arrange comes after the song has its parts, sections and order, since it derives new sections
 * from those and then replaces the order.
 */
#include "audio_compose.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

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

// Zero or negative times gives an empty pattern.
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

// Writes one bar per chord: each 'x' of the rhythm becomes the chord and other characters stay
// tokens of their own, while spaces are dropped. "x.x-" with C4 and F4 gives " C4 . C4 - | F4 . F4
// -".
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

// Takes the part by value, so it can wrap a call to melody, chords or drums directly and leaves a
// named part unchanged.
synth::Part echoed(synth::Part part, float steps, float feedback, float wet)
{
    part.echo_steps = steps;
    part.echo_feedback = feedback;
    part.echo_wet = wet;
    return part;
}

namespace {

// One token moved, or given back as it is when it is no note.
std::string transpose_token(const std::string& token, int semitones)
{
    static const int kLetterSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    static const char* const kNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    size_t i = token.size() > 0 && token[0] == '~' ? 1 : 0;
    if (i >= token.size())
        return token;
    const char letter = token[i++];
    const int upper = std::toupper(static_cast<unsigned char>(letter));
    if (upper < 'A' || upper > 'G')
        return token;
    int semitone = kLetterSemitones[upper - 'A'];
    // A 'b' counts as a flat only after the letter: "b3" is the note B, "bb3" is B flat.
    if (i < token.size() && (token[i] == '#' || token[i] == 'b'))
        semitone += token[i++] == '#' ? 1 : -1;
    if (i >= token.size() || !std::isdigit(static_cast<unsigned char>(token[i])))
        return token;
    // "~Bb3" moved up 2 gives (3 + 1) * 12 + 10 + 2 = 60, written back as "~C4"; the octave
    // follows when a note crosses C. Black keys come back as sharps, even if written as flats.
    const int midi = (token[i++] - '0' + 1) * 12 + semitone + semitones;
    std::string name = kNames[midi % 12];
    if (std::islower(static_cast<unsigned char>(letter)))
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    // The "~" in front, the letter's case and whatever follows the octave digit survive the move.
    return token.substr(0, token[0] == '~' ? 1 : 0) + name + std::to_string(midi / 12 - 1) + token.substr(i);
}

// Spaces stay with their bars, so joining the pieces with a bare "|" restores the text.
std::vector<std::string> split_bars(const std::string& pattern)
{
    std::vector<std::string> out(1);
    for (char c : pattern) {
        if (c == '|')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// The first `count` bars of a pattern.
std::string first_bars(const std::string& pattern, int count)
{
    std::vector<std::string> all = split_bars(pattern);
    // A pattern shorter than count is kept whole.
    all.resize(std::min(all.size(), static_cast<size_t>(count)));
    std::string out;
    for (const std::string& b : all)
        out += (out.empty() ? "" : "|") + b;
    return out;
}

const synth::Section& section_called(const synth::Song& song, const std::string& name)
{
    for (const synth::Section& s : song.sections)
        if (s.name == name)
            return s;
    throw std::invalid_argument("song: unknown section " + name);
}

// Whether a part plays pitches that move with the key (drums and noise do not).
bool keyed(const synth::Song& song, const std::string& part)
{
    for (const synth::Part& p : song.parts)
        if (p.name == part)
            return p.kind != synth::PartKind::Drums && p.instrument.wave != synth::Wave::Noise &&
                   p.instrument.wave != synth::Wave::MetalNoise;
    throw std::invalid_argument("song: no part called " + part);
}

}  // namespace

std::string transpose(const std::string& pattern, int semitones)
{
    std::string out, token;
    // The added space flushes the last token through the same branch as the others; it is taken
    // off again below.
    for (char c : pattern + " ") {
        if (c == ' ' || c == '|') {
            out += transpose_token(token, semitones);
            token.clear();
            out += c;
        } else {
            token += c;
        }
    }
    out.pop_back();
    return out;
}

// A theme of A, B with bridge_times 2 plays intro, A, B, A contrast, B contrast, bridge, bridge.
// The order must not be empty, as its first and last sections are read.
void arrange(synth::Song& song, const Form& form)
{
    const std::vector<std::string> theme = song.order;
    // New sections wait here, so the song is unchanged if a lookup throws.
    std::vector<synth::Section> added;

    synth::Section intro{"intro", {}};
    for (const auto& [part, pattern] : section_called(song, theme.front()).lines)
        if (part != form.lead)
            intro.lines.push_back({part, first_bars(pattern, form.intro_bars)});
    added.push_back(intro);

    std::vector<std::string> order = {"intro"};
    order.insert(order.end(), theme.begin(), theme.end());
    for (const std::string& name : theme) {
        synth::Section up{name + " contrast", {}};
        for (const auto& [part, pattern] : section_called(song, name).lines) {
            if (std::find(form.contrast_rests.begin(), form.contrast_rests.end(), part) != form.contrast_rests.end())
                continue;
            const bool lead = part == form.lead;
            // With a key of 5 and an octave of -1, the lead moves by -7 and the other keyed parts
            // by 5.
            const int shift = form.contrast_key + (lead ? 12 * form.contrast_octave : 0);
            // keyed is asked about the original part, though the lead's line goes to
            // contrast_lead.
            up.lines.push_back({lead ? form.contrast_lead : part, keyed(song, part) ? transpose(pattern, shift) : pattern});
        }
        added.push_back(up);
        order.push_back(up.name);
    }

    synth::Section bridge{"bridge", {}};
    for (const auto& [part, pattern] : section_called(song, theme.back()).lines)
        if (part != form.lead)
            bridge.lines.push_back({part, pattern});
    added.push_back(bridge);
    for (int i = 0; i < form.bridge_times; ++i)
        order.push_back("bridge");

    song.sections.insert(song.sections.end(), added.begin(), added.end());
    song.order = order;
}

}  // namespace audio
