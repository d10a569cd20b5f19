// A file that a run writes as its own: made anew, never opened over
// whatever already stands under its name.
#pragma once

#include <cstdio>

namespace platform {

// Which file a name stood for when it was made.
struct FileId {
    unsigned long long device = 0;
    unsigned long long inode = 0;
};

// Creates `path` for writing only when nothing stands under the name: a
// file (the player's, or a shot of an earlier run), a link or a pipe is
// left as it is, and the call returns null with errno EEXIST. Null with the
// system's errno for any other failure. *made tells which file it made.
std::FILE* create_new_file(const char* path, FileId* made);

// Opens again for writing, emptied, the file that create_new_file made as
// `made`; anything else that now stands under the name (another file, a
// link, a pipe) is left alone: null with errno EEXIST.
std::FILE* reopen_own_file(const char* path, const FileId& made);

// Whether writing `path` could begin, without touching what stands there:
// an existing file that may be written, or a new name in a directory that
// takes new files. False with *error set (the system's errno) otherwise.
bool could_write(const char* path, int* error);

}  // namespace platform
