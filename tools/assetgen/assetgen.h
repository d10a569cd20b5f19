// The two halves of the asset generator. Each writes its files into `dir`
// (which exists) and returns false, after a message on stderr, if a file
// could not be written.
#pragma once
#include <string>
#include <vector>

bool generate_pictures(const std::string& dir);
bool generate_sounds(const std::string& dir);

// The names of the files that each half writes, in the order it writes
// them: what the data is, and all that is installed of it.
std::vector<std::string> picture_files();
std::vector<std::string> sound_files();
