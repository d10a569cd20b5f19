// libbench_flip_clock.so: preloaded into a program, it notes the clocks
// right after each SDL_Flip returns, and after each frame the desktop game
// sends to its window itself (SDL2's SDL_UpdateWindowSurface and
// SDL_UpdateWindowSurfaceRects, as the game calls them), and writes them at exit to the file
// named by BENCH_FLIP_LOG, one flip a line: "wall_ns process_cpu_ns
// thread_cpu_ns" (CLOCK_MONOTONIC, CLOCK_PROCESS_CPUTIME_ID, and the CPU
// time of the thread that flips). Nothing is written during the run, so the
// notes cost three clock reads a flip.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct Note {
    long long wall;
    long long cpu;
    long long thread_cpu;
};

const int max_notes = 1 << 16;
Note* notes = nullptr;
int note_count = 0;

long long now(clockid_t clock)
{
    timespec ts;
    clock_gettime(clock, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

void write_notes()
{
    const char* path = std::getenv("BENCH_FLIP_LOG");
    if (!path || !notes)
        return;
    if (std::FILE* out = std::fopen(path, "w")) {
        for (int i = 0; i < note_count; ++i)
            std::fprintf(out, "%lld %lld %lld\n", notes[i].wall, notes[i].cpu, notes[i].thread_cpu);
        std::fclose(out);
    }
}

// A program stopped by SIGTERM writes its notes too.
void on_term(int)
{
    write_notes();
    _exit(0);
}

void note()
{
    static long exit_after = 0;
    if (!notes) {
        notes = static_cast<Note*>(std::calloc(max_notes, sizeof(Note)));
        std::atexit(write_notes);
        signal(SIGTERM, on_term);
        // BENCH_EXIT_AFTER=N: the program leaves after its Nth frame.
        if (const char* n = std::getenv("BENCH_EXIT_AFTER"))
            exit_after = std::atol(n);
    }
    if (notes && note_count < max_notes)
        notes[note_count++] = {now(CLOCK_MONOTONIC), now(CLOCK_PROCESS_CPUTIME_ID),
                               now(CLOCK_THREAD_CPUTIME_ID)};
    // BENCH_FLIP_COUNT: a file that holds the count of frames so far, for
    // a benchmark that watches the program while it runs.
    static int count_file = -2;
    if (count_file == -2) {
        const char* path = std::getenv("BENCH_FLIP_COUNT");
        count_file = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
    }
    if (count_file >= 0) {
        char text[24];
        const int n = std::snprintf(text, sizeof text, "%-12d\n", note_count);
        if (pwrite(count_file, text, static_cast<size_t>(n), 0) != n) {
            // A count lost: the next frame writes it again.
        }
    }
    if (exit_after > 0 && note_count >= exit_after) {
        write_notes();
        _exit(0);
    }
}

// SDL2's own function `name`, from the copy sdl12-compat loaded.
void* sdl2_function(const char* name)
{
    void* lib = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    return lib ? dlsym(lib, name) : nullptr;
}

}  // namespace

extern "C" int SDL_Flip(SDL_Surface* screen)
{
    using Flip = int (*)(SDL_Surface*);
    static Flip real = reinterpret_cast<Flip>(dlsym(RTLD_NEXT, "SDL_Flip"));
    const int result = real(screen);
    note();
    return result;
}

extern "C" int SDL_UpdateWindowSurface(void* window)
{
    using Update = int (*)(void*);
    static Update real = reinterpret_cast<Update>(sdl2_function("SDL_UpdateWindowSurface"));
    const int result = real ? real(window) : -1;
    note();
    return result;
}

extern "C" int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count)
{
    using Update = int (*)(void*, const void*, int);
    static Update real = reinterpret_cast<Update>(sdl2_function("SDL_UpdateWindowSurfaceRects"));
    const int result = real ? real(window, rects, count) : -1;
    note();
    return result;
}
