/*
 * Converts paths between UTF-8 and the wide form; each direction measures, then converts, and a
 * failed measurement gives an empty string.
 */
#include "platform/wide_path.h"

#include <windows.h>

namespace platform {

std::wstring wide_path(const char* utf8)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (n <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, &wide[0], n);
    // The length -1 makes n count the terminating zero: "abc" gives 4, cut to 3.
    wide.resize(static_cast<size_t>(n - 1));
    return wide;
}

std::string utf8_path(const wchar_t* wide)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return std::string();
    std::string utf8(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, &utf8[0], n, nullptr, nullptr);
    utf8.resize(static_cast<size_t>(n - 1));
    return utf8;
}

}  // namespace platform
