// Start-up and the splash: which events end it, how often "Loading..." is
// shown, what the screen holds then, and the two ways out of the program
// (SDL that cannot start, and the leave sequence without a launcher).
#include <gtest/gtest.h>


#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/pictures.h"
#include "support/replay.h"

using replay::Sandbox;

namespace {

struct SplashRun {
    std::vector<long long> texts;  // "text" of each splash frame, in order
    long long first_menu_flip = -1;
    long long first_menu_sel = -1;
    bool splash_after_menu = false;
};

SplashRun splash_of(const replay::Trace& trace)
{
    SplashRun s;
    for (const json::Value* f : trace.all_frames()) {
        const std::string screen = (*f)["screen"].s();
        if (screen == "splash") {
            if (s.first_menu_flip >= 0)
                s.splash_after_menu = true;
            else
                s.texts.push_back((*f)["text"].i());
        } else if (screen == "menu" && s.first_menu_flip < 0) {
            s.first_menu_flip = (*f)["flip"].i();
            s.first_menu_sel = (*f)["sel"].i();
        }
    }
    return s;
}

struct SplashCase {
    const char* what;
    const char* script;
    std::vector<long long> texts;
    long long first_menu_flip;
};

// The scripts end well after the menu has come up, with nothing pressed
// there, so the first menu frame shows entry 1 unless the splash let an
// event through.
const SplashCase splash_cases[] = {
    {"button 15 queued before the splash", "at 0 press 15\n", {0, 1}, 2},
    {"button 4 (menu: next) ends it and the menu does not see it", "at 0 press 4\n", {0, 1}, 2},
    {"button 18", "at 0 press 18\n", {0, 1}, 2},
    {"button 255", "at 0 press 255\n", {0, 1}, 2},
    {"a press after five splash frames", "at 5 press 7\n", {0, 0, 0, 0, 0, 1}, 6},
    {"releases do not end it",
     "at 0 release 3\nat 2 release 15\nat 4 release 200\nat 6 press 2\n",
     {0, 0, 0, 0, 0, 0, 1}, 7},
    {"a release then a press in one pass", "at 3 release 9\nat 3 press 9\n", {0, 0, 0, 1}, 4},
    {"two presses in one pass show Loading twice", "at 0 press 1\nat 0 press 2\n", {0, 1, 1}, 3},
    {"a press queued by the pass's own flip is taken in that pass",
     "at 0 press 4\nat 1 press 5\n", {0, 1, 1}, 3},
    {"a press right after the Loading flip is taken by the splash too",
     "at 0 press 4\nat 2 press 5\n", {0, 1, 1}, 3},
    {"a release right after the Loading flip is dropped", "at 0 press 4\nat 2 release 4\n",
     {0, 1}, 2},
};

class Splash : public ::testing::TestWithParam<SplashCase> {};

TEST_P(Splash, EndsAfterThePassWithAButtonPress)
{
    const SplashCase& c = GetParam();
    SCOPED_TRACE(c.what);
    Sandbox box;
    const std::string script = std::string("# the splash: ") + c.what + "\n" + c.script + "end 12\n";
    const replay::Result r = box.run(script);
    ASSERT_EQ(r.status, 0) << r.errors;
    const SplashRun s = splash_of(r.trace);
    EXPECT_EQ(s.texts, c.texts);
    EXPECT_EQ(s.first_menu_flip, c.first_menu_flip) << "nothing else is flipped before the menu";
    EXPECT_EQ(s.first_menu_sel, 1);
    EXPECT_FALSE(s.splash_after_menu);
    const json::Value* menu = r.trace.frame_at(11);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ((*menu)["screen"].s(), "menu");
    EXPECT_EQ((*menu)["sel"].i(), 1) << "the splash's events never reach the menu";
}

INSTANTIATE_TEST_SUITE_P(Events, Splash, ::testing::ValuesIn(splash_cases));

// With no press at all the splash waits, flip after flip.
TEST(SplashWait, WithoutAPressItNeverEnds)
{
    Sandbox box;
    const replay::Result r = box.run("# no press: the splash for ever\nat 3 release 15\nend 40\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const SplashRun s = splash_of(r.trace);
    EXPECT_EQ(s.texts, std::vector<long long>(40, 0));
    EXPECT_EQ(s.first_menu_flip, -1);
}

// The pictures on the screen: the splash alone, then the same picture with
// the text drawn from (90, 90), in the text colour.
class SplashPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        box.remove_file("competition.png");
        ASSERT_TRUE(pictures::write_png(box.path("competition.png"),
                                        pictures::Picture(320, 240, pictures::red), false));
    }

