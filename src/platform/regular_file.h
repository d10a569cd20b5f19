// Opening a file of the game's data for reading, only when it is a plain
// file: a named pipe under the name would block the opening for ever, and a
// device could be read without end.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

// Opens `path` for reading without waiting (a pipe or a device answers at
// once), and keeps it only when fstat says it is a regular file. Returns the
// open file, or null with *why set: "not a regular file", or the system's
// error ("No such file or directory", "Too many open files").
std::FILE* open_regular_file(const char* path, std::string* why);

}  // namespace platform
