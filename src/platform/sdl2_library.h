// SDL2, the library under sdl12-compat, reached at run time: the desktop's
// window presenter and the window settings ask it what SDL 1.2 does not
// say. dlopen on POSIX (platform/posix/sdl2_library.cpp), the module calls
// on Windows (platform/windows/sdl2_library.cpp).
#pragma once

namespace platform {

class Sdl2Library {
public:
    // only_loaded: the copy that sdl12-compat already loaded, or none; no
    // library is loaded for it. Otherwise the library is loaded by the same
    // bare name sdl12-compat uses.
    explicit Sdl2Library(bool only_loaded);
    ~Sdl2Library();
    Sdl2Library(const Sdl2Library&) = delete;
    Sdl2Library& operator=(const Sdl2Library&) = delete;

    explicit operator bool() const { return handle_ != nullptr; }
    // The function of that name in the library, or null.
    void* function(const char* name) const;

private:
    void* handle_ = nullptr;
};

// The function of that name that the program's own code and the libraries
// it links define, as a call of it would find it (sdl12-compat's, or a
// measuring library's); null when there is none.
void* linked_function(const char* name);

}  // namespace platform
