// A small file kept across runs ("score.sav"), replaced whole or not at
// all; it is read as any data file is (platform/regular_file.h). The POSIX
// way is in platform/posix/kept_file.cpp, the Windows way in
// platform/windows/kept_file.cpp.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>

namespace platform {

// Stores data where a plain write of the file would have stored it, so
// that the file always holds either its old content or the new one,
// whatever moment the program or the power stops. Every copy of the game
// that stores the file takes turns: under a lock that it waits for at most
// lock_wait_ms, `still_wanted` (when given) is asked, with the name the
// file finally stands under, whether the data is still to be stored; a
// false answer stores nothing and counts as done. False when nothing was
// stored, with *why (when given) saying why where errno does not, else
// left null. best_score.h tells the rules each machine keeps.
bool replace_kept_file(const char* path, const char* data, std::size_t size,
                       const std::function<bool(const char* target)>& still_wanted, int lock_wait_ms,
                       const char** why);

}  // namespace platform
