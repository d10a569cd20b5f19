// The arcade results screen and the best-score file: what is shown, in what
// order the music, the win sound and the picture come, when the file is
// written and what it then holds, and how each kind of file content is read.
#include <gtest/gtest.h>

#include <sys/stat.h>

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

// One arcade game to its results screen and back to the main menu. In each
// life the bot passes `gaps` gaps and then lets the columns push the
// ship off; with 0 it leaves the ship at the height where it starts and
// respawns, between two gaps, where it scores nothing. Each results
// screen is confirmed at its first flip.
bot::Commander play_to_results(int gaps, const std::string& shot = "")
{
    bool played = false;
    return [=](const Moment& m) mutable {
        Orders o;
        if (!m.game) {
            if (m.frame->screen == shown::Screen::picture)
                o.shot = shot;
            o.stop = played && m.frame->screen == shown::Screen::menu;
            return o;
        }
        played = true;
        // A death cashes the combo in and clears it: each life passes its gaps.
        o.stick = gaps == 0 ? bot::Stick::idle
                            : combo >= gaps ? bot::Stick::block : bot::Stick::steer;
        o.collect_items = false;
        return o;
    };
}

std::string results_script(int gaps)
{
    replay::Sandbox box;
    long long next = 0;
    const replay::Flight flight =
        replay::fly(box, replay::arcade_opening(1, 1, &next), play_to_results(gaps), 10000);
    if (!flight.ok) {
        ADD_FAILURE() << flight.error;
        return "";
    }
    return flight.script + "end " + std::to_string(flight.flips) + "\n";
}

// Made once: the course, and so each game, is the same in every run.
const std::string& scoreless_game()
{
    static const std::string script = results_script(0);
    return script;
}

const std::string& scoring_game()
{
    static const std::string script = results_script(3);
    return script;
}

struct Results {
    replay::Result run;
    std::vector<std::string> after_game;  // from the last game frame to the end
    std::string score_text;
    std::string best_text;
    int frames = 0;
};

Results run_results(const replay::Sandbox& box, const std::string& script)
{
    Results out;
    out.run = box.run(script);
    EXPECT_EQ(out.run.status, 0) << out.run.errors;
    const std::vector<size_t> games = trace_scan::positions(out.run.trace, "game");
    const std::vector<size_t> pictures = trace_scan::positions(out.run.trace, "picture");
    if (games.empty() || pictures.empty()) {
        ADD_FAILURE() << "no game or no results screen";
        return out;
    }
    out.after_game = trace_scan::between(out.run.trace, games.back(), out.run.trace.lines.size(), true);
    const json::Value& texts = out.run.trace.lines[pictures.back()]["texts"];
    if (texts.size() == 2) {
        out.score_text = texts[0].s();
        out.best_text = texts[1].s();
    } else {
        ADD_FAILURE() << "results texts: " << texts.dump();
    }
    out.frames = static_cast<int>(pictures.size());
    return out;
}

TEST(Results, WithoutAFileTheBestIsZeroAndANilScoreIsNoNewBest)
{
    replay::Sandbox box;
    ASSERT_FALSE(box.exists("score.sav"));
    const Results r = run_results(box, scoreless_game());
    ASSERT_EQ(r.score_text, "0");
    EXPECT_EQ(r.best_text, "0");
    EXPECT_EQ(join(r.after_game), join({"music_halt", "picture score.png", "menu"}));
    EXPECT_FALSE(box.exists("score.sav"));
    EXPECT_EQ(r.run.trace.frames("menu").back()->operator[]("sel").i(), 1);
}

// The music stops, the win sound plays, the new-best picture shows the score
// (with the last life's combo cashed in) over the old best, and the file
// holds the bare digits.
TEST(Results, WithoutAFileAnyScoreIsANewBestAndIsWritten)
{
    replay::Sandbox box;
    const Results r = run_results(box, scoring_game());
    ASSERT_NE(r.score_text, "0");
    EXPECT_EQ(r.best_text, "0");
    EXPECT_EQ(join(r.after_game), join({"music_halt", "effect win.wav", "picture high_score.png", "menu"}));
    EXPECT_EQ(box.read_file("score.sav"), r.score_text);
    const std::vector<const json::Value*> games = r.run.trace.frames("game");
    ASSERT_FALSE(games.empty());
    ASSERT_EQ((*games.back())["life"].i(), 1);
    EXPECT_GT(std::stoll(r.score_text), (*games.back())["score"].i());
}

// Around the score S that the scoring game makes: strictly greater is a new
// best; equal or lower leaves the file as it was.
struct AroundCase {
    const char* name;
    long long offset;  // the file holds S + offset
    const char* line_end;
    bool new_best;
};

