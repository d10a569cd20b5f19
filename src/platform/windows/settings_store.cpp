// The settings file on Windows: read through a wide path, only when it is a
// file on a disk; written as "score.sav" is (platform/windows/kept_file.cpp).
#include "platform/settings_store.h"

#include <windows.h>

#include <cstdio>

#include "platform/kept_file.h"
#include "platform/wide_path.h"

namespace platform {

namespace {

// Words the thread's last error code, so it has to run before another system call replaces that
// code.
std::string last_error()
{
    const DWORD code = GetLastError();
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the message and stores its address in text, hence
    // the cast. IGNORE_INSERTS leaves placeholders alone, as no arguments are passed.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string said = n ? utf8_path(text) : "error " + std::to_string(code);
    LocalFree(text);
    // System messages end in a full stop and a line break: "Access is denied.\r\n" becomes "Access
    // is denied", ready to stand inside a longer line.
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == '.'))
        said.pop_back();
    return said;
}

}  // namespace

// A missing file is told apart from a failure and leaves why unset. A read that fails midway
// leaves the part already read in text.
SettingsRead read_settings_text(const std::string& path, std::size_t limit, std::string* text,
                                std::string* why)
{
    text->clear();
    const std::wstring wide = wide_path(path.c_str());
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            return SettingsRead::missing;
        *why = "cannot be read: " + last_error();
        return SettingsRead::failed;
    }
    // Opening a directory this way would fail with a mere access error, so it is caught earlier to
    // give the real reason.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        *why = "is a directory, not a file";
        return SettingsRead::failed;
    }
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *why = "cannot be read: " + last_error();
        return SettingsRead::failed;
    }
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        *why = "is not a plain file";
        return SettingsRead::failed;
    }
    char buffer[4096];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &n, nullptr)) {
            *why = "cannot be read: " + last_error();
            CloseHandle(file);
            return SettingsRead::failed;
        }
        // A successful read of zero bytes marks the end of the file.
        if (n == 0)
            break;
        text->append(buffer, n);
        // Stops a huge file early but still returns read, with text longer than limit as the only
        // sign. With a limit of 5000, two full blocks give 8192 bytes and the loop ends.
        if (text->size() > limit)
            break;
    }
    CloseHandle(file);
    return SettingsRead::read;
}

bool write_settings_text(const std::string& path, const std::string& text, std::string* why)
{
    const size_t slash = path.find_last_of("\\/");
    if (slash != std::string::npos) {
        const std::string folder = path.substr(0, slash);
        // A folder that already exists is fine. Only the last level is created, so its parent must
        // exist.
        if (!CreateDirectoryW(wide_path(folder.c_str()).c_str(), nullptr) &&
            GetLastError() != ERROR_ALREADY_EXISTS) {
            *why = "cannot make the folder " + folder + ": " + last_error();
            return false;
        }
    }
    // A settings file kept by one program at a time: no other copy waits.
    if (!replace_kept_file(path.c_str(), text.data(), text.size(), nullptr, 0, nullptr)) {
        *why = "cannot write " + path + ": " + last_error();
        return false;
    }
    return true;
}

}  // namespace platform
