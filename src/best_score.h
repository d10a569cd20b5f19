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

// Replaces the file so that it always holds either the old or the new score,
// whatever moment the program or the power stops: the digits go to a new
// file beside it, which is synced and then renamed over it.
bool save_best_score(const char* path, std::uint32_t value);