const AroundCase around_cases[] = {
    {"one_below", -1, "", true},
    {"equal", 0, "\n", false},
    {"equal_bare", 0, "", false},
    {"one_above", 1, "\n", false},
};

TEST(Results, OnlyAStrictlyGreaterScoreIsANewBest)
{
    // The score this game makes, from a run without a file.
    std::string score;
    {
        replay::Sandbox first;
        score = run_results(first, scoring_game()).score_text;
    }
    ASSERT_FALSE(score.empty());
    for (const AroundCase& c : around_cases) {
        SCOPED_TRACE(c.name);
        const std::string best = std::to_string(std::stoll(score) + c.offset);
        const std::string contents = best + c.line_end;
        replay::Sandbox box;
        box.write_file("score.sav", contents);
        const Results r = run_results(box, scoring_game());
        ASSERT_EQ(r.score_text, score);
        EXPECT_EQ(r.best_text, best) << "the best as it stood before the game";
        if (c.new_best) {
            EXPECT_EQ(join(r.after_game), join({"music_halt", "effect win.wav", "picture high_score.png", "menu"}));
            EXPECT_EQ(box.read_file("score.sav"), score);
        } else {
            EXPECT_EQ(join(r.after_game), join({"music_halt", "picture score.png", "menu"}));
            EXPECT_EQ(box.read_file("score.sav"), contents);
        }
    }
}

// What the results screen reads from each kind of file, with a score of 0:
// the best shown is the file's number, or 0 (the value before the first
// results screen of the run) when the read fails; the file is never written.
struct ReadCase {
    const char* name;
    const char* contents;  // null: no file
    const char* shown;
};

const ReadCase read_cases[] = {
    {"two_spaces_and_a_line_end", "  42\n", "42"},
    {"plus_sign", "+42", "42"},
    {"trailing_letters", "42abc", "42"},
    {"leading_zeros", "007", "7"},
    {"empty", "", "0"},
    {"letters", "abc", "0"},
    {"minus", "-5", "0"},
    {"one_past_the_largest", "4294967296", "0"},
    {"largest", "4294967295", "4294967295"},
    {"missing", nullptr, "0"},
};

TEST(Results, ShowsTheNumberReadFromEachKindOfFileOrTheBestSoFar)
{
    for (const ReadCase& c : read_cases) {
        SCOPED_TRACE(c.name);
        replay::Sandbox box;
        if (c.contents)
            box.write_file("score.sav", c.contents);
        const Results r = run_results(box, scoreless_game());
        ASSERT_EQ(r.score_text, "0");
        EXPECT_EQ(r.best_text, c.shown);
        EXPECT_EQ(join(r.after_game), join({"music_halt", "picture score.png", "menu"}));
        if (c.contents)
            EXPECT_EQ(box.read_file("score.sav"), c.contents);
        else
            EXPECT_FALSE(box.exists("score.sav"));
    }
}

