/*
 * Vets data files before use: the two usable checks open a file through
 * platform::open_regular_file and report a refusal on standard error. For sound files the open
 * stream goes on to wave_problem, which walks the RIFF chunks by seeking and leaves closing to its
 * caller. Both checks share one set of reported names, so the first reason printed for a name is
 * the only one.
 */
#include "asset_check.h"

#include <cstdint>
#include <cstring>
#include <set>

#include "platform/regular_file.h"

namespace {

// One line for each file that cannot be used, however often it is loaded.
void report_once(const char* filename, const std::string& why)
{
    static std::set<std::string> reported;
    if (reported.insert(filename).second)
        std::fprintf(stderr, "gaprunner: cannot use %s: %s\n", filename, why.c_str());
}

std::uint32_t little_endian(const unsigned char* p)
{
    // Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 would not
    // fit an int. Bytes 24 08 00 00 (hex) give 0x0824, 2084.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

bool asset_readable(const char* filename, std::string* why)
{
    std::FILE* file = platform::open_regular_file(filename, why);
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

bool asset_usable(const char* filename)
{
    std::string why;
    if (asset_readable(filename, &why))
        return true;
    report_once(filename, why);
    return false;
}

const char* wave_problem(std::FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0)
        return "it cannot be read";
    const long end = std::ftell(file);
    std::rewind(file);
    unsigned char header[12];
    const size_t got = std::fread(header, 1, sizeof header, file);
    // An empty file or one under four bytes also passes here as not RIFF.
    if (got < 4 || std::memcmp(header, "RIFF", 4) != 0)
        return nullptr;
    if (got < sizeof header || std::memcmp(header + 8, "WAVE", 4) != 0)
        return "a RIFF file that is no WAVE";
    // Static, so the returned pointer outlives the call; the next such problem overwrites it.
    static char problem[96];
    bool fmt = false;
    bool data = false;
    long offset = 12;
    // An odd last chunk without its pad byte puts offset one past end; the difference is then -1
    // and the loop stops.
    while (end - offset >= 8) {
        unsigned char chunk[8];
        if (std::fseek(file, offset, SEEK_SET) != 0 || std::fread(chunk, 1, 8, file) != 8)
            return "it cannot be read";
        const std::uint32_t length = little_endian(chunk + 4);
        char name[5] = {};
        for (int k = 0; k < 4; ++k)
            name[k] = chunk[k] >= 0x20 && chunk[k] < 0x7f ? static_cast<char>(chunk[k]) : '?';
        // The loop condition keeps the right side from going negative. With end 44 and offset 36
        // it is 0, so a length of 1 is refused.
        if (length > static_cast<std::uint64_t>(end - offset - 8)) {
            std::snprintf(problem, sizeof problem, "its \"%s\" chunk runs past the end of the file", name);
            return problem;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16)
                return "its \"fmt \" chunk is too short";
            fmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = true;
        }
        // Chunks start on even offsets.
        offset += 8 + static_cast<long>(length) + static_cast<long>(length & 1);
    }
    if (!fmt)
        return "it has no \"fmt \" chunk";
    if (!data)
        return "it has no \"data\" chunk";
    return nullptr;
}

bool wave_usable(const char* filename)
{
    std::string why;
    std::FILE* file = platform::open_regular_file(filename, &why);
    if (file) {
        const char* problem = wave_problem(file);
        std::fclose(file);
        if (!problem)
            return true;
        why = problem;
    }
    report_once(filename, why);
    return false;
}
