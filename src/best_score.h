// The best-score file "score.sav": the score as bare decimal digits.
#pragma once

#include <cstdint>
#include <cstdio>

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
// - Temporary files that a stopped save left beside the file (its name, a
//   dot and six letters or digits; the player's; older than this program)
//   are removed by the next save that succeeds by renaming.
// - The new file keeps the old file's permission bits; without an old file
//   it gets 0666 less the umask.
// Returns false when nothing was stored.
bool save_best_score(const char* path, std::uint32_t value);
