// The desktop's screenshot key: a screenshot that cannot be written says so
// on one line and the game goes on; one that can is a whole PNG file.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <string>

#include "platform/screenshot.h"
#include "support/replay.h"

namespace {

struct ShotCase {
    const char* what;
    long file_size_limit;  // bytes, SIGXFSZ ignored; negative: none
    bool taken_first;      // gaprunner-001.png already stands there
    bool saved;
    const char* name;      // the file saved, or named in the line
    const char* error;     // the error in the line
};

const ShotCase shot_cases[] = {
    {"room to spare", -1, false, true, "gaprunner-001.png", ""},
    {"the first number taken", -1, true, true, "gaprunner-002.png", ""},
    {"a full disk at the first byte", 0, false, false, "gaprunner-001.png", "File too large"},
    {"a full disk within the picture", 2000, false, false, "gaprunner-001.png", "File too large"},
};

void PrintTo(const ShotCase& c, std::ostream* out) { *out << c.what; }

class Screenshot : public ::testing::TestWithParam<ShotCase> {};

// Takes the screenshot in a child (the limit is the child's), with its
// standard error on a pipe; the child's status says whether the call came
// back (the game goes on) and what it returned.
TEST_P(Screenshot, IsSavedWholeOrReportedOnOneLine)
{
    const ShotCase& c = GetParam();
    replay::Sandbox box("");
    if (c.taken_first)
        box.write_file("gaprunner-001.png", "the player's own");
    int err[2];
    ASSERT_EQ(pipe(err), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(err[1], 2);
        close(err[0]);
        close(err[1]);
        if (chdir(box.dir().c_str()) != 0)
            _exit(3);
        if (c.file_size_limit >= 0) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(c.file_size_limit), static_cast<rlim_t>(c.file_size_limit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(3);
        }
        SDL_Surface* frame = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xf800, 0x07e0, 0x001f, 0);
        if (!frame)
            _exit(3);
        // Something a compressor cannot fold into a few bytes.
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                static_cast<Uint16*>(frame->pixels)[y * frame->pitch / 2 + x] =
                    static_cast<Uint16>((x * 7919 + y * 104729) ^ (x * y));
        int number = 1;
        const bool saved = platform::save_numbered_screenshot(frame, &number);
        SDL_FreeSurface(frame);
        _exit(saved ? 0 : 1);
    }
    close(err[1]);
    std::string errors;
    char chunk[1024];
    ssize_t n;
    while ((n = read(err[0], chunk, sizeof chunk)) > 0)
        errors.append(chunk, static_cast<size_t>(n));
    close(err[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 2)
        << c.what << ": the screenshot did not come back, status " << status;
    EXPECT_EQ(WEXITSTATUS(status) == 0, c.saved) << c.what;
    if (c.saved) {
        EXPECT_EQ(errors, "") << c.what;
        const std::string png = box.read_file(c.name);
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n") << c.what;
        EXPECT_NE(png.find("IEND"), std::string::npos) << c.what << ": the file is cut short";
    } else {
        EXPECT_EQ(errors, std::string("gaprunner: cannot save the screenshot ") + c.name + ": " + c.error + "\n")
            << c.what;
        EXPECT_FALSE(box.exists(c.name)) << c.what << ": a partial file was left";
    }
    if (c.taken_first) {
        EXPECT_EQ(box.read_file("gaprunner-001.png"), "the player's own") << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Desktop, Screenshot, ::testing::ValuesIn(shot_cases),
                         [](const ::testing::TestParamInfo<ShotCase>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace
