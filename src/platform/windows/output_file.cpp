/*
 * Opens files for reading and writing by UTF-8 paths, through Windows' wide-character calls. The
 * simple opens go straight to _wfopen, while open_plain_output checks a Win32 handle, empties the
 * file and only then turns the handle into a descriptor and a stream. Each of its failing steps
 * closes what is open so far and leaves a text in `error`.
 */
#include "platform/output_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstring>

#include "platform/wide_path.h"

namespace platform {

std::FILE* open_output(const char* path) { return _wfopen(wide_path(path).c_str(), L"wb"); }

std::FILE* open_plain_output(const char* path, std::string* error)
{
    // The link itself is opened, not what it points to, and refused below.
    HANDLE file = CreateFileW(wide_path(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        *error = code == ERROR_ACCESS_DENIED ? "Permission denied"
                 : code == ERROR_DISK_FULL   ? "No space left on device"
                                             : "Windows error " + std::to_string(code);
        return nullptr;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        CloseHandle(file);
        *error = "not a plain file";
        return nullptr;
    }
    // OPEN_ALWAYS keeps an existing file's contents, so nothing is lost until the checks above
    // have passed.
    if (!SetEndOfFile(file)) {
        CloseHandle(file);
        *error = "cannot empty it";
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
        *error = std::strerror(errno);
        return nullptr;
    }
    std::FILE* stream = _fdopen(fd, "wb");
    if (!stream) {
        *error = std::strerror(errno);
        // The descriptor owns the handle by now, so this closes both; errno was read first because
        // _close may change it.
        _close(fd);
    }
    return stream;
}

std::FILE* open_input(const char* path) { return _wfopen(wide_path(path).c_str(), L"rb"); }

bool output_exists(const char* path)
{
    return GetFileAttributesW(wide_path(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::FILE* null_output()
{
    // Opened once and shared by later calls, so a caller must not close it.
    static std::FILE* sink = std::fopen("NUL", "wb");
    return sink;
}

}  // namespace platform
