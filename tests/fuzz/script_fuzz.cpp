// libFuzzer target: the replay-script parser on any text, against a second
// reading of the script format written here from its description
// (docs/scripted-runs.md), independently of the game's parser. Both must
// accept the same scripts with the same content, and refuse the same
// scripts at the same line; a refusal must say what is wrong on one
// printable line. The reader of files agrees with the reader of texts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "replay/script.h"

namespace {

// Any count the flip counter can hold.
const std::uint64_t largest_flip = std::numeric_limits<std::uint64_t>::max();

// The outcome of the second reading. `line` has a meaning only when `ok` is false, and `script`
// may then hold whatever came before the refused line, so it is compared only for accepted
// scripts.
struct Reading {
    bool ok = true;
    int line = 0;
    script::Script script;
};

// Digits only, compared as text so that no length can overflow.
bool number(const std::string& s, std::uint64_t max, std::uint64_t* out)
{
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // For a number of zeros only, the search gives npos, which min() turns into the size: "000"
    // leaves no digits and reads as 0.
    const size_t first = std::min(s.find_first_not_of('0'), s.size());
    const std::string digits = s.substr(first);
    const std::string limit = std::to_string(max);
    // Without leading zeros a longer number is a larger one, and numbers of equal length sort as
    // text just as they do by value. With a limit of 1000, "0999" becomes "999" and passes, while
    // "1001" is refused. What passes fits 64 bits, so stoull cannot throw.
    if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit))
        return false;
    *out = digits.empty() ? 0 : std::stoull(digits);
    return true;
}

// Runs of spaces and tabs separate fields and never make an empty one, so a blank line gives no
// fields. Any other byte, a stray '\r' included, stays part of its field.
std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> out;
    std::string field;
    for (char c : line) {
        if (c == ' ' || c == '\t') {
            if (!field.empty())
                out.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field has no blank after it to push it out.
    if (!field.empty())
        out.push_back(field);
    return out;
}

// One directive; false when the line is malformed.
bool directive(const std::vector<std::string>& f, Reading* r, bool* seen_tick, bool* seen_end)
{
    // The caller passes at least one field, so f[0] exists. The seen flags are set only once a
    // line is accepted, and a second "tick" or "end" is malformed.
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    if (f[0] == "tick") {
        if (f.size() != 2 || *seen_tick || !number(f[1], 1000, &a))
            return false;
        *seen_tick = true;
        r->script.tick = static_cast<std::uint32_t>(a);
        return true;
    }
    if (f[0] == "end") {
        if (f.size() != 2 || *seen_end || !number(f[1], largest_flip, &a))
            return false;
        *seen_end = true;
        r->script.end = a;
        return true;
    }
    if (f[0] == "shot") {
        if (f.size() != 3 || !number(f[1], largest_flip, &a) || a < 1)
            return false;
        // A plain picture file's name in the current directory; the data's
        // own names are the game's list.
        const std::string& name = f[2];
        // The size test comes first because size() - 4 would wrap round for a shorter name.
        const bool picture = name.size() >= 4 && (name.compare(name.size() - 4, 4, ".bmp") == 0 ||
                                                  name.compare(name.size() - 4, 4, ".png") == 0);
        // The list of refused names is asked of the game's own function, so this one rule is not
        // checked independently. The reason it gives is not used.
        std::string why;
        if (name.find('/') != std::string::npos || !picture || !script::shot_name_allowed(name, &why))
            return false;
        // Tested before the push: exactly max_shots shots are accepted, and the next one makes its
        // line malformed.
        if (r->script.shots.size() >= script::max_shots)
            return false;
        r->script.shots.push_back({a, f[2]});
        return true;
    }
    if (f[0] == "at") {
        if (f.size() != 4 || !number(f[1], largest_flip, &a))
            return false;
        if (f[2] == "press" || f[2] == "release") {
            if (!number(f[3], 255, &b))
                return false;
            r->script.actions.push_back(
                {f[2] == "press" ? script::Action::press : script::Action::release, a,
                 static_cast<std::uint32_t>(b)});
            return true;
        }
        if (f[2] == "time") {
            if (!number(f[3], 2147483647u, &b))
                return false;
            r->script.actions.push_back({script::Action::time, a, static_cast<std::uint32_t>(b)});
            return true;
        }
    }
    // An unknown first word, or an unknown action after "at", ends here.
    return false;
}

// Reads line by line and stops at the first malformed one, whose number, counted from 1, is the
// one the parser must report.
Reading read(const std::string& text)
{
    Reading r;
    bool seen_tick = false;
    bool seen_end = false;
    int lines = 0;
    size_t start = 0;
    // A final newline opens no further line: "end 5\n" counts as one line, and an empty text as
    // none.
    while (start < text.size()) {
        size_t stop = text.find('\n', start);
        if (stop == std::string::npos)
            stop = text.size();
        std::string line = text.substr(start, stop - start);
        start = stop + 1;
        ++lines;
        // One '\r' goes before the length is measured, so a CRLF ending does not count towards the
        // limit. A comment does, as it is cut off only afterwards.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > script::max_line_length) {
            r.ok = false;
            r.line = lines;
            return r;
        }
        line = line.substr(0, line.find('#'));
        const std::vector<std::string> f = fields(line);
        if (!f.empty() && !directive(f, &r, &seen_tick, &seen_end)) {
            r.ok = false;
            r.line = lines;
            return r;
        }
    }
    if (!seen_end) {
        r.ok = false;
        r.line = std::max(lines, 1);
        return r;
    }
    // The sort must be stable: entries for the same flip keep their order in the script, and
    // same() compares position by position.
    std::stable_sort(r.script.actions.begin(), r.script.actions.end(),
                     [](const script::Action& x, const script::Action& y) { return x.flip < y.flip; });
    std::stable_sort(r.script.shots.begin(), r.script.shots.end(),
                     [](const script::Shot& x, const script::Shot& y) { return x.flip < y.flip; });
    return r;
}

