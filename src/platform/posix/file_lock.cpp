/*
 * Polls a non-blocking flock every 5 ms and holds it until destruction.
 */
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

FileLock::FileLock(const char* dir, int fallback, int wait_ms)
{
    fd_ = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A copy of the fallback's descriptor: its owner may close it first.
    if (fd_ < 0 && fallback >= 0)
        fd_ = fcntl(fallback, F_DUPFD_CLOEXEC, 0);
    if (fd_ < 0)
        return;
    const struct timespec pause = {0, 5 * 1000 * 1000};
    // With wait_ms 10 it tries at 0, 5 and 10, pausing twice, then gives up.
    for (int waited = 0;; waited += 5) {
        if (flock(fd_, LOCK_EX | LOCK_NB) == 0)
            return;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || waited >= wait_ms)
            break;
        nanosleep(&pause, nullptr);
    }
    // Read before close, which may change errno.
    busy_ = errno == EWOULDBLOCK;
    close(fd_);
    fd_ = -1;
}

FileLock::~FileLock()
{
    if (fd_ < 0)
        return;
    // Closing a copy of the fallback would not unlock it while the owner's descriptor stays open.
    flock(fd_, LOCK_UN);
    close(fd_);
}

}  // namespace platform
