// A file that a run writes as its own: made anew, never opened over
// whatever already stands under its name.
#pragma once

#include <cstdio>

namespace platform {

// Creates `path` for writing only when nothing stands under the name: a
// file (the player's, or a shot of an earlier run), a link or a pipe is
// left as it is, and the call returns null with errno EEXIST. Null with the
// system's errno for any other failure.
std::FILE* create_new_file(const char* path);

// Whether writing `path` could begin, without touching what stands there:
// an existing file that may be written, or a new name in a directory that
// takes new files. False with *error set (the system's errno) otherwise.
bool could_write(const char* path, int* error);

}  // namespace platform
