/*
 * Opens the program's ordinary streams; open_plain_output alone insists on a regular file and
 * explains a refusal in *error.
 */
#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::FILE* open_output(const char* path) { return std::fopen(path, "wb"); }

std::FILE* open_plain_output(const char* path, std::string* error)
{
    const int fd = open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        *error = std::strerror(errno);
        return nullptr;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        *error = "not a plain file";
        return nullptr;
    }
    // The file is emptied only now, after fstat has shown it is regular, which is why open has no
    // O_TRUNC.
    std::FILE* file = ftruncate(fd, 0) == 0 ? fdopen(fd, "wb") : nullptr;
    if (!file) {
        *error = std::strerror(errno);
        close(fd);
    }
    return file;
}

std::FILE* open_input(const char* path) { return std::fopen(path, "rb"); }

bool output_exists(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0;
}

std::FILE* null_output()
{
    // One stream shared by all callers and opened once; closing it would leave later callers a
    // dead pointer.
    static std::FILE* sink = std::fopen("/dev/null", "w");
    return sink;
}

}  // namespace platform
