// The player's settings file: what each file gives, and what is said of
// it. A bad line is named and ignored, every other line used, the
// defaults fill in the rest; no file leaves an action without its keys.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/desktop_controls.h"
#include "platform/settings_file.h"
#include "platform/settings_folder.h"
#include "support/replay.h"

using platform::ControlMap;
using platform::Settings;

namespace {

// A row states only what differs from the defaults: `expect` is applied to a freshly built
// `Settings`, and the outcome is compared with what the parser made of `text`. A row whose file
// changes nothing passes `nothing`.
struct FileCase {
    const char* name;
    // A `std::string` and not a plain pointer, because one row holds NUL bytes in its text and
    // another is built at run time.
    std::string text;
    // What the file changes of the defaults.
    std::function<void(Settings&)> expect;
    // Each complaint, in order, as it starts after "f.ini".
    std::vector<std::string> complaints;
};

void nothing(Settings&) {}

std::string describe(const ControlMap& m)
{
    std::string s;
    for (const auto& a : platform::settings_actions()) {
        s += std::string(a.name) + ":";
        for (SDLKey k : m.keys[a.button])
            s += " " + std::to_string(k);
        s += " |";
        for (int p : m.pad[a.button])
            s += " " + std::to_string(p);
        s += "\n";
    }
    return s;
}

// The rows fix how lines compete. An accepted line replaces the action's whole default list and
// takes its keys away from other actions' defaults, but it loses to an earlier line of the file. A
// refused line is refused whole: "up = Up, Joy" leaves up with all its defaults, and "down = I, K"
// does not give down the K either.
TEST(SettingsFile, EachFileGivesWhatItSaysAndNamesItsBadLines)
{
    // The comment line alone is 70 * 1024 = 71680 bytes, above the limit of 65536. The valid "up =
    // I" behind it would show in the controls if the text were parsed to its end all the same.
    const std::string too_long = "[keys]\n" + std::string(70 * 1024, '#') + "\nup = I\n";
    const FileCase cases[] = {
        {"empty", "", nothing, {}},
        {"comments and blank lines only", "# mine\n\n   \n\t# indented\n", nothing, {}},
        {"one key for up", "[keys]\nup = I\n", [](Settings& s) { s.controls.keys[button::up] = {SDLK_i}; }, {}},
        {"several keys, any case, spaces", "[KEYS]\n  UP=keypad 8 ,w,  Left Shift  \n",
         [](Settings& s) { s.controls.keys[button::up] = {SDLK_KP8, SDLK_w, SDLK_LSHIFT}; }, {}},
        {"an AZERTY player's Z and S", "[keys]\nup = Z\ndown = S\n",
         [](Settings& s) {
             // Up has Up, W and Keypad 8 by default; the one key given replaces all three.
             s.controls.keys[button::up] = {SDLK_z};
             s.controls.keys[button::down] = {SDLK_s};
             s.controls.keys[button::A] = {};  // Z was button A's, which does nothing
         },
         {}},
        {"a key taken from another action's defaults", "[keys]\npause = Space\n",
         [](Settings& s) {
             // Space is one of confirm's three default keys, and confirm is `button::Y`. It loses
             // only that one and keeps Return and Keypad Enter.
             s.controls.keys[button::start] = {SDLK_SPACE};
             s.controls.keys[button::Y] = {SDLK_RETURN, SDLK_KP_ENTER};
         },
         {}},
        {"CRLF line ends", "[keys]\r\nup = I\r\n", [](Settings& s) { s.controls.keys[button::up] = {SDLK_i}; }, {}},
        {"punctuation and the comma", "[keys]\nsound_on = =, Comma\nsound_off = -, /\n",
         [](Settings& s) {
             // The line is split at its first "=", so the second one can be the value. The comma
             // separates keys, so the comma key itself has to be written as a word.
             s.controls.keys[button::volume_up] = {SDLK_EQUALS, SDLK_COMMA};
             s.controls.keys[button::volume_down] = {SDLK_MINUS, SDLK_SLASH};
         },
         {}},
        {"an empty value keeps the default", "[keys]\nconfirm =\n", nothing, {}},
        {"a pad's A and B swapped", "[pad]\nconfirm = b\nbutton_b = a\n",
         [](Settings& s) {
             // Button a is free for the second line because confirm's line has already replaced
             // its default a with b.
             s.controls.pad[button::Y] = {1};
             s.controls.pad[button::B] = {0};
         },
         {}},
        {"the window", "[window]\nscale = 2\nfullscreen = yes\n",
         [](Settings& s) {
             s.scale = 2;
             s.fullscreen = true;
         },
         {}},
        {"an unknown key", "[keys]\nup = Up, Joy\ndown = K\n",
         [](Settings& s) { s.controls.keys[button::down] = {SDLK_k}; },
         {":2: unknown key \"Joy\"; the line is ignored"}},
        {"F12 is the screenshot's", "[keys]\nconfirm = F12\n", nothing,
         {":2: F12 takes screenshots and presses no button; the line is ignored"}},
        {"an unknown pad button", "[pad]\nconfirm = triangle\n", nothing,
         {":2: unknown pad button \"triangle\"; the line is ignored"}},
        {"an unknown action", "[keys]\njump = J\nup = I\n",
         [](Settings& s) { s.controls.keys[button::up] = {SDLK_i}; },
         {":2: unknown action \"jump\"; the line is ignored"}},
        {"a line without =", "[keys]\nup I\n", nothing,
         {":2: no \"=\" between a name and a value; the line is ignored"}},
        {"an action twice", "[keys]\nup = I\n\nup = K\n",
         [](Settings& s) { s.controls.keys[button::up] = {SDLK_i}; },
         {":4: \"up\" was given already on line 2; the line is ignored"}},
        {"a key for two actions", "[keys]\nup = I\ndown = I, K\n",
         [](Settings& s) { s.controls.keys[button::up] = {SDLK_i}; },
         {":3: \"I\" is up's already; the line is ignored"}},
        {"a key twice in a line", "[keys]\nup = I, i\n", nothing, {":2: \"i\" is given twice; the line is ignored"}},
        {"a pad button for two actions", "[pad]\nconfirm = b\npause = b\n",
         [](Settings& s) {
             // Confirm takes b from button B, which held it only by default and is left with
             // nothing. Pause asks for b after a line of the file has claimed it, so pause keeps
             // its default.
             s.controls.pad[button::Y] = {1};
             s.controls.pad[button::B] = {};
         },
         {":3: \"b\" is confirm's already; the line is ignored"}},
        {"outside a section", "up = I\n[keys]\ndown = K\n",
         [](Settings& s) { s.controls.keys[button::down] = {SDLK_k}; },
         {":1: outside a section ([keys], [pad] or [window]); the line is ignored"}},
        {"an unknown section and its lines", "[mouse]\nup = I\nwhatever\n[keys]\ndown = K\n",
         [](Settings& s) { s.controls.keys[button::down] = {SDLK_k}; },
         {":1: unknown section [mouse] (its lines are ignored); the line is ignored"}},
        {"a section not closed", "[keys\nup = I\n", nothing,
         {":1: a section's name is not closed by \"]\" (its lines are ignored); the line is ignored"}},
        {"bad window values", "[window]\nscale = 17\nfullscreen = maybe\nborder = 1\nscale = 2\n",
         [](Settings& s) { s.scale = 2; },
         {":2: scale takes a whole number from 0 to 16, not \"17\"; the line is ignored",
          ":3: fullscreen takes yes or no, not \"maybe\"; the line is ignored",
          ":4: unknown setting \"border\"; the line is ignored"}},
        {"not text", std::string("[keys]\nup = I\n\0\x01\x02", 17), nothing,
         {": not a text file: not read, the defaults are used"}},
        {"too long", too_long, nothing, {": longer than 64 KiB: not read, the defaults are used"}},
    };
    for (const FileCase& c : cases) {
        // A new list for each row, so that one row's complaints cannot turn up in the next.
        std::vector<std::string> complaints;
        // No file is opened here: "f.ini" is just the name that the complaints begin with.
        const Settings got = platform::parse_settings(c.text, "f.ini", &complaints);
        Settings want;
        c.expect(want);
        EXPECT_EQ(describe(got.controls), describe(want.controls)) << c.name;
        EXPECT_EQ(got.scale, want.scale) << c.name;
        EXPECT_EQ(got.fullscreen, want.fullscreen) << c.name;
        std::vector<std::string> expected;
        // A complaint goes on with ":2: " when it is about a line and with ": " when it is about
        // the whole file, so the prefix is joined on without a separator.
        for (const std::string& what : c.complaints)
            expected.push_back("f.ini" + what);
        // The lists are compared whole, so a complaint too many, one missing or two in the wrong
        // order fails the row.
        EXPECT_EQ(complaints, expected) << c.name;
    }
}

TEST(SettingsFile, ManyBadLinesAreSaidUpToALimitThenCounted)
{
    std::string text = "[keys]\n";
    for (int i = 0; i < 30; ++i)
        text += "nonsense\n";
    std::vector<std::string> complaints;
    platform::parse_settings(text, "f.ini", &complaints);
    // An assertion that ends the test, since the next two lines index into the list.
    ASSERT_EQ(complaints.size(), 21u);
    EXPECT_EQ(complaints[19], "f.ini:21: no \"=\" between a name and a value; the line is ignored");
    EXPECT_EQ(complaints[20], "f.ini: 10 more lines ignored");
}

// The file written on the first run gives the defaults back, names every
// action in both sections, and has a comment above each line.
TEST(SettingsFile, TheDefaultFileReadsBackAsTheDefaults)
{
    const Settings defaults;
    const std::string text = platform::settings_text(defaults);
    std::vector<std::string> complaints;
    const Settings read = platform::parse_settings(text, "f.ini", &complaints);
    EXPECT_EQ(complaints, std::vector<std::string>());
    EXPECT_EQ(describe(read.controls), describe(defaults.controls));
    // The line breaks at both ends make each search match a complete line. Confirm is looked for
    // twice, once with its keys and once with its pad button.
    EXPECT_NE(text.find("\nup = Up, W, Keypad 8\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nconfirm = Return, Keypad Enter, Space\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nconfirm = a\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nscale = 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nfullscreen = no\n"), std::string::npos) << text;
    // Each setting under a comment of its own.
    std::string previous;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        // Section names and blank lines have no " =" and are passed over.
        if (line.find(" =") != std::string::npos) {
            // `rfind` with position 0 can match only at the very start, so this asks whether the
            // line directly above begins with "# ". A blank line between a comment and its setting
            // would fail.
            EXPECT_EQ(previous.rfind("# ", 0), 0u) << line;
        }
        previous = line;
        start = end + 1;
    }
    // Every key the defaults use has a name in the file.
    for (int b = 0; b < button::count; ++b)
        for (SDLKey k : defaults.controls.keys[b])
            EXPECT_NE(platform::key_name(k), nullptr) << k;
}

