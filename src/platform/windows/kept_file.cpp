// "score.sav" on Windows: the same promises as platform/posix/kept_file.cpp
// with Windows' calls. Paths are UTF-8 in the program and UTF-16 here.
#include "platform/kept_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/file_lock.h"
#include "platform/wide_path.h"

namespace platform {

namespace {

// When this program started, by the clock that stamps files.
FILETIME now()
{
    FILETIME time;
    GetSystemTimeAsFileTime(&time);
    return time;
}
const FILETIME program_start = now();

std::wstring directory_of(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"/\\");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

// The temporary files a save makes beside "score.sav": a hidden name that
// no player would give a file of their own, ".gaprunner-temp.score.sav."
// and six letters or digits.
std::wstring temporary_base(const std::wstring& target)
{
    const size_t slash = target.find_last_of(L"/\\");
    const size_t at = slash == std::wstring::npos ? 0 : slash + 1;
    return target.substr(0, at) + L".gaprunner-temp." + target.substr(at);
}

// A save that was stopped between making its temporary file and moving it
// leaves the file behind. The next save removes the ones written before
// this program started, so that no other copy of the game that is saving
// now loses its file.
void remove_stale_temporaries(const std::wstring& target)
{
    const std::wstring dir = directory_of(target);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((temporary_base(target) + L".??????").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring name = found.cFileName;
        const size_t dot = name.rfind(L'.');
        if (dot == std::wstring::npos || name.size() - dot != 7 ||
            (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        if (CompareFileTime(&found.ftLastWriteTime, &program_start) < 0)
            DeleteFileW((dir + L"\\" + name).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// A new file beside the target, by a name nobody has made yet.
HANDLE create_temporary(const std::wstring& target, std::wstring* name)
{
    static const wchar_t letters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned seed = GetCurrentProcessId() * 2654435761u ^ GetTickCount();
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = temporary_base(target) + L".";
        for (int i = 0; i < 6; ++i) {
            seed = seed * 1103515245u + 12345u;
            *name += letters[(seed >> 16) % 36];
        }
        HANDLE file = CreateFileW(name->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

// What a failed call of the save says to the player, where errno, which
// Windows' own calls leave alone, would say nothing.
const char* reason_of(DWORD code)
{
    switch (code) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "another program has the file open";
    case ERROR_ACCESS_DENIED:
        return "access denied";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "the disk is full";
    case ERROR_WRITE_PROTECT:
        return "the disk is write-protected";
    default:
        return nullptr;
    }
}

}  // namespace

// The digits go to a new file beside the old one, are flushed to the disk,
// and the new file is moved over the old one in one step, under the lock
// of the folder's ".gaprunner-lock" (platform/windows/file_lock.cpp). A
// read-only file, a folder or a device under the name is left alone.
bool replace_kept_file(const char* path, const char* data, std::size_t size,
                       const std::function<bool(const char* target)>& still_wanted, int lock_wait_ms,
                       const char** why)
{
    if (why)
        *why = nullptr;
    const std::wstring target = wide_path(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))) {
        if (why)
            *why = attributes & FILE_ATTRIBUTE_READONLY ? "the file is read-only" : "not a regular file";
        return false;
    }
    FileLock lock(utf8_path(directory_of(target).c_str()).c_str(), -1, lock_wait_ms);
    if (lock.busy()) {
        if (why)
            *why = "another copy of the game kept it locked";
        return false;
    }
    if (still_wanted && !still_wanted(path))
        return true;
    std::wstring temp;
    HANDLE file = create_temporary(target, &temp);
    if (file == INVALID_HANDLE_VALUE) {
        if (why)
            *why = reason_of(GetLastError());
        return false;
    }
    DWORD written = 0;
    bool ok = WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) && written == size;
    ok = ok && FlushFileBuffers(file);
    DWORD failed = ok ? ERROR_SUCCESS : GetLastError();
    ok = CloseHandle(file) && ok;
    if (ok && !MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        failed = GetLastError();
        ok = false;
    }
    if (!ok) {
        DeleteFileW(temp.c_str());
        if (why)
            *why = reason_of(failed);
        return false;
    }
    remove_stale_temporaries(target);
    return true;
}

}  // namespace platform
