// The process's environment, which SDL reads its hints from: setenv on
// POSIX (platform/posix/environment.cpp); on Windows both the C runtime's
// copy and the system's (platform/windows/environment.cpp).
#pragma once

namespace platform {

// Sets name to value; a value already set is kept unless `replace`.
void set_environment(const char* name, const char* value, bool replace);

}  // namespace platform