// The controls screen's changes go into the player's own file: their
// comments and other lines stay, changed actions' lines are rewritten,
// missing ones added to their section.
TEST(SettingsFile, AnUpdateKeepsThePlayersOwnLines)
{
    // The text has no line for confirm and no [pad] section, so the update has to add both, and it
    // has a comment behind a value as well as comments on lines of their own.
    const std::string mine =
        "# my own notes\n[keys]\n# arrows please\nup = Up\ndown = Down # typo\n\n[window]\nscale = 2\n";
    Settings s = platform::parse_settings(mine, "f.ini", nullptr);
    s.controls.keys[button::up] = {SDLK_i};
    s.controls.keys[button::Y] = {SDLK_k};
    s.controls.keys[button::down] = {SDLK_DOWN};
    s.controls.pad[button::Y] = {1};  // taken from button B, as the controls screen does
    // Button B ends up without a pad button, yet the expected text has no line for it. "confirm =
    // b" is enough, because reading it takes b from button B's default again.
    s.controls.pad[button::B] = {};
    const std::string updated = platform::update_settings_text(mine, s);
    // Up is rewritten where it stands, and down's line loses the "# typo" behind its value.
    // Confirm goes after the last line of [keys], before the blank line, and the new [pad] section
    // goes at the end. Actions still at their defaults get no line.
    EXPECT_EQ(updated,
              "# my own notes\n[keys]\n# arrows please\nup = I\ndown = Down\nconfirm = K\n\n"
              "[window]\nscale = 2\n\n[pad]\nconfirm = b\n");
    std::vector<std::string> complaints;
    const Settings read = platform::parse_settings(updated, "f.ini", &complaints);
    EXPECT_EQ(complaints, std::vector<std::string>());
    EXPECT_EQ(describe(read.controls), describe(s.controls));
    EXPECT_EQ(read.scale, 2);
    // Nothing changed: the file stays byte for byte.
    EXPECT_EQ(platform::update_settings_text(updated, read), updated);
}

