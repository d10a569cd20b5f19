/*
 * Creates output files that must be new and later reopens the very same file, known by the device
 * and inode numbers taken at its creation. The checks run on the opened descriptor, so they hold
 * for the file that will be written even if the path is changed meanwhile. Both openers return
 * null with errno set on failure; could_write only asks and opens nothing.
 */
#include "platform/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform {

namespace {

// Takes over fd: a failed fdopen closes it, with errno kept across close.
std::FILE* file_of(int fd)
{
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        const int error = errno;
        close(fd);
        errno = error;
    }
    return file;
}

}  // namespace

std::FILE* create_new_file(const char* path, FileId* made)
{
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (fstat(fd, &st) == 0) {
        made->device = static_cast<unsigned long long>(st.st_dev);
        made->inode = static_cast<unsigned long long>(st.st_ino);
    }
    return file_of(fd);
}

std::FILE* reopen_own_file(const char* path, const FileId& made)
{
    const int fd = open(path, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP || errno == ENXIO || errno == EISDIR || errno == ENOENT)
            errno = EEXIST;
        return nullptr;
    }
    struct stat st;
    // ftruncate stands last in the chain, so a file with another identity is refused before it
    // could be emptied.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<unsigned long long>(st.st_dev) != made.device ||
        static_cast<unsigned long long>(st.st_ino) != made.inode || ftruncate(fd, 0) != 0) {
        close(fd);
        errno = EEXIST;
        return nullptr;
    }
    return file_of(fd);
}

bool could_write(const char* path, int* error)
{
    struct stat st;
    if (stat(path, &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            *error = EISDIR;
            return false;
        }
        if (access(path, W_OK) != 0) {
            *error = errno;
            return false;
        }
        return true;
    }
    if (errno != ENOENT) {
        *error = errno;
        return false;
    }
    const std::string name = path;
    const size_t slash = name.rfind('/');
    // "a.txt" gives ".", "/a.txt" gives "/", "out/a.txt" gives "out".
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    if (access(dir.c_str(), W_OK | X_OK) != 0) {
        *error = errno;
        return false;
    }
    return true;
}

}  // namespace platform
