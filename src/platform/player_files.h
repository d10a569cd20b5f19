// Where the desktop game finds its data and keeps the player's files (the
// best score, the screenshots). POSIX (platform/posix/player_files.cpp):
// in the directory it was started in, where the launcher put links to the
// data beside the player's "score.sav". Windows
// (platform/windows/player_files.cpp): the data beside the exe, the
// player's files in the per-user folder.
#pragma once

#include <string>

namespace platform {

// For the desktop game, at its start; the replay program and the tests
// keep everything in the current directory. On Windows the exe's folder
// becomes the current one, so that a shortcut or a double-click from
// anywhere finds the data, and the player's files go to
// %APPDATA%\gaprunner, or beside the exe when a "portable.txt" is there.
void use_program_folders();

// The path of the player's file `name`: the name itself unless
// use_program_folders() chose a folder, which is made first, when it is
// missing, if `for_writing`.
std::string player_file(const char* name, bool for_writing);

// What the player does so that the game finds its data, said when a data
// file is missing: where this machine's game looks for it and how it is
// started there.
const char* how_to_find_the_data();

}  // namespace platform