// The desktop with a player's file: the remapped key presses its button,
// the key it replaced presses nothing, a pad with A and B swapped confirms
// with its b.
TEST(SettingsFile, TheDesktopTakesTheRemappedKeysAndPadButtons)
{
    const Settings s = platform::parse_settings("[keys]\nconfirm = K\n[pad]\nconfirm = b\nbutton_b = a\n",
                                                "f.ini", nullptr);
    platform::DesktopControls controls(s.controls);
    // Passes one event through the controls and writes down what comes out: "+15 " for button 15
    // pressed, "-15 " for its release, and an empty string when the event presses nothing.
    auto feed = [&](SDL_Event e) {
        std::deque<SDL_Event> out;
        controls.take(e, out);
        std::string seen;
        for (const SDL_Event& o : out)
            seen += (o.type == SDL_JOYBUTTONDOWN ? "+" : "-") + std::to_string(o.jbutton.button) + " ";
        return seen;
    };
    auto key = [](SDLKey sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        return e;
    };
    auto pad = [](int b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        e.jbutton.button = static_cast<Uint8>(b);
        return e;
    };
    EXPECT_EQ(feed(key(SDLK_k, true)), "+15 ");
    EXPECT_EQ(feed(key(SDLK_k, false)), "-15 ");
    // Return and Space were confirm's default keys; the line "confirm = K" replaced them all.
    EXPECT_EQ(feed(key(SDLK_RETURN, true)), "");
    EXPECT_EQ(feed(key(SDLK_SPACE, true)), "");
    EXPECT_EQ(feed(key(SDLK_UP, true)), "+0 ");  // the rest as before
    // The file's b is pad button 1 and its a is pad button 0. Button 1 now gives 15, the same as
    // the K key above, and button 0 gives 13.
    EXPECT_EQ(feed(pad(1, true)), "+15 ");
    EXPECT_EQ(feed(pad(0, true)), "+13 ");
    // Button 0 is still held here, and the release concerns button 15 alone.
    EXPECT_EQ(feed(pad(1, false)), "-15 ");
}

