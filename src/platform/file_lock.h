// An exclusive lock shared by every copy of the game on the machine: two
// games that store a best score in one directory at the same moment take
// turns, so that neither replaces what the other has just stored.
#pragma once

namespace platform {

class FileLock {
public:
    // Locks the directory `dir` (an advisory lock: it keeps out only those
    // who ask for it too), or `fallback`, an open file, when the directory
    // cannot be opened. Tries for `wait_ms` milliseconds while another copy
    // holds it. A file system that has no locks gives no lock, and no
    // waiting: the caller goes on as before locks.
    FileLock(const char* dir, int fallback, int wait_ms);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Another copy held the lock for the whole wait.
    bool busy() const { return busy_; }

private:
    int fd_ = -1;
    bool busy_ = false;
};

}  // namespace platform
