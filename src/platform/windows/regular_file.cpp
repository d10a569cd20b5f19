// A data file on Windows: read only when it is a file on a disk (not a
// pipe, a console or another device), through its wide path.
#include "platform/regular_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "platform/wide_path.h"

namespace platform {

// Returns a binary read stream that the caller closes, or null with the reason in why. Ownership
// passes from handle to descriptor to stream, so each failure closes only the outermost one.
std::FILE* open_regular_file(const char* path, std::string* why)
{
    // The share flags let other programs write, rename or delete the file while it is open here.
    HANDLE file = CreateFileW(wide_path(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        *why = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? std::strerror(ENOENT)
               : code == ERROR_TOO_MANY_OPEN_FILES                          ? std::strerror(EMFILE)
               : code == ERROR_ACCESS_DENIED                                ? std::strerror(EACCES)
                                                                            : "cannot be opened";
        return nullptr;
    }
    // A device or pipe name can open successfully, so the type is asked of the open handle.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        *why = "not a regular file";
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
        *why = std::strerror(EMFILE);
        return nullptr;
    }
    std::FILE* stream = _fdopen(fd, "rb");
    if (!stream) {
        *why = std::strerror(errno);
        // This closes the handle too; errno is read first because the close may change it.
        _close(fd);
    }
    return stream;
}

}  // namespace platform