// --- the file on disk -----------------------------------------------------

class SettingsOnDisk : public ::testing::Test {
protected:
    replay::Sandbox box_{""};
    // Shared by all the loads of one test. A test clears it before it counts the complaints of a
    // further load.
    std::vector<std::string> complaints_;
    bool missing_ = false;
    // Loads a file by its name within the sandbox; the complaints and the missing flag are left in
    // the members for the test to look at.
    Settings load(const std::string& name)
    {
        return platform::load_settings(box_.path(name), &complaints_, &missing_);
    }
};

TEST_F(SettingsOnDisk, AMissingFileGivesTheDefaultsAndIsWrittenWhole)
{
    const std::string path = box_.path("config/gaprunner/gaprunner.ini");
    // The returned settings are not looked at here. What counts is that a missing file sets the
    // flag and is no cause for complaint.
    load("config/gaprunner/gaprunner.ini");
    EXPECT_TRUE(missing_);
    EXPECT_TRUE(complaints_.empty());
    std::string why;
    ASSERT_TRUE(platform::write_settings_file(path, platform::settings_text(Settings()), &why)) << why;
    EXPECT_EQ(box_.read_file("config/gaprunner/gaprunner.ini"), platform::settings_text(Settings()));
    // Replaced whole: no temporary file left beside it.
    ASSERT_TRUE(platform::write_settings_file(path, "[keys]\nup = I\n", &why)) << why;
    EXPECT_EQ(box_.read_file("config/gaprunner/gaprunner.ini"), "[keys]\nup = I\n");
    const Settings s = load("config/gaprunner/gaprunner.ini");
    // The flag was true after the first load, so this also shows that a load which finds its file
    // sets it back.
    EXPECT_FALSE(missing_);
    EXPECT_EQ(s.controls.keys[button::up], std::vector<SDLKey>{SDLK_i});
    // `ls -A` lists hidden names too, so a leftover temporary file would raise the count to 2 even
    // if its name began with a dot.
    EXPECT_EQ(system(("test $(ls -A " + box_.path("config/gaprunner") + " | wc -l) = 1").c_str()), 0);
}

