// The trace of a scripted run: one JSON object a line, in the order things
// happen. See docs/scripted-runs.md for the keys.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "frame.h"
#include "game_fields.h"
#include "platform/platform.h"

// The game's own values in a game frame's line (game_fields.h), written as
// JSON in the order they come.
class TraceFields : public GameFields {
public:
    explicit TraceFields(std::FILE* out) : out_(out) {}

    void number(const char* key, long long value) override;
    void list(const char* key, std::initializer_list<long long> values) override;
    void begin_rows(const char* key) override;
    void row(std::initializer_list<long long> values) override;
    void end_rows() override;

private:
    void key(const char* name);
    void values(std::initializer_list<long long> values);

    std::FILE* out_;
    bool first_row_ = true;
};

class TraceWriter {
public:
    // With a `path`, a line that cannot be written ends the run (see
    // replay/checked_output.h).
    TraceWriter(std::FILE* out, const char* path) : out_(out), path_(path) {}

    void frame(std::uint64_t flip, std::uint32_t t, const shown::Frame& frame);
    void sound(std::uint64_t flip, platform::MixerCall call, const char* file);
    void end(std::uint64_t flip, const char* why);
    void flush();

private:
    void line_done();
    void string(const char* s);
    void strings(const char* const* items, int count);  // a JSON list of strings
    void game_state(const shown::Frame& frame);

    std::FILE* out_;
    const char* path_;
};
