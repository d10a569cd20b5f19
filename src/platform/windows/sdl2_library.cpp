/*
 * Looks up library functions by name at run time, either through a module reference held for the
 * object's lifetime or among modules already loaded; a missing module or name gives null.
 */
#include "platform/sdl2_library.h"

#include <windows.h>

#include <initializer_list>

namespace platform {

Sdl2Library::Sdl2Library(bool only_loaded)
{
    HMODULE module = nullptr;
    // Both branches take a reference, which the destructor's FreeLibrary gives back.
    if (only_loaded)
        GetModuleHandleExW(0, L"SDL2.dll", &module);
    else
        module = LoadLibraryW(L"SDL2.dll");
    handle_ = module;
}

Sdl2Library::~Sdl2Library()
{
    if (handle_)
        FreeLibrary(static_cast<HMODULE>(handle_));
}

void* Sdl2Library::function(const char* name) const
{
    return handle_ ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name)) : nullptr;
}

// The program itself first, then SDL 1.2's library (sdl12-compat's SDL.dll).
void* linked_function(const char* name)
{
    // These lookups take no reference, so nothing is freed.
    for (HMODULE module : {GetModuleHandleW(nullptr), GetModuleHandleW(L"SDL.dll")}) {
        if (!module)
            continue;
        if (FARPROC f = GetProcAddress(module, name))
            return reinterpret_cast<void*>(f);
    }
    return nullptr;
}

}  // namespace platform
