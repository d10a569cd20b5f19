// The files gaprunner-replay writes (the trace, shots, recorded scripts):
// a write that fails ends the run with status 1 and one line on standard
// error naming the file and the error, so that a full disk or a closed pipe
// never passes for a complete run.
#pragma once

#include <cstdio>

namespace platform {

// Prints "gaprunner-replay: cannot write FILE: ERROR" and exits with 1.
[[noreturn]] void output_failed(const char* path, const char* error);

// After writes to `file`: a failed one ends the run.
void check_output(std::FILE* file, const char* path);

// Flushes and closes `file`; a failure ends the run.
void close_output(std::FILE* file, const char* path);

}  // namespace platform
