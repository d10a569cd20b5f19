// Whether a file of the data may be handed to the libraries that read it.
// A file that may not counts as missing: its slot stays empty, and one line
// on standard error, once for each file, says which file and why.
#pragma once

#include <cstdio>
#include <string>

// A plain file that can be opened; false with *why set, quietly, otherwise.
bool asset_readable(const char* filename, std::string* why);

// The same, saying so on standard error when it is not.
bool asset_usable(const char* filename);

// A plain file that can be opened and, when it is a RIFF file, a WAVE whose
// structure holds (wave_problem); says so on standard error when it is not.
bool wave_usable(const char* filename);

// What is wrong with the RIFF structure of `file` (read from its start to
// its real end), or null when nothing is: a chunk whose length runs past
// the end of the file, a missing or short "fmt " chunk, no "data" chunk. A
// file that does not begin with "RIFF" is no RIFF file, and left to the
// mixer, which knows other kinds.
const char* wave_problem(std::FILE* file);
