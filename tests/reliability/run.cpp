/*
 * Starts programs as child processes with a chosen environment, directory, user and limits, and
 * reports how they ended and what they wrote. run builds the argument and environment arrays,
 * forks, polls the child against its time limit, and then reads standard output and error back
 * from temporary files into an Outcome. run_all lets several threads call run, sharing an atomic
 * index and a result vector sized beforehand.
 */
#include "reliability/run.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace reliability {

namespace {

// Everything the child needs is prepared before fork: between fork and exec
// only async-signal-safe calls are made, so threads may run commands at once.
struct Prepared {
    std::vector<std::string> argv_storage;
    std::vector<std::string> env_storage;
    // Pointers into the strings above. Moving a Prepared hands over the vectors' buffers and keeps
    // them valid; a copy would point into the original's strings.
    std::vector<char*> argv;
    std::vector<char*> envp;
};

Prepared prepare(const Command& command)
{
    Prepared p;
    p.argv_storage = command.argv;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool drop = false;
        // An override replaces the inherited entry: with LANG=C in env, an inherited LANG=de is
        // dropped here and LANG=C is appended below.
        for (const std::string& u : command.unset)
            drop = drop || u == name;
        for (const auto& kv : command.env)
            drop = drop || kv.first == name;
        if (!drop)
            p.env_storage.push_back(entry);
    }
    for (const auto& kv : command.env)
        p.env_storage.push_back(kv.first + "=" + kv.second);
    for (std::string& a : p.argv_storage)
        p.argv.push_back(&a[0]);
    p.argv.push_back(nullptr);
    for (std::string& e : p.env_storage)
        p.envp.push_back(&e[0]);
    p.envp.push_back(nullptr);
    return p;
}

std::string read_all(int fd)
{
    std::string out;
    char chunk[4096];
    // The child's descriptors share this file offset, so after its writes it stands at the end.
    lseek(fd, 0, SEEK_SET);
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0)
        out.append(chunk, static_cast<size_t>(n));
    return out;
}

}  // namespace

bool Outcome::clean_exit(int expected) const
{
    // A sanitizer can report and still let the program exit with the expected status, hence the
    // search. A run that never started keeps status -1, which matches no real exit status.
    return !timed_out && signal == 0 && status == expected && !has_sanitizer_report(errors);
}

std::string Outcome::describe() const
{
    std::ostringstream s;
    // Tested before the signal, because a run killed at the limit normally has signal 9 recorded
    // too.
    if (timed_out)
        s << "hung (killed at the time limit)";
    else if (signal != 0)
        s << "killed by signal " << signal << " (" << strsignal(signal) << ")";
    else
        s << "exit " << status;
    if (!errors.empty()) {
        // The head of standard error, where a sanitizer's report starts.
        std::istringstream in(errors);
        std::string line;
        for (int i = 0; i < 25 && std::getline(in, line); ++i)
            s << "\n    | " << line;
    }
    return s.str();
}

Outcome run(const Command& command)
{
    Outcome outcome;
    Prepared p = prepare(command);
    unsigned uid = 0;
    unsigned gid = 0;
    if (command.unprivileged && !nobody_ids(&uid, &gid)) {
        outcome.errors = "no user \"nobody\" to run as";
        return outcome;
    }

    char errors_path[] = "/tmp/gaprunner-stderr-XXXXXX";
    char output_path[] = "/tmp/gaprunner-stdout-XXXXXX";
    const int errors_fd = mkstemp(errors_path);
    const int output_fd = mkstemp(output_path);
    if (errors_fd < 0 || output_fd < 0) {
        outcome.errors = "cannot make files for standard output and error";
        if (errors_fd >= 0)
            close(errors_fd);
        if (output_fd >= 0)
            close(output_fd);
        return outcome;
    }
    unlink(errors_path);
    unlink(output_path);

    const pid_t pid = fork();
    if (pid == 0) {
        const int null_in = open("/dev/null", O_RDONLY);
        if (null_in >= 0)
            dup2(null_in, 0);
        dup2(output_fd, 1);
        dup2(errors_fd, 2);
        if (command.unprivileged) {
            // The groups go first: after setuid the process may no longer change them.
            if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
                _exit(125);
        }
        if (!command.dir.empty() && chdir(command.dir.c_str()) != 0)
            _exit(126);
        // As a shell starts a program: the default handling of every signal.
        struct sigaction default_handling {};
        // An ignored signal stays ignored across exec, so it has to be reset here.
        default_handling.sa_handler = SIG_DFL;
        for (int number : {SIGPIPE, SIGXFSZ, SIGINT, SIGTERM})
            sigaction(number, &default_handling, nullptr);
        // The limit applies to the redirected output files as well.
        if (command.file_size_limit >= 0) {
            const rlimit limit{static_cast<rlim_t>(command.file_size_limit),
                               static_cast<rlim_t>(command.file_size_limit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(126);
        }
        execve(p.argv[0], p.argv.data(), p.envp.data());
        // Reached when execve fails; _exit leaves alone the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    if (pid < 0) {
        close(errors_fd);
        close(output_fd);
        outcome.errors = "cannot fork";
        return outcome;
    }

    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(command.timeout_seconds);
    int raw = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &raw, WNOHANG);
        if (done == pid)
            break;
        // Tested after waitpid, so a child already seen to have ended is not called hung. Until it
        // is reaped its pid cannot be reused, so the kill hits no other process.
        if (std::chrono::steady_clock::now() > limit) {
            kill(pid, SIGKILL);
            waitpid(pid, &raw, 0);
            outcome.timed_out = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(raw))
        outcome.status = WEXITSTATUS(raw);
    else if (WIFSIGNALED(raw))
        outcome.signal = WTERMSIG(raw);
    outcome.errors = read_all(errors_fd);
    outcome.output = read_all(output_fd);
    close(errors_fd);
    close(output_fd);
    return outcome;
}

std::vector<Outcome> run_all(const std::vector<Command>& commands, int jobs)
{
    std::vector<Outcome> outcomes(commands.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < std::max(1, jobs); ++w) {
        workers.emplace_back([&] {
            // With 3 commands and 2 workers, indexes 0 to 2 are run, and 3 and 4 end the workers.
            for (size_t i = next++; i < commands.size(); i = next++)
                outcomes[i] = run(commands[i]);
        });
    }
    for (std::thread& t : workers)
        t.join();
    return outcomes;
}

int worker_count()
{
    // Zero, a negative or an unreadable number means the CPU count, or 2 where that is unknown.
    const long jobs = env_number("GAPRUNNER_TEST_JOBS", 0);
    if (jobs > 0)
        return static_cast<int>(jobs);
    const unsigned cpus = std::thread::hardware_concurrency();
    return cpus > 0 ? static_cast<int>(cpus) : 2;
}

bool has_sanitizer_report(const std::string& errors)
{
    return errors.find("Sanitizer") != std::string::npos ||
           errors.find("runtime error:") != std::string::npos;
}

long env_number(const char* name, long fallback)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return fallback;
    char* end = nullptr;
    const long n = std::strtol(value, &end, 10);
    // The whole text must be a number: "8x" stops at the x and gives the fallback.
    return (end && *end == '\0') ? n : fallback;
}

bool nobody_ids(unsigned* uid, unsigned* gid)
{
    const passwd* pw = getpwnam("nobody");
    if (!pw)
        return false;
    *uid = pw->pw_uid;
    *gid = pw->pw_gid;
    return true;
}

}  // namespace reliability
