// The best-score file "score.sav": the score as bare decimal digits.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Reads one number by the file's rules: leading white space, one optional
// plus sign, digits up to the first non-digit. Returns false (and leaves
// *value alone) for no digit, a minus sign, or a number past 4294967295; it
// stops reading as soon as the number is too large.
bool read_best_score(std::FILE* file, std::uint32_t* value);
bool load_best_score(const char* path, std::uint32_t* value);

// Stores a new best where a plain write of the file would have stored it,
// and so that the file always holds either the old or the new score,
// whatever moment the program or the power stops: the digits go to a new
// file beside it, which is synced and then renamed over it.
// - A symbolic link is followed: the file it points to is replaced, by a new
//   file made in that file's directory. As the kernel's protection of links
//   has it, a link in a sticky directory that everybody may write (/tmp) is
//   followed only when it is the player's or the directory owner's; another
//   one stores nothing.
// - An existing file the player may not write, or anything but a plain file
//   under the name, is left alone and nothing is stored.
// - A directory that takes no new file, holding a file the player may write:
//   the file is rewritten in place. A stop at any moment still leaves the
//   old best or the new one; a power cut may not.
// - The temporary file is made beside the file under a hidden name,
//   ".gaprunner-temp.score.sav." and six letters or digits. Those that a
//   stopped save left (the player's; older than this program) are removed by
//   the next save that succeeds by renaming; so are files of the older
//   versions' pattern, "score.sav." and six letters or digits, but only the
//   player's plain files that hold nothing but a number and are a day old.
// - Every save locks the file's directory (the file itself where the
//   directory cannot be opened) while it works, waiting at most
//   best_score_lock_wait_ms for another copy of the game that holds it; past
//   that nothing is stored.
// - The new file keeps the old file's permission bits; without an old file
//   it gets 0666 less the umask.
// Returns false when nothing was stored.
bool save_best_score(const char* path, std::uint32_t value);

// Stores `value` as above, but only when, with the lock taken, the file does
// not already hold as high a best: two games that end at once both keep the
// higher one. True when the file holds `value` or a higher best afterwards;
// else false, with *why saying what failed (the system's error, "not a
// regular file", "another copy of the game kept it locked").
bool save_new_best_score(const char* path, std::uint32_t value, std::string* why);

// How long a save waits for another copy of the game that holds the lock.
const int best_score_lock_wait_ms = 2000;
