// Replay scripts: what a scripted run does at which flip.
//
// One directive a line; '#' starts a comment; fields are separated by
// spaces or tabs; numbers are decimal. See docs/scripted-runs.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace script {

struct Action {
    enum Kind { press, release, time } kind;
    std::uint64_t flip;
    std::uint32_t value;  // the button, or the clock's new reading
};

struct Shot {
    std::uint64_t flip;
    std::string file;
};

struct Script {
    std::uint32_t tick = 16;
    std::vector<Action> actions;  // by flip; the file's order within a flip
    std::vector<Shot> shots;      // likewise
    std::uint64_t end = 0;
};

struct ParseError {
    int line = 0;
    std::string message;
};

// The longest line a script may hold: bytes before its line feed, not
// counting a carriage return just before it. A longer one is refused with
// "too long", as soon as it is seen.
const size_t max_line_length = 4096;

// The most directives (tick, at, shot and end lines) one script may hold:
// a recorded game writes the clock at every flip, so this is some nine hours
// of play at 60 flips a second; the story run to the credits in
// tests/scripts/ holds 893. A script past it is refused with "too many
// directives" as soon as it is read, so that one without end (a pipe that
// repeats a line for ever) costs a bounded amount of memory.
const size_t max_directives = 2000000;

// The most `shot` lines one script may hold.
const size_t max_shots = 100;

// Parses the whole text of a script. Returns false and fills *error (the
// first fault, by line) when the script is malformed.
bool parse(const std::string& text, Script* out, ParseError* error);

// The same from a file read a line at a time, so that a file without end
// (a device, a pipe) costs no more than a line: it stops at the first
// fault. A read that fails returns false with error->line 0 and the
// system's message.
bool parse_file(std::FILE* in, Script* out, ParseError* error);

// Whether `name` may be a shot's file, with *why saying what is wrong: a
// plain name in the current directory (no "/"), ending in ".bmp" or ".png",
// and not the name of one of the game's data files (nor of "score.sav").
bool shot_name_allowed(const std::string& name, std::string* why);

// Whether `path` may be written as a trace or a recorded script: its last
// name is not "score.sav" nor the name of one of the game's data files,
// wherever it points. *why says what is wrong.
bool output_name_allowed(const std::string& path, std::string* why);

}  // namespace script
