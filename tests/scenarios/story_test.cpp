// Story mode from the set-up to the credits, played by the bot and
// replayed once: the level thresholds and the values of each level, the
// loads, pictures and music of every change in their order, the lives, the
// direction flags after the pictures, an item effect cut short by a level
// change, and the ending that runs in one step. Then the story's game over
// and a level change with the sound off.
#include <gtest/gtest.h>

#include <memory>

#include "globals.h"
#include "bot/menus.h"
#include "support/flight.h"
#include "support/pictures.h"
#include "support/replay.h"
#include "support/trace_scan.h"

using bot::Moment;
using bot::Orders;
using trace_scan::join;

namespace {

struct LevelChange {
    int from;
    int threshold;
    int item_freq;
    int speed;
    const char* music;
    std::vector<std::string> pictures;  // the first is shown poll first, the others draw first
};

const LevelChange changes[] = {
    {1, 30, 15, 2, "level2.wav", {"story2.png", "story_image3.png", "story_image4.png"}},
    {2, 60, 5, 3, "level3.wav", {"story3.png", "story_image5.png", "story_image6.png"}},
    {3, 80, 15, 3, "level4.wav", {"story4.png", "story_image7.png"}},
    {4, 90, 5, 4, "level5.wav", {"story5.png"}},
    {5, 100, 15, 4, "level6.wav", {"story6.png", "story_image11.png", "story_image12.png"}},
    {6, 110, 5, 5, "level7.wav", {"story7.png", "story_image13.png", "story_image14.png"}},
};
const int conclusion_threshold = 120;

// Each level's item, block and background pictures are replaced by flat
// colours of their own, so that a screenshot shows which were loaded.
struct LevelColours {
    pictures::Rgba item, block, background;
};

const LevelColours level_colours[] = {
    {{240, 120, 0}, {240, 0, 0}, {120, 0, 0}},
    {{120, 240, 0}, {0, 240, 0}, {0, 120, 0}},
    {{0, 120, 240}, {0, 0, 240}, {0, 0, 120}},
    {{240, 0, 120}, {240, 240, 0}, {120, 120, 0}},
    {{120, 0, 240}, {240, 0, 240}, {120, 0, 120}},
    {{240, 120, 120}, {0, 240, 120}, {0, 120, 120}},
    {{120, 120, 240}, {240, 240, 240}, {120, 120, 120}},
};

void replace_picture(const replay::Sandbox& box, const std::string& name, int w, int h, pictures::Rgba c)
{
    box.remove_file(name);  // the link, never the data behind it
    if (!pictures::write_bmp(box.path(name), pictures::Picture(w, h, c)))
        ADD_FAILURE() << "cannot write " << name;
}

std::string level_shot(int lvl) { return "level" + std::to_string(lvl) + ".bmp"; }

int threshold_of(int lvl) { return lvl >= 1 && lvl <= 6 ? changes[lvl - 1].threshold : conclusion_threshold; }

// The level in which an item is spent just before the level ends.
const int item_level = 2;

// The whole story. The bot steers and collects items; before each
// level change it presses the diagonal up button 1 in the step before the
// last column leaves, so that a direction is held into the change; in level
// 2 it spends an item one column before the end. After the credits it stops
// on the main menu.
struct PlayStory {
    int shot_level = 0;
    int held_for_level = 0;
    bool item_spent = false;
    bool played = false;
    int menu_flips = 0;

    Orders operator()(const Moment& m)
    {
        Orders o;
        if (!m.game) {
            if (m.frame->screen == shown::Screen::menu && played && ++menu_flips >= 3)
                o.stop = true;
            return o;
        }
        played = true;
        if (level != shot_level) {
            o.shot = level_shot(level);
            shot_level = level;
        }
        const GameState& g = *m.game;
        const int thr = threshold_of(level);
        if (level == item_level && columns == thr - 1 && items > 0 && item_use == 0 && !item_spent) {
            o.presses.push_back(button::Y);
            item_spent = true;
        }
        const bool last_column_leaves_next = g.cols[0].wall.x + g.cols[0].wall.width - speed < 1;
        if (level <= 6 && columns == thr - 1 && last_column_leaves_next && held_for_level != level) {
            o.presses.push_back(button::up_left);
            held_for_level = level;
        }
        return o;
    }
};

// One steered story to the credits, played by the bot and replayed
// once; each check reads the one trace. (A single test, so that a test
// runner that starts one process per test still plays it once.)
class StoryRun {
public:
    // False, with the reason, when the run itself could not be made.
    bool play(std::string* why);