// Does not return: the abort is what libFuzzer records as a crash, so each check can rely on those
// before it having held.
void fail(const char* what, int line)
{
    std::fprintf(stderr, "script parser: %s (line %d)\n", what, line);
    std::abort();
}

bool same(const script::Script& a, const script::Script& b)
{
    if (a.tick != b.tick || a.end != b.end || a.actions.size() != b.actions.size() ||
        a.shots.size() != b.shots.size())
        return false;
    for (size_t k = 0; k < a.actions.size(); ++k) {
        if (a.actions[k].kind != b.actions[k].kind || a.actions[k].flip != b.actions[k].flip ||
            a.actions[k].value != b.actions[k].value)
            return false;
    }
    for (size_t k = 0; k < a.shots.size(); ++k) {
        if (a.shots[k].flip != b.shots[k].flip || a.shots[k].file != b.shots[k].file)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // Built with its length, so zero bytes inside the input stay part of the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    script::Script parsed;
    script::ParseError error;
    const bool ok = script::parse(text, &parsed, &error);
    const Reading expected = read(text);

    if (ok != expected.ok)
        fail(ok ? "accepted a malformed script" : "refused a well-formed script", expected.line);
    if (!ok) {
        if (error.line != expected.line)
            fail("gave the wrong line", error.line);
        if (error.message.empty() || error.message.size() > 160)
            fail("gave no message, or one too long", error.line);
        for (char c : error.message) {
            // Where char is signed, bytes from 0x80 up are negative and fail the first test; where
            // it is unsigned, they fail the second.
            if (c < 0x20 || c >= 0x7f)
                fail("gave a message that is not one printable line", error.line);
        }
    } else if (!same(parsed, expected.script)) {
        fail("read different content", 0);
    }

    // The reader of files, a line at a time, reads it alike.
    if (size > 0) {
        std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
        if (!file)
            fail("cannot open the text as a file", 0);
        script::Script from_file;
        script::ParseError file_error;
        const bool file_ok = script::parse_file(file, &from_file, &file_error);
        std::fclose(file);
        // On a refusal only the line and message must match; the contents are compared for
        // accepted scripts alone.
        if (file_ok != ok || (!ok && (file_error.line != error.line || file_error.message != error.message)) ||
            (ok && !same(from_file, parsed)))
            fail("the file reader and the text reader disagree", file_error.line);
    }
    return 0;
}
