// bench_measure: runs a program and reports what it cost, on one line:
//   start_ns wall_ms user_ms sys_ms maxrss_kb status
// start_ns is CLOCK_MONOTONIC just before the program is started (the zero
// of the flip notes of libbench_flip_clock.so); maxrss_kb is the peak
// resident memory of the program (not of this wrapper).
//
//   bench_measure [--preload LIB] -- PROGRAM ARGS...
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

long long monotonic_ns()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

double ms(const timeval& tv) { return tv.tv_sec * 1000.0 + tv.tv_usec / 1000.0; }

}  // namespace

int main(int argc, char** argv)
{
    const char* preload = nullptr;
    int i = 1;
    if (i + 1 < argc && std::strcmp(argv[i], "--preload") == 0) {
        preload = argv[i + 1];
        i += 2;
    }
    if (i >= argc || std::strcmp(argv[i], "--") != 0 || i + 1 >= argc) {
        std::fprintf(stderr, "usage: bench_measure [--preload LIB] -- PROGRAM ARGS...\n");
        return 2;
    }
    char** program = argv + i + 1;
    if (preload) {
        std::string value = preload;
        if (const char* old = std::getenv("LD_PRELOAD"))
            value = value + ":" + old;
        setenv("LD_PRELOAD", value.c_str(), 1);
    }

    const long long start = monotonic_ns();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        return 1;
    }
    if (pid == 0) {
        execvp(program[0], program);
        std::perror(program[0]);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) < 0) {
        std::perror("wait4");
        return 1;
    }
    const long long end = monotonic_ns();
    std::printf("%lld %.1f %.1f %.1f %ld %d\n", start, (end - start) / 1e6, ms(usage.ru_utime),
                ms(usage.ru_stime), usage.ru_maxrss,
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return 0;
}
