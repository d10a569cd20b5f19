// The files a program writes (a trace, a shot, a recorded script), opened
// in binary mode on every machine: a line ends in "\n" alone. The POSIX way
// is in platform/posix/output_file.cpp, the Windows way (UTF-16 paths) in
// platform/windows/output_file.cpp.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

// The file made or emptied for writing, as fopen's "wb" would; null with
// errno set when it cannot be opened.
std::FILE* open_output(const char* path);

// The same for a file that must be a plain file where the name stands: a
// link under the name is not followed, and nothing is written to a pipe or
// a device. It is emptied once it is known to be a plain file. Null, with
// the reason in *error, when it cannot be.
std::FILE* open_plain_output(const char* path, std::string* error);

// A file a program was named to read (the replay's script), for reading in
// binary mode; null with errno set when it cannot be opened.
std::FILE* open_input(const char* path);

// Whether anything stands under the name (stat's answer).
bool output_exists(const char* path);

// A stream that takes every write and keeps nothing.
std::FILE* null_output();

}  // namespace platform
