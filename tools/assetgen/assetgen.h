// The two halves of the asset generator. Each writes its files into `dir`
// (which exists) and returns false, after a message on stderr, if a file
// could not be written.
#pragma once
#include <string>

bool generate_pictures(const std::string& dir);
bool generate_sounds(const std::string& dir);
