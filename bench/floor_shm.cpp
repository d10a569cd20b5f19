// bench_floor_shm: the least a desktop game's every frame can cost on X
// without a graphics card. A plain Xlib client that scales a 320x240 16-bit
// frame 3x (nearest neighbour, through a colour table) into a shared-memory
// image and sends it with XShmPutImage, 60 times a second, for SECONDS
// seconds. The frame changes every time (it scrolls), as a game's does. It
// scales with the game's own scaler, so that the two do the same work.
// With "still", the floor of a menu: the 60 passes a second only ask the
// server for events and sleep, and a frame goes once a second.
//
//   bench_floor_shm SECONDS [SCALE [still]]     (DISPLAY set; SCALE 3 by default)
//
// Notes every frame sent as the game's flip clock does: BENCH_FLIP_LOG gets
// "wall_ns process_cpu_ns thread_cpu_ns" a line at exit.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/scaler.h"

namespace {

long long now(clockid_t clock)
{
    timespec ts;
    clock_gettime(clock, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Sleeps to the next 1/60 s mark after `next`, and moves `next` there.
void sleep_until_next(timespec* next)
{
    next->tv_nsec += 16666667;
    if (next->tv_nsec >= 1000000000) {
        next->tv_nsec -= 1000000000;
        ++next->tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, next, nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
    const double seconds = argc >= 2 ? std::atof(argv[1]) : 0;
    const int scale = argc >= 3 ? std::atoi(argv[2]) : 3;
    const bool still = argc >= 4 && std::strcmp(argv[3], "still") == 0;
    if (seconds <= 0 || scale < 1 || scale > 8) {
        std::fprintf(stderr, "usage: bench_floor_shm SECONDS [SCALE [still]]\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d || !XShmQueryExtension(d)) {
        std::fprintf(stderr, "bench_floor_shm: no X display with MIT-SHM\n");
        return 1;
    }
    const int w = 320 * scale, h = 240 * scale;
    const int screen = DefaultScreen(d);
    Visual* visual = DefaultVisual(d, screen);
    const int depth = DefaultDepth(d, screen);
    const Window window = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, w, h, 0, 0, 0);
    XStoreName(d, window, "bench_floor_shm");
    XSelectInput(d, window, StructureNotifyMask);
    XMapWindow(d, window);
    for (XEvent e;;) {
        XNextEvent(d, &e);
        if (e.type == MapNotify)
            break;
    }
    XShmSegmentInfo shm{};
    XImage* image = XShmCreateImage(d, visual, depth, ZPixmap, nullptr, &shm, w, h);
    if (!image || image->bits_per_pixel != 32) {
        std::fprintf(stderr, "bench_floor_shm: needs a 32-bit visual\n");
        return 1;
    }
    shm.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * h, IPC_CREAT | 0600);
    shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
    shm.readOnly = False;
    XShmAttach(d, &shm);
    XSync(d, False);
    shmctl(shm.shmid, IPC_RMID, nullptr);
    const GC gc = XCreateGC(d, window, 0, nullptr);

    // The game's 16-bit pixels (RGB565) to the window's.
    std::vector<std::uint32_t> colours(65536);
    for (std::uint32_t v = 0; v < 65536; ++v) {
        const std::uint32_t r = v >> 11, g = (v >> 5) & 63, b = v & 31;
        colours[v] = ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
    }
    std::vector<std::uint16_t> frame(320 * 240);
    struct Note {
        long long wall, cpu, thread;
    };
    std::vector<Note> notes;
    const long frames = static_cast<long>(seconds * 60);
    notes.reserve(static_cast<size_t>(frames));
    timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (long f = 0; f < frames; ++f) {
        if (still) {
            XPending(d);
            if (f % 60 != 0) {
                sleep_until_next(&next);
                continue;
            }
        }
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                frame[y * 320 + x] = static_cast<std::uint16_t>((x + f) * 97 + y * 31);
        platform::scale_picture(frame.data(), 320 * 2, 320, 240, colours.data(), image->data, image->bytes_per_line, 4,
                                scale);
        XShmPutImage(d, window, gc, image, 0, 0, 0, 0, w, h, False);
        XSync(d, False);
        notes.push_back({now(CLOCK_MONOTONIC), now(CLOCK_PROCESS_CPUTIME_ID), now(CLOCK_THREAD_CPUTIME_ID)});
        sleep_until_next(&next);
    }
    if (const char* path = std::getenv("BENCH_FLIP_LOG")) {
        if (std::FILE* out = std::fopen(path, "w")) {
            for (const Note& n : notes)
                std::fprintf(out, "%lld %lld %lld\n", n.wall, n.cpu, n.thread);
            std::fclose(out);
        }
    }
    XShmDetach(d, &shm);
    XDestroyImage(image);
    shmdt(shm.shmaddr);
    XCloseDisplay(d);
    return 0;
}