    // The smallest box holding every pixel that is not the splash's red.
    struct Bounds {
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
        int other = 0;  // not red and not the text colour
        int text = 0;
    };

    static Bounds not_red(const pictures::Picture& p)
    {
        Bounds b;
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                const pictures::Rgba c = p.at(x, y);
                if (pictures::near(c, pictures::red))
                    continue;
                if (pictures::near(c, pictures::text_grey))
                    ++b.text;
                else
                    ++b.other;
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
        }
        return b;
    }

    Sandbox box;
};

TEST_F(SplashPicture, QueuedPressShowsThePictureOnceThenWithLoading)
{
    const replay::Result r = box.run(
        "# a press queued before the splash: the picture, then the picture with the text\n"
        "at 0 press 15\n"
        "shot 1 splash.bmp\n"
        "shot 2 loading.bmp\n"
        "end 3\n");
    ASSERT_EQ(r.status, 0) << r.errors;

    const pictures::Picture plain = pictures::read_bmp(box.path("splash.bmp"));
    ASSERT_EQ(plain.w, 320);
    ASSERT_EQ(plain.h, 240);
    EXPECT_EQ(pictures::count_near(plain, 0, 0, 320, 240, pictures::red), 320 * 240);

    const pictures::Picture loading = pictures::read_bmp(box.path("loading.bmp"));
    ASSERT_EQ(loading.w, 320);
    const Bounds b = not_red(loading);
    EXPECT_GT(b.text, 100) << "the text is drawn";
    EXPECT_EQ(b.other, 0) << "only the text colour is drawn over the picture";
    EXPECT_GE(b.x0, 90);
    EXPECT_GE(b.y0, 90);
    EXPECT_LT(b.x0, 110) << "the text starts at x = 90";
    EXPECT_LT(b.y0, 140) << "the text starts at y = 90";
}

TEST_F(SplashPicture, LaterPressLeavesThePictureUntilItsPass)
{
    const replay::Result r = box.run(
        "# the splash alone until the press at flip 4\n"
        "at 4 press 3\n"
        "shot 1 s1.bmp\nshot 4 s4.bmp\nshot 5 s5.bmp\n"
        "end 6\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    for (const char* name : {"s1.bmp", "s4.bmp"}) {
        const pictures::Picture p = pictures::read_bmp(box.path(name));
        ASSERT_EQ(p.w, 320) << name;
        EXPECT_EQ(pictures::count_near(p, 0, 0, 320, 240, pictures::red), 320 * 240) << name;
    }
    const pictures::Picture p = pictures::read_bmp(box.path("s5.bmp"));
    const Bounds b = not_red(p);
    EXPECT_GT(b.text, 100);
    EXPECT_GE(b.x0, 90);
    EXPECT_GE(b.y0, 90);
}

// ---- the ways out ---------------------------------------------------------

// A video or audio driver that does not exist makes SDL's start fail: the
// program ends with status 1 and shows nothing.
TEST(StartUp, SdlThatCannotStartEndsWithStatusOneAndShowsNothing)
{
    for (const char* driver : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}) {
        SCOPED_TRACE(driver);
        Sandbox box;
        const replay::Result r = box.run("at 0 press 15\nend 10\n", {}, {{driver, "no-such-driver"}});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.trace.all_frames().empty());
    }
}

// Entry 3 of the main menu releases everything and leaves; with no launcher
// to run the program ends with status 0.
TEST(StartUp, LeavingFromTheMenuEndsWithStatusZero)
{
    Sandbox box;
    const replay::Result r = box.run(
        "# splash, then the third menu entry\n"
        "at 0 press 8\n"
        "at 3 press 0\n"
        "at 4 press 15\n"
        "end 50\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const json::Value* end = r.trace.end();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ((*end)["end"].s(), "launcher");
    const auto frames = r.trace.all_frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ((*frames.back())["screen"].s(), "menu");
    EXPECT_EQ((*frames.back())["sel"].i(), 3);
    EXPECT_LT((*end)["flip"].i(), 10);
}

}  // namespace
