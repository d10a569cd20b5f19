// Loading pictures, seen on the screen: cyan is transparent in every
// picture (BMP sprites and full-screen PNGs alike), a PNG's alpha channel is
// dropped, and a missing file leaves its slot empty while the game goes on.
// The fixture replaces the pictures it looks at with flat colours.
#include <gtest/gtest.h>

#include <string>

#include "support/pictures.h"
#include "support/replay.h"

using pictures::Picture;
using pictures::Rgba;
using replay::Sandbox;

namespace {

const Rgba background_colour = pictures::blue;
const Rgba menu_colour = pictures::white;
const Rgba ship_colour = pictures::green;
const Rgba item_colour = pictures::yellow;
const Rgba block_colour = {128, 0, 0, 255};
const Rgba pause_colour = pictures::magenta;
const Rgba option_colour = pictures::yellow;

// The ship's cyan window, relative to its top-left corner.
const int hole_x = 12, hole_y = 8, hole_w = 8, hole_h = 8;
// The pause picture's cyan window, over a part of the game frame that shows
// only the background (no ship, column, item, icon or text there).
const int window_x = 10, window_y = 40, window_w = 50, window_h = 160;

class LoadImage : public ::testing::Test {
protected:
    void SetUp() override
    {
        replace_png("background1.png", Picture(1280, 240, background_colour), false);
        replace_png("menu_background.png", Picture(320, 240, menu_colour), false);

        Picture ship(32, 24, ship_colour);
        ship.fill(hole_x, hole_y, hole_w, hole_h, pictures::cyan);
        replace_bmp("ship1.bmp", ship);
        replace_bmp("item1.bmp", Picture(24, 24, item_colour));
        replace_bmp("block1.bmp", Picture(40, 30, block_colour));

        Picture pause(320, 240, pause_colour);
        pause.fill(window_x, window_y, window_w, window_h, pictures::cyan);
        replace_png("pause.png", pause, false);

        // Entry 1 of the menu, with an alpha channel: see the alpha test.
        Picture option(60, 40, option_colour);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                option.set(x, y, x < 30 ? Rgba{255, 255, 0, 0} : Rgba{255, 255, 0, 128});
        option.fill(30, 20, 30, 20, pictures::cyan);
        replace_png("option1.png", option, true);
    }

    void replace_png(const char* name, const Picture& p, bool alpha)
    {
        box.remove_file(name);
        ASSERT_TRUE(pictures::write_png(box.path(name), p, alpha)) << name;
    }

    void replace_bmp(const char* name, const Picture& p)
    {
        box.remove_file(name);
        ASSERT_TRUE(pictures::write_bmp(box.path(name), p)) << name;
    }

    Picture shot(const char* name) const
    {
        Picture p = pictures::read_bmp(box.path(name));
        EXPECT_EQ(p.w, 320) << name;
        EXPECT_EQ(p.h, 240) << name;
        return p;
    }

