// The program's arguments as UTF-8, as every path in the program is: on
// POSIX they are the bytes the program was given
// (platform/posix/program_arguments.cpp); on Windows they are read again
// from the UTF-16 command line, since argv holds them in the ANSI code
// page, which cannot spell every name (platform/windows/program_arguments.cpp).
#pragma once

namespace platform {

// Returns an argv to use in place of `argv`, and sets *argc to its length;
// it lives as long as the program.
char** utf8_arguments(int* argc, char** argv);

}  // namespace platform
