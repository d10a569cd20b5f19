// The trace of a scripted run: one JSON object a line, in the order things
// happen. See docs/scripted-runs.md for the keys.
#pragma once

#include <cstdint>
#include <cstdio>

#include "frame.h"
#include "platform/platform.h"

class TraceWriter {
public:
    // With a `path`, a line that cannot be written ends the run (see
    // platform/checked_output.h).
    explicit TraceWriter(std::FILE* out, const char* path = nullptr) : out_(out), path_(path) {}

    void frame(std::uint64_t flip, std::uint32_t t, const platform::Frame& frame);
    void sound(std::uint64_t flip, platform::MixerCall call, const char* file);
    void end(std::uint64_t flip, const char* why);
    void flush();

private:
    void line_done();
    void string(const char* s);
    void game_state(const platform::Frame& frame);

    std::FILE* out_;
    const char* path_;
};
