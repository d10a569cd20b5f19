// The settings file on a POSIX machine: read without blocking on a pipe,
// written to a new file in its folder and renamed over the old one.
#include "platform/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

std::string directory_of(const std::string& path)
{
    // "a.ini" gives ".", "/a.ini" gives "/", "/x/a.ini" gives "/x". For "/" and "." the result is
    // the input itself, which ends the recursion in make_folders.
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes `dir` and the folders above it that are missing.
bool make_folders(const std::string& dir)
{
    struct stat st;
    if (stat(dir.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const std::string parent = directory_of(dir);
    if (parent != dir && !make_folders(parent))
        return false;
    // EEXIST counts as success, since another process may have made the folder after the stat
    // above.
    return mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

bool write_all(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero is a failure too, or the loop could spin for ever.
        if (n <= 0)
            return false;
        // write may take only a part: of 10 bytes with 4 taken, the next round offers the other 6.
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

SettingsRead read_settings_text(const std::string& path, std::size_t limit, std::string* text,
                                std::string* why)
{
    text->clear();
    // Not blocking: a pipe put in the file's place must not hang the start.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return SettingsRead::missing;
        }
        *why = std::string("cannot be read: ") + std::strerror(errno);
        return SettingsRead::failed;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool dir = S_ISDIR(st.st_mode);
        close(fd);
        *why = dir ? "is a directory, not a file" : "is not a plain file";
        return SettingsRead::failed;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Saved first, because close may change errno.
            const int error = errno;
            close(fd);
            *why = std::string("cannot be read: ") + std::strerror(error);
            return SettingsRead::failed;
        }
        if (n == 0)
            break;
        text->append(buffer, static_cast<size_t>(n));
        // Stops once past the limit, with at most one buffer too much, so the caller can tell from
        // the size that the file is too long.
        if (text->size() > limit)
            break;
    }
    close(fd);
    return SettingsRead::read;
}

bool write_settings_text(const std::string& path, const std::string& text, std::string* why)
{
    const std::string dir = directory_of(path);
    auto fail = [&](const std::string& what) {
        *why = what + ": " + std::strerror(errno);
        return false;
    };
    if (!make_folders(dir))
        return fail("cannot make the folder " + dir);
    // In the same folder, because rename cannot cross file systems. mkstemp puts the final name
    // into this string.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(&temp[0]);
    if (fd < 0)
        return fail("cannot write in " + dir);
    // The mask can be read only by setting it, so the old one is put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    bool ok = write_all(fd, text.data(), text.size());
    // mkstemp makes the file private to its owner; this gives it the usual mode, 0644 under a mask
    // of 022.
    ok = ok && fchmod(fd, 0666 & ~mask) == 0;
    // The data must reach the disk before the rename, or a crash could leave the name on an
    // incomplete file.
    ok = ok && fsync(fd) == 0;
    // close stands first so that it runs even after an earlier step failed.
    ok = (close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        const int error = errno;
        unlink(temp.c_str());
        errno = error;
        return fail("cannot write " + path);
    }
    const int dir_fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd >= 0) {
        // Makes the rename itself durable; a failure is ignored, as the new file is already in
        // place.
        fsync(dir_fd);
        close(dir_fd);
    }
    return true;
}

}  // namespace platform
