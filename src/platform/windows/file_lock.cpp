// The lock of "score.sav" on Windows: a lock file beside it, locked whole
// with LockFileEx, which every copy of the game asks for in turn.
#include "platform/file_lock.h"

#include <io.h>
#include <windows.h>

#include <string>

#include "platform/wide_path.h"

namespace platform {

FileLock::FileLock(const char* dir, int, int wait_ms)
{
    const std::wstring name = wide_path((std::string(dir) + "\\.gaprunner-lock").c_str());
    HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;  // a folder that takes no file: no lock, as a file system without locks
    for (int waited = 0;; waited += 5) {
        OVERLAPPED at {};
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
            fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(file), 0);
            if (fd_ < 0) {
                UnlockFileEx(file, 0, 1, 0, &at);
                CloseHandle(file);
            }
            return;
        }
        if (GetLastError() != ERROR_LOCK_VIOLATION || waited >= wait_ms)
            break;
        Sleep(5);
    }
    busy_ = GetLastError() == ERROR_LOCK_VIOLATION;
    CloseHandle(file);
}

FileLock::~FileLock()
{
    if (fd_ < 0)
        return;
    OVERLAPPED at {};
    UnlockFileEx(reinterpret_cast<HANDLE>(_get_osfhandle(fd_)), 0, 1, 0, &at);
    _close(fd_);
}

}  // namespace platform
