// The trace of a scripted run: one JSON object a line, in the order things
// happen. See docs/scripted-runs.md for the keys.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "frame.h"
#include "platform/platform.h"

// The game's own values in a game frame's line, as the writer of the line
// is given them: keys with a number, a list of numbers or a list of lists,
// written in the order they come.
class TraceFields {
public:
    explicit TraceFields(std::FILE* out) : out_(out) {}

    void number(const char* key, long long value);
    void list(const char* key, std::initializer_list<long long> values);
    // A list of lists: begin_rows, a row() for each, end_rows.
    void begin_rows(const char* key);
    void row(std::initializer_list<long long> values);
    void end_rows();

private:
    void key(const char* name);
    void values(std::initializer_list<long long> values);

    std::FILE* out_;
    bool first_row_ = true;
};

// Gives the game's values of a game frame (frame.game) to `out`.
using GameFieldsWriter = void (*)(const platform::Frame& frame, TraceFields& out);

class TraceWriter {
public:
    // With a `path`, a line that cannot be written ends the run (see
    // replay/checked_output.h). `game_fields` writes what a game frame
    // shows of the game, before its head-up display.
    TraceWriter(std::FILE* out, const char* path, GameFieldsWriter game_fields)
        : out_(out), path_(path), game_fields_(game_fields)
    {
    }

    void frame(std::uint64_t flip, std::uint32_t t, const platform::Frame& frame);
    void sound(std::uint64_t flip, platform::MixerCall call, const char* file);
    void end(std::uint64_t flip, const char* why);
    void flush();

private:
    void line_done();
    void string(const char* s);
    void strings(const char* const* items, int count);  // a JSON list of strings
    void game_state(const platform::Frame& frame);

    std::FILE* out_;
    const char* path_;
    GameFieldsWriter game_fields_;
};
