/*
 * Wraps setenv: without replace, a variable already set keeps its value.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace platform {

void set_environment(const char* name, const char* value, bool replace)
{
    setenv(name, value, replace ? 1 : 0);
}

}  // namespace platform
