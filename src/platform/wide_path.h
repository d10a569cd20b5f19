// Windows' paths are UTF-16; the program's are UTF-8 strings, as on every
// other machine. Only the Windows pieces (platform/windows/) use these.
#pragma once

#include <string>

namespace platform {

std::wstring wide_path(const char* utf8);
std::string utf8_path(const wchar_t* wide);

}  // namespace platform
