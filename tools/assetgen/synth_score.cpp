/*
 * Turns a song written as text patterns into one mono float buffer that loops without a seam. The
 * layout is worked out first, because placing tokens relies on its section lookup and bar lengths.
 * Then, part by part, the pattern text becomes tokens with times, the tokens become notes or drum
 * hits added to a circular buffer, and that buffer is echoed and mixed into the total, which is
 * high-passed at the end. Mistakes in the score surface as std::invalid_argument with the place in
 * front, some during layout and others only while a part is being rendered.
 */
#include "synth_score.h"

#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

namespace synth {

namespace {

// Lower-case notes and drums are played at this share of full strength.
constexpr float kSoft = 0.55f;

struct ChordShape {
    const char* name;
    std::vector<int> steps;  // semitones above the root
};

// Built once and kept for the life of the program, so references to its step lists can be handed
// out freely.
const std::vector<ChordShape>& chord_table()
{
    static const std::vector<ChordShape> table = {
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},
        {"m7", {0, 3, 7, 10}},    {"M7", {0, 4, 7, 11}},    {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},      {"dim", {0, 3, 6}},       {"aug", {0, 4, 8}},
        {"5", {0, 7, 12}},        {"add9", {0, 4, 7, 14}},  {"madd9", {0, 3, 7, 14}},
        {"m6", {0, 3, 7, 9}},     {"6", {0, 4, 7, 9}},      {"7sus4", {0, 5, 7, 10}},
    };
    return table;
}

// Being noreturn lets chord_steps and drum_for_letter end in a call to this without returning a
// value.
[[noreturn]] void fail(const std::string& where, const std::string& what)
{
    throw std::invalid_argument(where + ": " + what);
}

// A bar line separates bars rather than closing them: "a|b" is two bars, and a leading or trailing
// '|' adds an empty one. Such a bar still counts in lay_out and is rejected later by part_tokens.
std::vector<std::string> split_bars(const std::string& pattern)
{
    std::vector<std::string> bars;
    std::string bar;
    for (char c : pattern) {
        if (c == '|') {
            bars.push_back(bar);
            bar.clear();
        } else {
            bar += c;
        }
    }
    bars.push_back(bar);
    return bars;
}

std::vector<std::string> split_tokens(const std::string& bar)
{
    std::istringstream in(bar);
    std::vector<std::string> tokens;
    std::string t;
    while (in >> t)
        tokens.push_back(t);
    return tokens;
}

struct Pitch {
    int midi = 0;
    float velocity = 1.0f;
    bool slide = false;
    std::string rest;  // what follows the octave: a chord quality
};

// Reads an optional '~', a letter, an optional '#' or 'b', one octave digit and an optional ':';
// the remainder is left in `rest` for the caller to accept or refuse. "~c#4:m7" gives a slide, the
// soft velocity, MIDI 61 and "m7". As just one digit is taken for the octave, "C47" and "C4:7"
// mean the same.
Pitch parse_pitch(const std::string& token, const std::string& where)
{
    static const int kLetterSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    Pitch p;
    size_t i = 0;
    if (i < token.size() && token[i] == '~') {
        p.slide = true;
        ++i;
    }
    if (i >= token.size() || std::toupper(static_cast<unsigned char>(token[i])) < 'A' ||
        std::toupper(static_cast<unsigned char>(token[i])) > 'G')
        fail(where, "not a note: \"" + token + "\"");
    const char letter = token[i++];
    p.velocity = std::islower(static_cast<unsigned char>(letter)) ? kSoft : 1.0f;
    int semitone = kLetterSemitones[std::toupper(static_cast<unsigned char>(letter)) - 'A'];
    if (i < token.size() && token[i] == '#') {
        ++semitone;
        ++i;
    } else if (i < token.size() && token[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i >= token.size() || !std::isdigit(static_cast<unsigned char>(token[i])))
        fail(where, "note without an octave: \"" + token + "\"");
    const int octave = token[i++] - '0';
    // A4 is (4 + 1) * 12 + 9 = 69. An accidental may cross the octave: Cb4 is 60 - 1 = 59, the
    // same as B3. The lowest result is 11, so a negative number is free to mean "no note" in
    // render_part.
    p.midi = (octave + 1) * 12 + semitone;
    p.rest = token.substr(i);
    if (!p.rest.empty() && p.rest[0] == ':')
        p.rest.erase(0, 1);
    return p;
}

// The match is exact and case matters: "m7" and "M7" are different chords.
const std::vector<int>& chord_steps(const std::string& quality, const std::string& where)
{
    for (const ChordShape& shape : chord_table())
        if (quality == shape.name)
            return shape.steps;
    fail(where, "unknown chord \"" + quality + "\"");
}

// Case is ignored here because render_part reads it separately as the strength of the hit.
Drum drum_for_letter(char letter, const std::string& where)
{
    switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'K': return Drum::Kick;
    case 'S': return Drum::Snare;
    case 'H': return Drum::ClosedHat;
    case 'O': return Drum::OpenHat;
    case 'C': return Drum::Crash;
    case 'T': return Drum::HighTom;
    case 'M': return Drum::MidTom;
    case 'L': return Drum::LowTom;
    case 'P': return Drum::Clap;
    case 'X': return Drum::Shaker;
    case 'R': return Drum::Rim;
    default: fail(where, std::string("unknown drum '") + letter + "'");
    }
}

// A token placed in time, in samples from the start of the song.
struct TimedToken {
    // Kept fractional; rounding waits until render_part, so errors do not pile up from bar to bar.
    double time;
    std::string text;
    std::string where;  // for error messages
};

// Points into the Song it was made from, which must stay alive and unchanged while the layout is
// in use.
struct Layout {
    std::map<std::string, const Section*> sections;
    std::map<std::string, int> bars;  // bars per section
    int total_bars = 0;
    double samples_per_bar = 0.0;
};

Layout lay_out(const Song& song)
{
    Layout layout;
    // Four beats at 120 bpm last 2 seconds, which is 44100 samples.
    layout.samples_per_bar = song.beats_per_bar * 60.0 / song.bpm * kSampleRate;
    for (const Section& s : song.sections) {
        int bars = -1;
        for (const auto& [part, pattern] : s.lines) {
            // part_tokens looks lines up by part name, so a misspelt name would otherwise just go
            // unheard.
            bool known = false;
            for (const Part& p : song.parts)
                known = known || p.name == part;
            if (!known)
                fail("section " + s.name, "no part called " + part);
            const int n = static_cast<int>(split_bars(pattern).size());
            if (bars >= 0 && n != bars)
                fail("section " + s.name, "part " + part + " has " + std::to_string(n) + " bars, not " +
                                              std::to_string(bars));
            bars = n;
        }
        if (bars < 0)
            fail("section " + s.name, "no parts");
        // If two sections share a name, the later one replaces the earlier in both maps.
        layout.sections[s.name] = &s;
        layout.bars[s.name] = bars;
    }
    if (song.order.empty())
        fail("song", "no sections in the order");
    for (const std::string& name : song.order) {
        if (!layout.sections.count(name))
            fail("song", "unknown section " + name);
        // A section counts again each time the order repeats it.
        layout.total_bars += layout.bars[name];
    }
    return layout;
}

// Every token of one part over the whole song, in time order.
std::vector<TimedToken> part_tokens(const Song& song, const Layout& layout, const Part& part)
{
    std::vector<TimedToken> tokens;
    int bar_index = 0;
    for (const std::string& name : song.order) {
        const Section& section = *layout.sections.at(name);
        const std::string* pattern = nullptr;
        for (const auto& [p, text] : section.lines) {
            if (p == part.name)
                pattern = &text;
        }
        const double section_start = bar_index * layout.samples_per_bar;
        // The rest also ends the previous note here; without it that note would be held right
        // through the section.
        if (!pattern) {
            // A part a section leaves out is silent in it.
            tokens.push_back({section_start, "-", name});
            bar_index += layout.bars.at(name);
            continue;
        }
        const std::vector<std::string> bars = split_bars(*pattern);
        for (size_t b = 0; b < bars.size(); ++b) {
            const std::string where = "section " + name + ", part " + part.name + ", bar " + std::to_string(b + 1);
            const std::vector<std::string> bar = split_tokens(bars[b]);
            if (bar.empty())
                fail(where, "empty bar");
            const int n = static_cast<int>(bar.size());
            // Tokens share the bar evenly. In a four-beat bar 8 tokens give 2 per beat and 16 give
            // 4, which swing; 12 give 3 and 6 do not divide, so both stay straight.
            const int per_beat = n % song.beats_per_bar == 0 ? n / song.beats_per_bar : 0;
            for (int k = 0; k < n; ++k) {
                double offset = k;
                // Swing: the off-beat eighths (or sixteenths) come a little late.
                if ((per_beat == 2 || per_beat == 4) && k % 2 == 1)
                    offset += song.swing;
                // Swing is a fraction of one token's length. With 8 tokens, a swing of 0.2 and
                // 44100 samples per bar, the second token falls at 1.2 / 8 of the bar, sample 6615
                // instead of 5512.5.
                const double time = (bar_index + offset / n) * layout.samples_per_bar;
                tokens.push_back({time, bar[static_cast<size_t>(k)], where});
            }
            ++bar_index;
        }
    }
    return tokens;
}

// Depends on nothing but position, so rendering the same song again gives the same noise.
uint32_t seed_for(size_t part_index, size_t event_index)
{
    return static_cast<uint32_t>(part_index * 7919u + event_index * 104729u + 17u);
}

void render_part(Buffer& out, const Song& song, const Layout& layout, const Part& part, size_t part_index)
{
    const std::vector<TimedToken> all = part_tokens(song, layout, part);
    // These point into `all`, which must not change size from here on.
    std::vector<const TimedToken*> events;  // everything but the holds
    for (const TimedToken& t : all) {
        if (t.text != ".")
            events.push_back(&t);
    }
    // A part made up entirely of holds has nothing to sustain, and the code below needs a first
    // event.
    if (events.empty())
        return;
    const double total = static_cast<double>(out.samples.size());

    // Negative means no earlier note, which play() takes as no glide. Rests are skipped in the
    // backward search.
    float previous_pitch = -1.0f;
    // The note before the first one is the last one of the song, heard just before the loop restarts.
    for (auto it = events.rbegin(); it != events.rend() && previous_pitch < 0.0f; ++it) {
        const TimedToken& t = **it;
        if (part.kind == PartKind::Melody && t.text != "-")
            previous_pitch = static_cast<float>(parse_pitch(t.text, t.where).midi);
    }

    for (size_t i = 0; i < events.size(); ++i) {
        const TimedToken& t = *events[i];
        // A note is held until the next thing happens on its part; the last
        // one is held round the loop up to the first.
        const double next = i + 1 < events.size() ? events[i + 1]->time : events[0]->time + total;
        const long start = std::lround(t.time);
        // Both ends are rounded from absolute times, so the key goes up on the very sample where
        // the next event starts.
        const long held = std::lround(next) - start;
        // A rest has done its work by now: its time cut off the note before it.
        if (t.text == "-")
            continue;

        switch (part.kind) {
        case PartKind::Drums:
            // The letters of a token sound together: "Kh" is a full kick with a soft closed hat.
            // Eight event numbers are set aside per token, so up to eight letters keep clear of
            // the next token's seeds.
            for (size_t c = 0; c < t.text.size(); ++c) {
                const char letter = t.text[c];
                const float velocity = std::islower(static_cast<unsigned char>(letter)) ? kSoft : 1.0f;
                hit(out, part.kit, drum_for_letter(letter, t.where), start, velocity, seed_for(part_index, i * 8 + c));
            }
            break;
        case PartKind::Melody: {
            const Pitch p = parse_pitch(t.text, t.where);
            if (!p.rest.empty())
                fail(t.where, "a melody plays single notes: \"" + t.text + "\"");
            Note note;
            note.start = start;
            note.held = held;
            note.pitch = static_cast<float>(p.midi);
            note.velocity = p.velocity;
            note.slide_from = p.slide ? previous_pitch : -1.0f;
            note.seed = seed_for(part_index, i);
            play(out, part.instrument, note);
            // Updated after playing, so a slide sees the note before it. Rests leave it alone, and
            // a slide following one starts from the last note that sounded.
            previous_pitch = note.pitch;
            break;
        }
        case PartKind::Chords: {
            const Pitch p = parse_pitch(t.text, t.where);
            const std::vector<int>& steps = chord_steps(p.rest, t.where);
            Note note;
            note.start = start;
            note.held = held;
            note.pitch = static_cast<float>(p.midi);
            note.velocity = p.velocity;
            note.seed = seed_for(part_index, i);
            if (part.instrument.arpeggio_rate > 0.0f) {
                // One oscillator steps through the offsets, so the chord costs a single note at
                // full velocity.
                note.chord = steps;
                play(out, part.instrument, note);
            } else {
                // Held together, each voice softer so that a chord is no louder than a note.
                const float share = 1.0f / std::sqrt(static_cast<float>(steps.size()));
                // Four voices get a share of 0.5, and their powers add up to that of one note.
                // `chord` stays empty in them, since the offset is already in the pitch.
                for (int s : steps) {
                    Note voice = note;
                    voice.pitch += static_cast<float>(s);
                    voice.velocity *= share;
                    play(out, part.instrument, voice);
                }
            }
            break;
        }
        }
    }
}

}  // namespace

