// The files a run writes as its own, on Windows: made with CREATE_NEW, and
// known again by their volume and file index.
#include "platform/new_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <string>

#include "platform/wide_path.h"

namespace platform {

namespace {

FileId id_of(HANDLE file)
{
    FileId id;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(file, &info)) {
        id.device = info.dwVolumeSerialNumber;
        // The cast comes before the shift because a DWORD has only 32 bits: high 1 and low 2 give
        // 0x100000002.
        id.inode = (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    }
    return id;
}

// Takes over the handle: closing the returned stream closes it too, and on failure it is closed
// here, so callers must not close it again.
std::FILE* stream_of(HANDLE file)
{
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
        errno = EMFILE;
        return nullptr;
    }
    std::FILE* stream = _fdopen(fd, "wb");
    if (!stream)
        _close(fd);
    return stream;
}

}  // namespace

std::FILE* create_new_file(const char* path, FileId* made)
{
    HANDLE file = CreateFileW(wide_path(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        // Win32 calls leave errno alone, so the code is translated here; one not listed, such as a
        // sharing violation, becomes EIO.
        errno = code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS ? EEXIST
                : code == ERROR_ACCESS_DENIED                            ? EACCES
                : code == ERROR_DISK_FULL                                ? ENOSPC
                                                                         : EIO;
        return nullptr;
    }
    *made = id_of(file);
    return stream_of(file);
}

std::FILE* reopen_own_file(const char* path, const FileId& made)
{
    HANDLE file = CreateFileW(wide_path(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        errno = EEXIST;
        return nullptr;
    }
    const FileId now = id_of(file);
    // The checks run left to right and SetEndOfFile comes last, so a file with another identity is
    // closed with its contents untouched. A fresh handle's file pointer is at 0, which makes the
    // cut empty the file.
    if (GetFileType(file) != FILE_TYPE_DISK || now.device != made.device || now.inode != made.inode ||
        !SetEndOfFile(file)) {
        CloseHandle(file);
        errno = EEXIST;
        return nullptr;
    }
    return stream_of(file);
}

// Judges by attributes alone, without opening or creating anything, so a later open can still
// fail; `error` is set only when the answer is false.
bool could_write(const char* path, int* error)
{
    const DWORD attributes = GetFileAttributesW(wide_path(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            *error = EISDIR;
            return false;
        }
        if (attributes & FILE_ATTRIBUTE_READONLY) {
            *error = EACCES;
            return false;
        }
        return true;
    }
    const std::string name = path;
    const size_t slash = name.find_last_of("\\/");
    // For "out\a.txt" the folder checked is "out"; a bare "a.txt" means the current folder.
    const std::string dir = slash == std::string::npos ? "." : name.substr(0, slash);
    const DWORD folder = GetFileAttributesW(wide_path(dir.c_str()).c_str());
    if (folder == INVALID_FILE_ATTRIBUTES || !(folder & FILE_ATTRIBUTE_DIRECTORY)) {
        *error = ENOENT;
        return false;
    }
    return true;
}

}  // namespace platform
