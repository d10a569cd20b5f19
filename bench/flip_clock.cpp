// libbench_flip_clock.so: preloaded into a program, it notes the clocks
// right after each SDL_Flip returns, and writes them at exit to the file
// named by BENCH_FLIP_LOG, one flip a line: "wall_ns process_cpu_ns
// thread_cpu_ns" (CLOCK_MONOTONIC, CLOCK_PROCESS_CPUTIME_ID, and the CPU
// time of the thread that flips). Nothing is written during the run, so the
// notes cost three clock reads a flip.
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>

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

}  // namespace

extern "C" int SDL_Flip(SDL_Surface* screen)
{
    using Flip = int (*)(SDL_Surface*);
    static Flip real = reinterpret_cast<Flip>(dlsym(RTLD_NEXT, "SDL_Flip"));
    const int result = real(screen);
    if (!notes) {
        notes = static_cast<Note*>(std::calloc(max_notes, sizeof(Note)));
        std::atexit(write_notes);
    }
    if (notes && note_count < max_notes)
        notes[note_count++] = {now(CLOCK_MONOTONIC), now(CLOCK_PROCESS_CPUTIME_ID),
                               now(CLOCK_THREAD_CPUTIME_ID)};
    return result;
}
