// libFuzzer target: the reader of "score.sav" on any bytes, checked against
// the reading rules written out again here, independently of the game's
// code:
//   - leading white space (space, \t, \n, \v, \f, \r) is skipped;
//   - one optional '+';
//   - decimal digits up to the first other byte or the end;
//   - no digit, or a number past 4294967295: the read fails and the value
//     is left alone;
//   - the reader stops at the digit that makes the number too large, and
//     otherwise reads at most one byte past the digits.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "best_score.h"

namespace {

bool space(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool digit(unsigned char c) { return c >= '0' && c <= '9'; }

struct Expected {
    bool ok;
    std::uint32_t value;
    size_t furthest;  // the most bytes the reader may take
};

Expected by_the_rules(const unsigned char* d, size_t n)
{
    size_t i = 0;
    while (i < n && space(d[i]))
        ++i;
    if (i < n && d[i] == '+')
        ++i;
    if (i >= n || !digit(d[i]))
        return {false, 0, i + 1};
    std::uint64_t v = 0;
    for (; i < n && digit(d[i]); ++i) {
        v = v * 10 + (d[i] - '0');
        if (v > 4294967295u)
            return {false, 0, i + 1};
    }
    return {true, static_cast<std::uint32_t>(v), i + 1};
}

void fail(const char* what)
{
    std::fprintf(stderr, "best-score reader: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // fmemopen wants at least one byte; an empty file is /dev/null.
    std::FILE* f = size > 0 ? fmemopen(const_cast<std::uint8_t*>(data), size, "r")
                            : std::fopen("/dev/null", "r");
    if (!f)
        return 0;
    const std::uint32_t untouched = 0xdeadbeef;
    std::uint32_t value = untouched;
    const bool ok = read_best_score(f, &value);
    const long taken = std::ftell(f);
    std::fclose(f);

    const Expected e = by_the_rules(data, size);
    if (ok != e.ok)
        fail(ok ? "read a number where the rules find none" : "found no number where the rules read one");
    if (ok && value != e.value)
        fail("read a different number");
    if (!ok && value != untouched)
        fail("changed the value on a failed read");
    if (taken < 0 || static_cast<size_t>(taken) > e.furthest)
        fail("read on past the point where the answer was known");
    return 0;
}