    Sandbox box;
};

// In the game, the ship's cyan window shows the background through it, in
// the ship and in every life icon, which is the same picture.
TEST_F(LoadImage, CyanPixelsOfABmpAreTransparent)
{
    long long next = 0;
    std::string script = "# the first arcade frame, with a holed ship\n" +
                         replay::arcade_opening(1, 1, &next);
    script += "shot " + std::to_string(next + 1) + " game.bmp\n";
    script += "end " + std::to_string(next + 2) + "\n";
    const replay::Result r = box.run(script);
    ASSERT_EQ(r.status, 0) << r.errors;
    const json::Value* line = r.trace.frame_at(next);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ((*line)["screen"].s(), "game");
    const int x = static_cast<int>((*line)["ship"][0].i());
    const int y = static_cast<int>((*line)["ship"][1].i());
    const Picture p = shot("game.bmp");
    if (p.w != 320)
        return;

    EXPECT_EQ(pictures::count_near(p, x + hole_x, y + hole_y, hole_w, hole_h, background_colour),
              hole_w * hole_h)
        << "the hole shows the background";
    EXPECT_EQ(pictures::count_near(p, x, y, 32, 24, ship_colour), 32 * 24 - hole_w * hole_h)
        << "the rest of the ship is drawn";
    // The last of the five life icons, at (128, 0), has no text over it.
    EXPECT_EQ(pictures::count_near(p, 128 + hole_x, hole_y, hole_w, hole_h, background_colour),
              hole_w * hole_h);
    EXPECT_EQ(pictures::count_near(p, 128, 0, 32, 24, ship_colour), 32 * 24 - hole_w * hole_h);
}

// The pause picture is drawn over the last game frame; its cyan window
// leaves that frame visible.
TEST_F(LoadImage, CyanPixelsOfAFullScreenPngAreTransparent)
{
    long long next = 0;
    std::string script = "# pause a game: the pause picture has a cyan window\n" +
                         replay::arcade_opening(1, 1, &next);
    script += "at " + std::to_string(next + 2) + " press 8\n";
    script += "shot " + std::to_string(next + 3) + " pause.bmp\n";
    script += "end " + std::to_string(next + 5) + "\n";
    const replay::Result r = box.run(script);
    ASSERT_EQ(r.status, 0) << r.errors;
    const json::Value* line = r.trace.frame_at(next + 2);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ((*line)["screen"].s(), "pause");
    const Picture p = shot("pause.bmp");
    if (p.w != 320)
        return;
    const int window = window_w * window_h;
    EXPECT_EQ(pictures::count_near(p, window_x, window_y, window_w, window_h, background_colour),
              window);
    EXPECT_EQ(pictures::count_near(p, 0, 0, 320, 240, pause_colour), 320 * 240 - window);
}

// Entry 1's picture is transparent everywhere by its alpha channel and half
// transparent in a corner; drawn, it is opaque but for its cyan quarter.
TEST_F(LoadImage, AlphaChannelOfAPngIsDropped)
{
    const replay::Result r = box.run(
        "# the main menu with an entry picture that has an alpha channel\n"
        "at 0 press 15\n"
        "shot 3 menu.bmp\n"
        "end 4\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const json::Value* line = r.trace.frame_at(2);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ((*line)["screen"].s(), "menu");
    ASSERT_EQ((*line)["sel"].i(), 1);
    const Picture p = shot("menu.bmp");
    if (p.w != 320)
        return;
    EXPECT_EQ(pictures::count_near(p, 132, 142, 30, 40, option_colour), 30 * 40)
        << "alpha 0 is drawn opaque";
    EXPECT_EQ(pictures::count_near(p, 162, 142, 30, 20, option_colour), 30 * 20)
        << "alpha 128 is drawn opaque";
    EXPECT_EQ(pictures::count_near(p, 162, 162, 30, 20, menu_colour), 30 * 20)
        << "cyan stays transparent";
    EXPECT_EQ(pictures::count_near(p, 0, 0, 320, 240, menu_colour), 320 * 240 - 60 * 40 + 30 * 20)
        << "nothing else is drawn over the menu background";
}

// Pictures that are not there: the menu entry, the ship and the pause
// picture. Their screens draw nothing in their place, and the program goes
// on through a whole game with a pause.
TEST_F(LoadImage, MissingPicturesDrawNothingAndTheGameGoesOn)
{
    box.remove_file("option1.png");
    box.remove_file("ship1.bmp");
    box.remove_file("pause.png");
    long long next = 0;
    std::string script = "# no entry picture, no ship, no pause picture\n"
                         "shot 3 menu.bmp\n" +
                         replay::arcade_opening(1, 1, &next);
    const long long pause = next + 10;
    script += "shot " + std::to_string(next + 1) + " game.bmp\n";
    script += "at " + std::to_string(pause) + " press 8\n";
    script += "at " + std::to_string(pause + 3) + " press 8\n";
    script += "at " + std::to_string(pause + 5) + " press 4\n";
    script += "end " + std::to_string(pause + 40) + "\n";
    const replay::Result r = box.run(script);
    ASSERT_EQ(r.status, 0) << r.errors;

    const Picture menu = shot("menu.bmp");
    if (menu.w == 320) {
        EXPECT_EQ(pictures::count_near(menu, 0, 0, 320, 240, menu_colour), 320 * 240);
    }

    const json::Value* first = r.trace.frame_at(next);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ((*first)["screen"].s(), "game");
    const int x = static_cast<int>((*first)["ship"][0].i());
    const int y = static_cast<int>((*first)["ship"][1].i());
    const Picture game = shot("game.bmp");
    if (game.w == 320) {
        EXPECT_EQ(pictures::count_near(game, x, y, 32, 24, background_colour), 32 * 24);
        EXPECT_EQ(pictures::count_near(game, 0, 0, 320, 240, ship_colour), 0);
    }

    EXPECT_FALSE(r.trace.frames("pause").empty());
    const auto games = r.trace.frames("game");
    ASSERT_FALSE(games.empty());
    EXPECT_GT((*games.back())["flip"].i(), pause + 30) << "the game goes on after the pause";
    EXPECT_EQ((*games.back())["dirs"][3].i(), 1) << "and still takes its buttons";
    EXPECT_GT((*games.back())["ship"][1].i(), 108);
}

// Without its picture the splash still shows "Loading..." and hands over to
// the menu.
TEST(LoadImageSplash, MissingSplashPictureStillEndsOnAPress)
{
    Sandbox box;
    box.remove_file("competition.png");
    const replay::Result r = box.run("# no splash picture\nat 2 press 6\nend 8\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    std::vector<long long> texts;
    for (const json::Value* f : r.trace.frames("splash"))
        texts.push_back((*f)["text"].i());
    EXPECT_EQ(texts, (std::vector<long long>{0, 0, 1}));
    const json::Value* menu = r.trace.frame_at(3);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ((*menu)["screen"].s(), "menu");
}

}  // namespace