    void check_set_up() const;
    void check_thresholds() const;
    void check_level_values() const;
    void check_change_sequences() const;
    void check_course_kept() const;
    void check_level_pictures() const;
    void check_directions_cleared() const;
    void check_item_effect_cancelled() const;
    void check_lives() const;
    void check_ending() const;

private:
    const replay::Trace& trace() const { return run_.trace; }
    long long at(size_t position, const char* key) const { return trace_scan::value(trace(), position, key); }
    const json::Value& line(size_t position) const { return trace().lines[position]; }

    // The position in games_ of the first game frame of `lvl`, or npos.
    size_t first_of_level(int lvl) const
    {
        for (size_t k = 0; k < games_.size(); ++k) {
            if (at(games_[k], "level") == lvl)
                return k;
        }
        return std::string::npos;
    }

    replay::Sandbox box_;
    replay::Result run_;
    std::vector<size_t> games_;
};

bool StoryRun::play(std::string* why)
{
    for (int lvl = 1; lvl <= 7; ++lvl) {
        const LevelColours& c = level_colours[lvl - 1];
        const std::string n = std::to_string(lvl);
        replace_picture(box_, "item" + n + ".bmp", 24, 24, c.item);
        replace_picture(box_, "block" + n + ".bmp", 40, 30, c.block);
        replace_picture(box_, "background" + n + ".png", 1280, 240, c.background);
    }
    long long next = 0;
    if (!replay::fly_and_replay(box_, replay::story_opening(&next), PlayStory(), 40000, &run_, why))
        return false;
    games_ = trace_scan::positions(trace(), "game");
    return true;
}

void StoryRun::check_set_up() const
{
    ASSERT_FALSE(games_.empty());
    const std::vector<size_t> menus = trace_scan::positions(trace(), "menu");
    ASSERT_FALSE(menus.empty());
    ASSERT_LT(menus.front(), games_.front());
    size_t menu = menus.front();
    for (size_t p : menus)
        if (p < games_.front())
            menu = p;
    const std::vector<std::string> expected = {
        "music_load level1.wav", "picture story1.png", "picture story_image1.png", "music_play"};
    EXPECT_EQ(join(trace_scan::between(trace(), menu, games_.front(), true)), join(expected));

    const size_t first = games_.front();
    EXPECT_EQ(at(first, "mode"), 0);
    EXPECT_EQ(at(first, "level"), 1);
    EXPECT_EQ(at(first, "life"), 2);
    EXPECT_EQ(at(first, "item_freq"), 5);
    EXPECT_EQ(at(first, "speed"), 2);
    EXPECT_EQ(at(first, "ship_speed"), 2);
    EXPECT_EQ(at(first, "items"), 0);
    EXPECT_EQ(at(first, "item_use"), 0);
    EXPECT_EQ(at(first, "combo_state"), 0);
    EXPECT_EQ(line(first)["hud"].size(), 0u);
}

// Exact equality, tested at the top of each step: the level ends in the
// step after the one whose column recycling reached the threshold, and the
// count never goes past it.
void StoryRun::check_thresholds() const
{
    for (const LevelChange& c : changes) {
        SCOPED_TRACE("level " + std::to_string(c.from));
        const size_t k = first_of_level(c.from + 1);
        ASSERT_NE(k, std::string::npos);
        ASSERT_GT(k, 0u);
        EXPECT_EQ(at(games_[k - 1], "level"), c.from);
        EXPECT_EQ(at(games_[k - 1], "columns"), c.threshold);
        EXPECT_EQ(at(games_[k], "columns"), 0);
        for (size_t p : games_) {
            if (at(p, "level") == c.from) {
                ASSERT_LE(at(p, "columns"), c.threshold) << "flip " << at(p, "flip");
            }
        }
    }
}

void StoryRun::check_level_values() const
{
    for (const LevelChange& c : changes) {
        SCOPED_TRACE("level " + std::to_string(c.from + 1));
        const size_t k = first_of_level(c.from + 1);
        ASSERT_NE(k, std::string::npos);
        const size_t before = games_[k - 1];
        const size_t after = games_[k];
        EXPECT_EQ(at(after, "item_freq"), c.item_freq);
        EXPECT_EQ(at(after, "speed"), c.speed);
        EXPECT_EQ(at(after, "ship_speed"), c.speed);
        EXPECT_EQ(at(after, "item_use"), 0);
        EXPECT_EQ(at(after, "life"), at(before, "life") + 1);
    }
}

// The loads come before the pictures, the first picture is shown poll first
// (the bot confirms at its first flip, so it is flipped twice), the
// others draw first (once each), and the new music starts after them.
void StoryRun::check_change_sequences() const
{
    for (const LevelChange& c : changes) {
        SCOPED_TRACE("level " + std::to_string(c.from + 1));
        const size_t k = first_of_level(c.from + 1);
        ASSERT_NE(k, std::string::npos);
        std::vector<std::string> expected = {"music_halt", std::string("music_load ") + c.music};
        expected.push_back("picture " + c.pictures[0]);
        expected.push_back("picture " + c.pictures[0]);
        for (size_t i = 1; i < c.pictures.size(); ++i)
            expected.push_back("picture " + c.pictures[i]);
        expected.push_back("music_play");
        EXPECT_EQ(join(trace_scan::between(trace(), games_[k - 1], games_[k], false)), join(expected));
    }
}

// The course is not rebuilt: the step of the change scrolls the same columns
// on at the new speed.
void StoryRun::check_course_kept() const
{
    for (const LevelChange& c : changes) {
        SCOPED_TRACE("level " + std::to_string(c.from + 1));
        const size_t k = first_of_level(c.from + 1);
        ASSERT_NE(k, std::string::npos);
        const json::Value& before = line(games_[k - 1]);
        const json::Value& after = line(games_[k]);
        for (size_t col = 0; col < 4; ++col) {
            EXPECT_EQ(after["cols"][col][0].i(), before["cols"][col][0].i() - c.speed) << "column " << col + 1;
            EXPECT_EQ(after["cols"][col][1].i(), before["cols"][col][1].i());
            EXPECT_EQ(after["cols"][col][2].i(), before["cols"][col][2].i());
        }
    }
}

bool inside(int x, int y, int left, int top, int w, int h)
{
    return x >= left && x < left + w && y >= top && y < top + h;
}

// The first frame of each level draws the course with that level's item,
// blocks and background.
void StoryRun::check_level_pictures() const
{
    for (int lvl = 1; lvl <= 7; ++lvl) {
        SCOPED_TRACE("level " + std::to_string(lvl));
        const size_t k = first_of_level(lvl);
        ASSERT_NE(k, std::string::npos);
        const json::Value& f = line(games_[k]);
        const pictures::Picture shot = pictures::read_bmp(box_.path(level_shot(lvl)));
        ASSERT_FALSE(shot.empty()) << "no screenshot";
        const LevelColours& want = level_colours[lvl - 1];
        const int life_w = static_cast<int>(f["life"].i()) * 32;
        const int stock_w = static_cast<int>(f["items"].i()) * 64;
        auto hud = [&](int x, int y) { return inside(x, y, 0, 0, life_w, 24) || inside(x, y, 0, 216, stock_w, 24); };
        auto on_column = [&](int x) {
            for (size_t c = 0; c < 4; ++c) {
                const int cx = static_cast<int>(f["cols"][c][0].i());
                if (x >= cx && x < cx + 40)
                    return true;
            }
            return false;
        };
        const int sx = static_cast<int>(f["ship"][0].i()), sy = static_cast<int>(f["ship"][1].i());
        const int ix = static_cast<int>(f["item"][0].i()), iy = static_cast<int>(f["item"][1].i());

        int blocks = 0;
        for (size_t c = 0; c < 4; ++c) {
            const int cx = static_cast<int>(f["cols"][c][0].i());
            if (cx < 0 || cx + 40 > 320)
                continue;
            for (int slot = 1; slot <= 8; ++slot) {
                const int x = cx + 20, y = 30 * slot - 15;
                if (slot == f["cols"][c][1].i() || slot == f["cols"][c][2].i() || hud(x, y))
                    continue;
                ++blocks;
                EXPECT_TRUE(pictures::near(shot.at(x, y), want.block))
                    << "block at " << x << "," << y << ": " << pictures::describe(shot.at(x, y));
            }
        }
        EXPECT_GT(blocks, 0);

        int background = 0;
        for (int y = 30; y < 210; y += 30) {
            for (int x = 3; x < 320; x += 7) {
                if (on_column(x) || hud(x, y) || inside(x, y, sx, sy, 32, 24) || inside(x, y, ix, iy, 24, 24))
                    continue;
                ++background;
                EXPECT_TRUE(pictures::near(shot.at(x, y), want.background))
                    << "background at " << x << "," << y << ": " << pictures::describe(shot.at(x, y));
            }
        }
        EXPECT_GT(background, 0);

        const int cx = ix + 12, cy = iy + 12;
        if (cx >= 0 && cx < 320 && cy >= 0 && cy < 240 && !on_column(cx) && !hud(cx, cy) &&
            !inside(cx, cy, sx, sy, 32, 24)) {
            EXPECT_TRUE(pictures::near(shot.at(cx, cy), want.item)) << "item: " << pictures::describe(shot.at(cx, cy));
        }
    }
}

// The bot holds button 1 into every change; the flags are cleared, and
// the pictures took every event, so the ship keeps its height.
void StoryRun::check_directions_cleared() const
{
    for (const LevelChange& c : changes) {
        SCOPED_TRACE("level " + std::to_string(c.from + 1));
        const size_t k = first_of_level(c.from + 1);
        ASSERT_NE(k, std::string::npos);
        const json::Value& before = line(games_[k - 1]);
        const json::Value& after = line(games_[k]);
        ASSERT_EQ(before["dirs"][1].i(), 1) << "button 1 held before the change";
        for (size_t d = 0; d < 6; ++d)
            EXPECT_EQ(after["dirs"][d].i(), 0) << "flag " << d;
        EXPECT_EQ(after["ship"][1].i(), before["ship"][1].i());
    }
}

void StoryRun::check_item_effect_cancelled() const
{
    const size_t k = first_of_level(item_level + 1);
    ASSERT_NE(k, std::string::npos);
    const size_t before = games_[k - 1];
    ASSERT_EQ(at(before, "item_use"), 1) << "the bot found no item to spend";
    EXPECT_EQ(at(before, "speed"), 1);
    EXPECT_EQ(at(before, "original_speed"), 2);
    const long long stock = at(before, "items");
    EXPECT_EQ(at(games_[k], "item_use"), 0);
    EXPECT_EQ(at(games_[k], "speed"), 3);
    EXPECT_GE(at(games_[k], "items"), stock);
    // Well past the effect's three seconds the level's speed still holds.
    for (size_t j = k; j < games_.size() && at(games_[j], "t") < at(games_[k], "t") + 5000; ++j) {
        ASSERT_EQ(at(games_[j], "speed"), 3) << "flip " << at(games_[j], "flip");
        ASSERT_EQ(at(games_[j], "ship_speed"), 3) << "flip " << at(games_[j], "flip");
        ASSERT_EQ(at(games_[j], "item_use"), 0) << "flip " << at(games_[j], "flip");
    }
}

// Two lives to start and one more at each change, without limit; the
// bot loses none.
void StoryRun::check_lives() const
{
    int deaths = 0;
    for (size_t k = 1; k < games_.size(); ++k) {
        if (at(games_[k], "life") < at(games_[k - 1], "life"))
            ++deaths;
    }
    ASSERT_EQ(deaths, 0);
    for (int lvl = 1; lvl <= 7; ++lvl) {
        const size_t k = first_of_level(lvl);
        ASSERT_NE(k, std::string::npos);
        EXPECT_EQ(at(games_[k], "life"), lvl + 1) << "level " << lvl;
    }
}

// The conclusion, the credits and the return to the menu in one step: no
// game frame after the last one of level 7, no music started.
void StoryRun::check_ending() const
{
    ASSERT_FALSE(games_.empty());
    const size_t last = games_.back();
    EXPECT_EQ(at(last, "level"), 7);
    EXPECT_EQ(at(last, "columns"), conclusion_threshold);
    size_t menu = 0;
    for (size_t i = last + 1; i < trace().lines.size() && !menu; ++i) {
        if (line(i).has("screen") && line(i)["screen"].s() == "menu")
            menu = i;
    }
    ASSERT_NE(menu, 0u) << "no main menu after the story";
    const std::vector<std::string> expected = {
        "music_halt",
        "picture conclusion.png",
        "picture conclusion.png",
        "picture story_image15.png",
        "picture story_image16.png",
        "picture credits.png",
        "picture credits.png",
    };
    EXPECT_EQ(join(trace_scan::between(trace(), last, menu, true)), join(expected));
    EXPECT_EQ(line(menu)["sel"].i(), 1);
    EXPECT_EQ(join(trace_scan::between(trace(), menu, trace().lines.size(), true)),
              join({"menu", "menu"}))
        << "nothing plays after the story";
}

TEST(Story, SevenLevelsToTheCreditsAndTheMainMenu)
{
    StoryRun run;
    std::string why;
    ASSERT_TRUE(run.play(&why)) << why;
    {
        SCOPED_TRACE("the set-up loads the first level and shows its two pictures before the music");
        run.check_set_up();
    }
    {
        SCOPED_TRACE("each level ends in the step after its column count reaches the threshold");
        run.check_thresholds();
    }
    {
        SCOPED_TRACE("each level change sets the table values and one more life");
        run.check_level_values();
    }
    {
        SCOPED_TRACE("each level change stops the music loads shows its pictures and starts the new music");
        run.check_change_sequences();
    }
    {
        SCOPED_TRACE("a level change keeps the course and scrolls it at the new speed");
        run.check_course_kept();
    }
    {
        SCOPED_TRACE("each level draws its own item block and background pictures");
        run.check_level_pictures();
    }
    {
        SCOPED_TRACE("directions held into a level change are cleared after its pictures");
        run.check_directions_cleared();
    }
    {
        SCOPED_TRACE("an item effect running at a level change ends without restoring its speed");
        run.check_item_effect_cancelled();
    }
    {
        SCOPED_TRACE("lives grow by one a level");
        run.check_lives();
    }
    {
        SCOPED_TRACE("the conclusion the credits and the return to the menu follow in one step");
        run.check_ending();
    }
}

// An idle ship is pushed off twice: the first death sounds, the last does
// not; then the music stops and the game-over picture, poll first, leads to
// the main menu.
TEST(StoryGameOver, TheLastLifeLostShowsTheGameOverPictureAndReturnsToTheMenu)
{
    replay::Sandbox box;
    long long next = 0;
    bool played = false;
    const replay::Flight flight = replay::fly(
        box, replay::story_opening(&next),
        [&](const Moment& m) {
            Orders o;
            o.stick = bot::Stick::block;
            played = played || m.game;
            o.stop = played && m.frame->screen == shown::Screen::menu;
            return o;
        },
        5000);
    ASSERT_TRUE(flight.ok) << flight.error;
    const replay::Result r = box.run(flight.script + "end " + std::to_string(flight.flips) + "\n");
    ASSERT_EQ(r.status, 0) << r.errors;

    const std::vector<size_t> games = trace_scan::positions(r.trace, "game");
    ASSERT_FALSE(games.empty());
    const size_t last = games.back();
    EXPECT_EQ(trace_scan::value(r.trace, last, "life"), 1);
    EXPECT_EQ(trace_scan::value(r.trace, last, "level"), 1);
    const std::vector<std::string> deaths = {"effect death.wav"};
    EXPECT_EQ(join(trace_scan::without_game_frames(trace_scan::between(r.trace, games.front(), last, true))),
              join(deaths))
        << "one death sound, for the first life";
    const std::vector<std::string> ending = {"music_halt", "picture game_over.png",
                                             "picture game_over.png", "menu"};
    EXPECT_EQ(join(trace_scan::between(r.trace, last, r.trace.lines.size(), true)), join(ending));
    const std::vector<size_t> menus = trace_scan::positions(r.trace, "menu");
    EXPECT_EQ(trace_scan::value(r.trace, menus.back(), "sel"), 1);
}

// Sound off in level 1: the change resumes and halts the paused music, loads
// the next one and starts nothing; the next "sound on" starts the new music
// from its beginning. A press of 15 already queued when the change begins
// ends its first (poll-first) picture screen after one flip.
TEST(StorySound, ALevelChangeWithTheSoundOffLoadsTheNextMusicButStartsNothing)
{
    replay::Sandbox box;
    long long next = 0;
    bool switched_off = false;
    bool switched_on = false;
    const replay::Flight flight = replay::fly(
        box, replay::story_opening(&next),
        [&](const Moment& m) {
            Orders o;
            if (!m.game)
                return o;
            if (level == 1 && columns == 10 && !switched_off) {
                o.presses.push_back(button::volume_down);
                switched_off = true;
            }
            // Queued before the step of the change: the first picture
            // screen takes it, and is shown once.
            if (level == 1 && columns == 30)
                o.presses.push_back(button::Y);
            if (level == 2 && columns == 2 && !switched_on) {
                o.presses.push_back(button::volume_up);
                switched_on = true;
            }
            o.stop = level == 2 && columns == 3;
            return o;
        },
        10000);
    ASSERT_TRUE(flight.ok) << flight.error;
    const replay::Result r = box.run(flight.script + "end " + std::to_string(flight.flips) + "\n");
    ASSERT_EQ(r.status, 0) << r.errors;

    const std::vector<size_t> games = trace_scan::positions(r.trace, "game");
    size_t change = 0;
    for (size_t k = 1; k < games.size() && !change; ++k) {
        if (trace_scan::value(r.trace, games[k], "level") == 2)
            change = k;
    }
    ASSERT_NE(change, 0u);
    EXPECT_EQ(trace_scan::value(r.trace, games[change - 1], "sound_state"), 0);
    EXPECT_EQ(trace_scan::value(r.trace, games[change], "sound_state"), 0);
    const std::vector<std::string> expected = {
        "music_resume", "music_halt", "music_load level2.wav", "picture story2.png",
        "picture story_image3.png", "picture story_image4.png"};
    EXPECT_EQ(join(trace_scan::between(r.trace, games[change - 1], games[change], true)), join(expected));

    // From the first game frame to the end: the music's whole story.
    const std::vector<std::string> music = trace_scan::between(r.trace, games.front(), r.trace.lines.size(), false);
    std::vector<std::string> calls;
    for (const std::string& w : music) {
        if (w.rfind("music", 0) == 0)
            calls.push_back(w);
    }
    const std::vector<std::string> whole = {"music_pause", "music_resume", "music_halt",
                                            "music_load level2.wav", "music_play"};
    EXPECT_EQ(join(calls), join(whole));
    EXPECT_EQ(trace_scan::value(r.trace, games.back(), "sound_state"), 1);
}

}  // namespace