TEST_F(SettingsOnDisk, WhatIsNoFileGivesTheDefaultsAndOneLine)
{
    ASSERT_EQ(mkdir(box_.path("dir.ini").c_str(), 0755), 0);
    load("dir.ini");
    // Something does stand at the path, so it must not pass for a first run, when the default file
    // is to be written.
    EXPECT_FALSE(missing_);
    ASSERT_EQ(complaints_.size(), 1u);
    EXPECT_EQ(complaints_[0], box_.path("dir.ini") + ": is a directory, not a file; the defaults are used");

    complaints_.clear();
    // An ordinary open of a FIFO for reading blocks until another process opens it for writing.
    // None does here, so a load that opened it that way would hang the test.
    ASSERT_EQ(mkfifo(box_.path("pipe.ini").c_str(), 0644), 0);
    load("pipe.ini");  // and does not wait for a writer
    ASSERT_EQ(complaints_.size(), 1u);
    EXPECT_EQ(complaints_[0], box_.path("pipe.ini") + ": is not a plain file; the defaults are used");

    // Not text: nothing of it is handed on to be updated.
    complaints_.clear();
    // The length is given because a string built from a bare literal would end at the first NUL: 7
    // bytes of section line, 7 of "up = I" and 2 NULs make 16.
    box_.write_file("binary.ini", std::string("[keys]\nup = I\n\0\0", 16));
    // A marker value: if the load stored anything in `text`, even an empty string, the comparison
    // below would fail.
    std::string text = "unchanged";
    platform::load_settings(box_.path("binary.ini"), &complaints_, &missing_, &text);
    EXPECT_EQ(text, "unchanged");
    ASSERT_EQ(complaints_.size(), 1u);
    EXPECT_EQ(complaints_[0], box_.path("binary.ini") + ": not a text file: not read, the defaults are used");

    complaints_.clear();
    box_.write_file("locked.ini", "[keys]\nup = I\n");
    ASSERT_EQ(chmod(box_.path("locked.ini").c_str(), 0), 0);
    const Settings s = load("locked.ini");
    // Root can read a file whatever its permission bits say, so the refusal can be expected only
    // of other users.
    if (geteuid() != 0) {
        ASSERT_EQ(complaints_.size(), 1u);
        EXPECT_EQ(complaints_[0],
                  box_.path("locked.ini") + ": cannot be read: Permission denied; the defaults are used");
        EXPECT_EQ(s.controls.keys[button::up], Settings().controls.keys[button::up]);
    }
}

TEST(SettingsFolder, XdgConfigHomeElseTheHomesConfig)
{
    const char* old_config = std::getenv("XDG_CONFIG_HOME");
    const char* old_home = std::getenv("HOME");
    // The values are copied before the first `setenv`, which may invalidate what `getenv`
    // returned. After that the old pointers serve only to tell a variable that was unset from one
    // that was empty.
    const std::string saved_config = old_config ? old_config : "", saved_home = old_home ? old_home : "";
    setenv("HOME", "/home/player", 1);
    setenv("XDG_CONFIG_HOME", "/somewhere/conf", 1);
    EXPECT_EQ(platform::settings_path(), "/somewhere/conf/gaprunner/gaprunner.ini");
    // A relative folder is passed over as if the variable were not set, and the path falls back to
    // .config in the home folder.
    setenv("XDG_CONFIG_HOME", "relative/conf", 1);
    EXPECT_EQ(platform::settings_path(), "/home/player/.config/gaprunner/gaprunner.ini");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(platform::settings_folder(), "/home/player/.config/gaprunner");
    // The environment belongs to the whole process, so it is put back for the tests that run
    // later. A variable that was unset before is unset again, not left empty.
    old_config ? setenv("XDG_CONFIG_HOME", saved_config.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    old_home ? setenv("HOME", saved_home.c_str(), 1) : unsetenv("HOME");
}

}  // namespace

namespace {

// The handheld port's own file, which its launcher copies into the port's
// folder: read without a word, the pad as it says.
TEST(SettingsFile, TheHandheldsFileReadsCleanly)
{
    std::vector<std::string> complaints;
    // Starts as true, so that only the load itself can make it false.
    bool missing = true;
    // Reads the packaged file itself, reached from the tests' folder, so a change to it that the
    // parser complains about fails here.
    const Settings s = platform::load_settings(std::string(TESTS_SOURCE_DIR) + "/../packaging/handheld/gaprunner.ini",
                                               &complaints, &missing);
    EXPECT_FALSE(missing);
    EXPECT_EQ(complaints, std::vector<std::string>());
    EXPECT_EQ(s.controls.pad[button::Y], std::vector<int>{0});
    EXPECT_EQ(s.controls.pad[button::start], std::vector<int>{6});
    // The one setting checked here that departs from the desktop's defaults, where fullscreen is
    // "no".
    EXPECT_TRUE(s.fullscreen);
    // Its keyboard and the rest of its pad are the desktop's.
    EXPECT_EQ(describe(s.controls), describe(Settings().controls));
}

}  // namespace
