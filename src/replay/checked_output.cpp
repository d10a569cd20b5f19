/*
 * Turns a failed stdio write into the end of the program, so a caller that gets control back knows
 * its stream has no error recorded.
 */
#include "replay/checked_output.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// The error of the write that failed, as errno still holds it.
const char* error_text(int error) { return std::strerror(error != 0 ? error : EIO); }

}  // namespace

void output_failed(const char* path, const char* error)
{
    std::fprintf(stderr, "gaprunner-replay: cannot write %s: %s\n", path, error);
    std::exit(1);
}

void check_output(std::FILE* file, const char* path)
{
    const int error = errno;
    if (std::ferror(file))
        output_failed(path, error_text(error));
}

void close_output(std::FILE* file, const char* path)
{
    errno = 0;
    const bool written = std::fflush(file) == 0 && !std::ferror(file);
    // Taken before fclose, which runs even after a failed flush and could overwrite errno. If only
    // an earlier write had failed, errno may still be 0 and error_text names EIO.
    const int error = errno;
    errno = 0;
    const bool closed = std::fclose(file) == 0;
    if (!written)
        output_failed(path, error_text(error));
    if (!closed)
        output_failed(path, error_text(errno));
}

}  // namespace platform
