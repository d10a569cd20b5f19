#include "platform/alsa_messages.h"

#include <dlfcn.h>

namespace platform {

namespace {

// libasound's snd_lib_error_handler_t, without its headers: the library is
// reached at run time, as SDL reaches it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetHandler = int (*)(AlsaErrorHandler);

void say_nothing(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void keep_alsa_quiet()
{
    // Kept loaded for the run: the handler must outlive every use of ALSA.
    void* lib = dlopen("libasound.so.2", RTLD_LAZY);
    if (!lib)
        return;
    if (const auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler")))
        set(say_nothing);
}

}  // namespace platform
