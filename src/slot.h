// An asset slot: one program-wide handle that owns what it holds.
//
// Every store goes through store(): it releases the handle the slot held
// before, so no release-and-assign is repeated at the places that load or
// render. The slot also remembers where its handle came from (the file name,
// or the text that was rendered), which the scripted runs' trace reports.
//
// The destructor deliberately releases nothing: the slots are released by
// clean_up, in its fixed order, while the libraries are still open.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <string>

inline void release_handle(SDL_Surface* surface) { SDL_FreeSurface(surface); }
inline void release_handle(Mix_Chunk* chunk) { Mix_FreeChunk(chunk); }
inline void release_handle(Mix_Music* music) { Mix_FreeMusic(music); }
inline void release_handle(TTF_Font* font) { TTF_CloseFont(font); }

template <class T>
class Slot {
public:
    Slot() = default;
    // A copy would hold a handle that the original may already have freed.
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    // Releases the old handle, then holds `handle` (which may be empty).
    void store(T* handle, const char* source)
    {
        release();
        handle_ = handle;
        source_ = source;
    }

    void release()
    {
        if (handle_)
            release_handle(handle_);
        handle_ = nullptr;
    }

    T* get() const { return handle_; }
    operator T*() const { return handle_; }

    // The file or text the handle came from, also when the load failed.
    const char* source() const { return source_.c_str(); }
    // The source of what the slot shows, or null when it is empty.
    const char* shown() const { return handle_ ? source_.c_str() : nullptr; }

private:
    T* handle_ = nullptr;
    std::string source_;
};
