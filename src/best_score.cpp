#include "best_score.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <string>

bool read_best_score(std::FILE* file, std::uint32_t* value)
{
    int ch = std::getc(file);
    while (ch != EOF && std::isspace(ch))
        ch = std::getc(file);
    if (ch == '+')
        ch = std::getc(file);
    if (ch == EOF || !std::isdigit(ch))
        return false;
    std::uint64_t number = 0;
    while (ch != EOF && std::isdigit(ch)) {
        number = number * 10 + static_cast<std::uint64_t>(ch - '0');
        if (number > 4294967295u)
            return false;
        ch = std::getc(file);
    }
    *value = static_cast<std::uint32_t>(number);
    return true;
}

// Only a plain file is read: a pipe under the name would block the opening,
// and a device such as /dev/zero could feed zeros for ever.
bool load_best_score(const char* path, std::uint32_t* value)
{
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    std::FILE* file = fdopen(fd, "r");
    if (!file) {
        close(fd);
        return false;
    }
    const bool ok = read_best_score(file, value);
    std::fclose(file);
    return ok;
}

static bool write_all(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The directory of `path`, for the new file and for the sync of the rename.
static std::string directory_of(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    if (!slash)
        return ".";
    if (slash == path)
        return "/";
    return std::string(path, static_cast<size_t>(slash - path));
}

bool save_best_score(const char* path, std::uint32_t value)
{
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(value));

    // mkstemp: a name nobody else can have prepared (no link to follow).
    std::string temp = std::string(path) + ".XXXXXX";
    const int fd = mkstemp(&temp[0]);
    if (fd < 0)
        return false;
    bool ok = write_all(fd, digits, static_cast<size_t>(length));
    ok = ok && fchmod(fd, 0644) == 0;
    ok = ok && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), path) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    const int dir = open(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}
