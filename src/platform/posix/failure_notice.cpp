/*
 * Writes the line to stderr as given, adding no newline.
 */
#include "platform/failure_notice.h"

#include <cstdio>

namespace platform {

void tell_player(const std::string& line) { std::fputs(line.c_str(), stderr); }

}  // namespace platform
