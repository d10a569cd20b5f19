/*
 * O_EXCL lets the kernel check the name and create the file in one step, and the descriptor then
 * becomes a stdio stream.
 */
#include "platform/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

std::FILE* create_new_file(const char* path)
{
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        // close may change errno, and the caller needs fdopen's reason.
        const int error = errno;
        close(fd);
        errno = error;
    }
    return file;
}

}  // namespace platform
