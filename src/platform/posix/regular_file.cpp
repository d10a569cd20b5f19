/*
 * Opens first and tests the descriptor afterwards, so the type checked is that of the very file
 * the stream reads.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::FILE* open_regular_file(const char* path, std::string* why)
{
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *why = std::strerror(errno);
        return nullptr;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        *why = "not a regular file";
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "rb");
    if (!file) {
        *why = std::strerror(errno);
        // A failed fdopen leaves the descriptor ours to close.
        close(fd);
    }
    return file;
}

}  // namespace platform