// Accepts upper or lower case alike, as the velocity is dropped: "a4" and "A4" both give 69.
float note_number(const std::string& name)
{
    const Pitch p = parse_pitch(name, "note");
    if (!p.rest.empty() || p.slide)
        fail("note", "not a plain note: \"" + name + "\"");
    return static_cast<float>(p.midi);
}

// The result is not limited to [-1, 1]; parts simply add up, and scaling is left to the caller.
std::vector<float> render(const Song& song)
{
    const Layout layout = lay_out(song);
    const size_t length = static_cast<size_t>(std::lround(layout.total_bars * layout.samples_per_bar));
    std::vector<float> mix(length, 0.0f);
    // A step is a quarter of a beat. At 44100 samples per four-beat bar it is 2756.25 samples, so
    // an echo of 3 steps is delayed by 8269.
    const double samples_per_step = layout.samples_per_bar / (song.beats_per_bar * 4);
    for (size_t i = 0; i < song.parts.size(); ++i) {
        const Part& part = song.parts[i];
        // A separate buffer keeps the echo to its own part, and being circular it carries late
        // releases and repeats round to the start.
        Buffer buffer(length, true);
        render_part(buffer, song, layout, part, i);
        if (part.echo_steps > 0.0f)
            echo(buffer, std::lround(part.echo_steps * samples_per_step), part.echo_feedback, part.echo_wet);
        for (size_t n = 0; n < length; ++n)
            mix[n] += buffer.samples[n] * part.volume;
    }
    // Off-centre pulses and noise leave a slow drift under the music; a
    // gentle high-pass takes it out.
    Buffer master(0, true);
    // Swapped in rather than copied; the looping flag makes highpass run a warm-up lap first, so
    // the filter adds no jump at the loop point.
    master.samples.swap(mix);
    highpass(master, 25.0f);
    // A member of a local is not moved from automatically, so without std::move the whole mix
    // would be copied.
    return std::move(master.samples);
}

}  // namespace synth
