// score_writer FILE FIRST: writes the best scores FIRST, FIRST + 1, ... into
// FILE with the game's own save, one after the other for ever, and after
// each save has returned prints its number on standard output (unbuffered).
// The crash-safety test kills it with SIGKILL at random moments: whatever it
// printed last is a score the game had stored for good.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "best_score.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: score_writer FILE FIRST\n");
        return 2;
    }
    std::uint32_t value = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
    for (;; ++value) {
        if (!save_best_score(argv[1], value)) {
            std::fprintf(stderr, "score_writer: cannot save %u\n", static_cast<unsigned>(value));
            return 1;
        }
        char line[16];
        const int n = std::snprintf(line, sizeof line, "%u\n", static_cast<unsigned>(value));
        if (write(1, line, static_cast<size_t>(n)) != n)
            return 1;
    }
}