// A directory where the file should be: it can be neither read nor written.
// The first game's score still becomes the best in memory, with the new-best
// picture; the second game, which scores nothing, shows it as the best.
TEST(Results, TheBestOfTheRunOutlivesAFileThatCannotBeReadOrWritten)
{
    replay::Sandbox box;
    ASSERT_EQ(mkdir(box.path("score.sav").c_str(), 0755), 0);
    int game = 0;
    bool in_game = false;
    bool blocking = false;
    const replay::Flight flight = replay::fly(
        box, "at 0 press 15\n",
        [&](const Moment& m) {
            Orders o;
            if (!m.game) {
                if (m.frame->screen == shown::Screen::menu && in_game) {
                    in_game = false;
                    ++game;
                }
                o.stop = game == 2;
                if (m.frame->screen != shown::Screen::splash)
                    bot::walk_menus(m, 2, o);
                return o;
            }
            in_game = true;
            blocking = blocking || combo >= 3;
            o.stick = game == 1 ? bot::Stick::idle
                                : blocking ? bot::Stick::block : bot::Stick::steer;
            o.collect_items = false;
            return o;
        },
        10000);
    ASSERT_TRUE(flight.ok) << flight.error;
    const replay::Result r = box.run(flight.script + "end " + std::to_string(flight.flips) + "\n");
    ASSERT_EQ(r.status, 0) << r.errors;

    const std::vector<const json::Value*> pictures = r.trace.frames("picture");
    ASSERT_EQ(pictures.size(), 2u);
    const json::Value& first = *pictures[0];
    const json::Value& second = *pictures[1];
    EXPECT_EQ(first["file"].s(), "high_score.png");
    const std::string best = first["texts"][0].s();
    ASSERT_NE(best, "0");
    EXPECT_EQ(first["texts"][1].s(), "0");
    EXPECT_EQ(second["file"].s(), "score.png");
    EXPECT_EQ(second["texts"][0].s(), "0");
    EXPECT_EQ(second["texts"][1].s(), best);
    struct stat st;
    ASSERT_EQ(stat(box.path("score.sav").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

// The picture at (0, 0) with the score text at (0, 90) and the best-score
// text at (0, 170) over it: with a black picture, the grey of the texts
// shows where each was drawn. Both pictures: a score of 0 under a best of
// 4294967295, and a new best over a best of 0.
TEST(Results, TheScoreAndTheBestAreDrawnAtTheirPlacesOverThePicture)
{
    const pictures::Rgba black{0, 0, 0};
    const pictures::Rgba grey{200, 200, 200};
    for (const char* picture : {"score.png", "high_score.png"}) {
        SCOPED_TRACE(picture);
        replay::Sandbox box;
        box.remove_file(picture);
        ASSERT_TRUE(pictures::write_bmp(box.path(picture), pictures::Picture(320, 240, black)));
        const bool new_best = std::string(picture) == "high_score.png";
        if (!new_best)
            box.write_file("score.sav", "4294967295");
        long long next = 0;
        const replay::Flight flight = replay::fly(box, replay::arcade_opening(1, 1, &next),
                                                        play_to_results(new_best ? 3 : 0, "results.bmp"), 10000);
        ASSERT_TRUE(flight.ok) << flight.error;
        const Results r = run_results(box, flight.script + "end " + std::to_string(flight.flips) + "\n");
        ASSERT_EQ(r.frames, 1);
        EXPECT_EQ(r.run.trace.frames("picture").back()->operator[]("file").s(), picture);
        const pictures::Picture shot = pictures::read_bmp(box.path("results.bmp"));
        ASSERT_EQ(shot.w, 320);

        // Per band of rows: how many pixels are grey, the leftmost grey
        // column, and that everything else is the picture's black.
        struct Band {
            int top, bottom, grey = 0, left = 320;
        };
        Band bands[] = {{0, 90}, {90, 170}, {170, 240}};
        int other = 0;
        for (Band& b : bands) {
            for (int y = b.top; y < b.bottom; ++y) {
                for (int x = 0; x < 320; ++x) {
                    if (pictures::near(shot.at(x, y), grey)) {
                        ++b.grey;
                        b.left = std::min(b.left, x);
                    } else if (!pictures::near(shot.at(x, y), black)) {
                        ++other;
                    }
                }
            }
        }
        EXPECT_EQ(other, 0);
        EXPECT_EQ(bands[0].grey, 0) << "nothing above the score";
        EXPECT_GT(bands[1].grey, 0) << "the score from y = 90";
        EXPECT_GT(bands[2].grey, 0) << "the best from y = 170";
        EXPECT_LT(bands[1].left, 16);
        EXPECT_LT(bands[2].left, 16);
        // The best "4294967295" is far wider than the score "0".
        if (!new_best) {
            EXPECT_GT(bands[2].grey, 3 * bands[1].grey);
        }
    }
}

// Only button 15 ends the screen; the others, the sound and pause buttons
// among them, are taken and dropped.
TEST(Results, TheScreenIgnoresEveryButtonButFifteen)
{
    replay::Sandbox box;
    long long next = 0;
    bool played = false;
    int result_flips = 0;
    const replay::Flight flight = replay::fly(
        box, replay::arcade_opening(1, 1, &next),
        [&](const Moment& m) {
            Orders o;
            o.stick = bot::Stick::idle;
            if (m.game) {
                played = true;
                return o;
            }
            if (m.frame->screen == shown::Screen::picture) {
                o.confirm_pictures = false;
                if (++result_flips == 1) {
                    o.presses = {button::up,      button::down,        button::start,
                                 button::select,  button::volume_down, button::volume_up,
                                 button::up_left, button::down_left};
                    o.releases = {button::Y};
                } else if (result_flips == 3) {
                    o.presses = {button::Y};
                }
            }
            o.stop = played && m.frame->screen == shown::Screen::menu;
            return o;
        },
        10000);
    ASSERT_TRUE(flight.ok) << flight.error;
    const Results r = run_results(box, flight.script + "end " + std::to_string(flight.flips) + "\n");
    ASSERT_EQ(r.score_text, "0");
    EXPECT_EQ(r.frames, 3);
    EXPECT_EQ(join(r.after_game),
              join({"music_halt", "picture score.png", "picture score.png", "picture score.png", "menu"}));
    EXPECT_EQ(r.run.trace.frames("menu").back()->operator[]("sel").i(), 1);
}

}  // namespace
