/*
 * Rebuilds the arguments as UTF-8 from the wide command line, in static storage that outlives the
 * call; if splitting fails, argc and argv stay untouched.
 */
#include "platform/program_arguments.h"

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "platform/wide_path.h"

namespace platform {

char** utf8_arguments(int* argc, char** argv)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return argv;
    static std::vector<std::string> strings;
    static std::vector<char*> pointers;
    for (int i = 0; i < count; ++i)
        strings.push_back(utf8_path(wide[i]));
    LocalFree(wide);
    // Pointers wait until strings stops growing, since growth can move the characters.
    for (std::string& s : strings)
        pointers.push_back(&s[0]);
    pointers.push_back(nullptr);
    *argc = count;
    return pointers.data();
}

}  // namespace platform
