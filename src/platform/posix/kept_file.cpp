#include "platform/kept_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "platform/file_lock.h"

namespace platform {

// Why the save under way stored nothing, where errno does not say it.
static const char** failure = nullptr;

static bool fail(const char* why)
{
    if (failure)
        *failure = why;
    return false;
}

static bool write_all(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The directory of `path`, for the new file and for the sync of the rename.
static std::string directory_of(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// Whether the kernel would follow the link `link` (whose lstat is `st`) for
// this program, as fs.protected_symlinks has it: in a sticky directory that
// everybody may write (/tmp), only a link of the player's own or of the
// directory's owner. Anybody could have put any other one there.
static bool may_follow(const std::string& link, const struct stat& st)
{
    struct stat dir;
    if (stat(directory_of(link).c_str(), &dir) != 0)
        return false;
    if (!(dir.st_mode & S_ISVTX) || !(dir.st_mode & S_IWOTH))
        return true;
    return st.st_uid == geteuid() || st.st_uid == dir.st_uid;
}

// The name that `path` finally stands for: a symbolic link, or a chain of
// them, is followed to the name it points to, which need not exist (a plain
// write through the link would create it). *st is what stands there, when
// *exists. False for a loop, a chain too long, or a link that cannot be read.
static bool resolve_links(const char* path, std::string* name, struct stat* st, bool* exists)
{
    std::string current = path;
    for (int hops = 0; hops <= 40; ++hops) {
        if (lstat(current.c_str(), st) != 0) {
            *exists = false;
            *name = current;
            return errno == ENOENT;
        }
        if (!S_ISLNK(st->st_mode)) {
            *exists = true;
            *name = current;
            return true;
        }
        if (!may_follow(current, *st))
            return false;
        char target[PATH_MAX];
        const ssize_t n = readlink(current.c_str(), target, sizeof target);
        if (n <= 0 || static_cast<size_t>(n) >= sizeof target)
            return false;
        const std::string link(target, static_cast<size_t>(n));
        if (link[0] == '/' || current.find('/') == std::string::npos)
            current = link;
        else
            current = directory_of(current) + "/" + link;
    }
    return false;
}

// The fallback for a directory that takes no new file, as in a shared
// install where only "score.sav" itself was made writable: there the file
// can only be rewritten where it stands, or the best would never be stored.
// The file must read as the old best or the new one whenever the program
// stops. One write puts the new digits at the start, followed by a space
// where the old file goes on, so that the reader stops after them; once
// that is synced the file is cut to the digits. A new best has at least as
// many digits as the old number, but the old file may hold more than its
// digits (white space, zeros, a sign). A write that the file-size limit
// would cut short is not begun: its first bytes alone could make another
// number.
static bool write_in_place(int fd, const char* digits, size_t length, off_t old_size)
{
    char padded[24];
    if (length >= sizeof padded)
        return false;
    std::memcpy(padded, digits, length);
    size_t size = length;
    if (old_size > static_cast<off_t>(length))
        padded[size++] = ' ';
    struct rlimit limit;
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(size) > limit.rlim_cur)
        return fail(std::strerror(EFBIG));
    size_t done = 0;
    while (done < size) {
        const ssize_t n = pwrite(fd, padded + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? false : fail("the disk took no more");
        done += static_cast<size_t>(n);
    }
    if (size == length)
        return ftruncate(fd, static_cast<off_t>(length)) == 0 && fsync(fd) == 0;
    return fsync(fd) == 0 && ftruncate(fd, static_cast<off_t>(length)) == 0 && fsync(fd) == 0;
}

// When this program started, by the clock that stamps files.
static struct timespec coarse_now()
{
    struct timespec now {};
#ifdef CLOCK_REALTIME_COARSE
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
#else
    clock_gettime(CLOCK_REALTIME, &now);
#endif
    return now;
}
static const struct timespec program_start = coarse_now();

// The temporary files that a save makes beside `base` ("score.sav"): a
// hidden name that no player would give a file of their own,
// ".gaprunner-temp.score.sav." and mkstemp's six letters or digits.
static const char temporary_prefix[] = ".gaprunner-temp.";

static std::string temporary_template(const std::string& target)
{
    const size_t slash = target.rfind('/');
    if (slash == std::string::npos)
        return temporary_prefix + target + ".XXXXXX";
    return target.substr(0, slash + 1) + temporary_prefix + target.substr(slash + 1) + ".XXXXXX";
}

// Whether `name` is `prefix`, `base`, a dot and six letters or digits.
static bool is_temporary_of(const char* name, const std::string& prefix, const std::string& base)
{
    if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0)
        return false;
    name += prefix.size();
    if (std::strncmp(name, base.c_str(), base.size()) != 0 || name[base.size()] != '.')
        return false;
    const char* letters = name + base.size() + 1;
    if (std::strlen(letters) != 6)
        return false;
    for (const char* p = letters; *p; ++p)
        if (!std::isalnum(static_cast<unsigned char>(*p)))
            return false;
    return true;
}

// Whether the file `name` in `dir_fd` holds nothing but the digits of a
// number, as a save's temporary file does once written.
static bool holds_only_digits(int dir_fd, const char* name)
{
    const int fd = openat(dir_fd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char bytes[16];
    const ssize_t n = read(fd, bytes, sizeof bytes);
    close(fd);
    if (n <= 0 || n > 10)
        return false;
    for (ssize_t k = 0; k < n; ++k)
        if (!std::isdigit(static_cast<unsigned char>(bytes[k])))
            return false;
    return true;
}

// A save that was stopped between making its temporary file and renaming it
// leaves the file behind. The next save removes them: the player's own plain
// files of that name pattern, last written before this program started, so
// that no other copy of the game that is saving now loses its file. Older
// versions named them "score.sav." and six letters or digits, which a
// player's own file may be called ("score.sav.backup"): such a file goes
// only when it also holds nothing but a number and is a day old.
static void remove_stale_temporaries(const std::string& target)
{
    const std::string dir_name = directory_of(target);
    const size_t slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    DIR* dir = opendir(dir_name.c_str());
    if (!dir)
        return;
    const int dir_fd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        const bool ours = is_temporary_of(entry->d_name, temporary_prefix, base);
        if (!ours && !is_temporary_of(entry->d_name, "", base))
            continue;
        struct stat st;
        if (fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != geteuid())
            continue;
        const bool older = st.st_mtim.tv_sec < program_start.tv_sec ||
                           (st.st_mtim.tv_sec == program_start.tv_sec &&
                            st.st_mtim.tv_nsec < program_start.tv_nsec);
        const bool a_day_old = st.st_mtim.tv_sec < program_start.tv_sec - 24 * 60 * 60;
        if (ours ? older : a_day_old && holds_only_digits(dir_fd, entry->d_name))
            unlinkat(dir_fd, entry->d_name, 0);
    }
    closedir(dir);
}

bool replace_kept_file(const char* path, const char* digits, std::size_t size,
                       const std::function<bool(const char* target)>& still_wanted, int lock_wait_ms,
                       const char** why)
{
    failure = why;
    if (why)
        *why = nullptr;
    const size_t length = size;

    std::string target;
    struct stat st;
    bool exists = false;
    if (!resolve_links(path, &target, &st, &exists))
        return errno != 0 ? false : fail("a link that a save may not follow");

    // Only a plain file that the player may write is replaced; anything else
    // under the name (a directory, a pipe, a device) is left alone, and so is
    // a file the player made read-only.
    int old = -1;
    mode_t mode;
    off_t old_size = 0;
    if (exists) {
        if (!S_ISREG(st.st_mode))
            return fail("not a regular file");
        old = open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (old < 0)
            return false;
        if (fstat(old, &st) != 0 || !S_ISREG(st.st_mode)) {
            close(old);
            return fail("not a regular file");
        }
        mode = st.st_mode & 0777;
        old_size = st.st_size;
    } else {
        // What a plain creation of the file would give.
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }

    // Two games that save at once take turns, and the second one reads what
    // the first stored: a higher best stays.
    FileLock lock(directory_of(target).c_str(), old, lock_wait_ms);
    if (lock.busy() || (still_wanted && !still_wanted(target.c_str()))) {
        if (old >= 0)
            close(old);
        return lock.busy() ? fail("another copy of the game kept it locked") : true;
    }

    // mkstemp: a name nobody else can have prepared (no link to follow).
    std::string temp = temporary_template(target);
    const int fd = mkstemp(&temp[0]);
    if (fd < 0) {
        const bool refused = errno == EACCES || errno == EPERM;
        bool ok = old >= 0 && refused && write_in_place(old, digits, length, old_size);
        if (old >= 0)
            ok = (close(old) == 0) && ok;
        return ok;
    }
    if (old >= 0) {
        // The old file's owner and group where the system lets us give them
        // (the group of a shared file, the player's own file saved by root).
        (void)!fchown(fd, static_cast<uid_t>(-1), st.st_gid);
        (void)!fchown(fd, st.st_uid, static_cast<gid_t>(-1));
        close(old);
    }
    bool ok = write_all(fd, digits, length);
    ok = ok && fchmod(fd, mode) == 0;
    ok = ok && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    const int dir = open(directory_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    remove_stale_temporaries(target);
    return true;
}

}  // namespace platform
