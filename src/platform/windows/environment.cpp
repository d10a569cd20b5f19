/*
 * Sets a variable for both the C runtime and Win32 readers, counting an empty value as unset.
 */
#include "platform/environment.h"

#include <windows.h>

#include <cstdlib>

namespace platform {

void set_environment(const char* name, const char* value, bool replace)
{
    const char* current = std::getenv(name);
    if (!replace && current && *current)
        return;
    _putenv_s(name, value);
    SetEnvironmentVariableA(name, value);
}

}  // namespace platform
