// Replay scripts: what a scripted run does at which flip.
//
// One directive a line; '#' starts a comment; fields are separated by
// spaces or tabs; numbers are decimal. See docs/scripted-runs.md.
#pragma once

#include <cstdint>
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

// Parses the whole text of a script. Returns false and fills *error (the
// first fault, by line) when the script is malformed.
bool parse(const std::string& text, Script* out, ParseError* error);

}  // namespace script
