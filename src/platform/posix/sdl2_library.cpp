/*
 * Ties a dlopen reference to an object's lifetime, so pointers from function() are good only while
 * something keeps the library loaded.
 */
#include "platform/sdl2_library.h"

#include <dlfcn.h>

namespace platform {

Sdl2Library::Sdl2Library(bool only_loaded)
    : handle_(dlopen("libSDL2-2.0.so.0", RTLD_LAZY | (only_loaded ? RTLD_NOLOAD : RTLD_LOCAL)))
{
}

Sdl2Library::~Sdl2Library()
{
    // sdl12-compat holds its own reference.
    if (handle_)
        dlclose(handle_);
}

void* Sdl2Library::function(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

// RTLD_DEFAULT searches in the global lookup order.
void* linked_function(const char* name) { return dlsym(RTLD_DEFAULT, name); }

}  // namespace platform
