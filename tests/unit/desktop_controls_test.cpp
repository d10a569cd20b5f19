// The desktop's controls as the game sees them: keyboard keys, controller
// buttons, the stick and the d-pad, each turned into joystick 0 button
// events with the console's numbers. The events fed in are the ones
// sdl12-compat delivers in its game-controller mode.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/desktop/desktop.h"

using platform::DesktopControls;

namespace {

SDL_Event pad_button(int button, bool down, int which = 0)
{
    SDL_Event e{};
    e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.type = e.type;
    e.jbutton.which = static_cast<Uint8>(which);
    e.jbutton.button = static_cast<Uint8>(button);
    e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event axis(int number, int value, int which = 0)
{
    SDL_Event e{};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.type = e.type;
    e.jaxis.which = static_cast<Uint8>(which);
    e.jaxis.axis = static_cast<Uint8>(number);
    e.jaxis.value = static_cast<Sint16>(value);
    return e;
}

SDL_Event hat(Uint8 value)
{
    SDL_Event e{};
    e.type = SDL_JOYHATMOTION;
    e.jhat.type = e.type;
    e.jhat.value = value;
    return e;
}

SDL_Event key(SDLKey sym, bool down, SDLMod mod = KMOD_NONE)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event focus(bool gain)
{
    SDL_Event e{};
    e.type = SDL_ACTIVEEVENT;
    e.active.type = e.type;
    e.active.gain = gain ? 1 : 0;
    e.active.state = SDL_APPINPUTFOCUS;
    return e;
}

// Feeds events and writes what the game receives as "+B" (press of button
// B) and "-B" (release), in order, separated by spaces.
struct Player {
    DesktopControls controls;
    std::vector<DesktopControls::Command> commands;

    std::string feed(const std::vector<SDL_Event>& events)
    {
        std::deque<SDL_Event> out;
        for (const SDL_Event& e : events)
            commands.push_back(controls.take(e, out));
        std::string seen;
        for (const SDL_Event& e : out) {
            EXPECT_TRUE(e.type == SDL_JOYBUTTONDOWN || e.type == SDL_JOYBUTTONUP);
            EXPECT_EQ(e.jbutton.type, e.type);
            EXPECT_EQ(e.jbutton.which, 0);
            EXPECT_EQ(e.jbutton.state, e.type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED);
            if (!seen.empty())
                seen += ' ';
            seen += (e.type == SDL_JOYBUTTONDOWN ? '+' : '-') + std::to_string(e.jbutton.button);
        }
        return seen;
    }
};

}  // namespace

// Every game-controller button, pressed and released alone.
TEST(DesktopControls, EachControllerButtonBecomesTheConsoleButtonItStandsFor)
{
    struct Case {
        int pad;          // sdl12-compat's game-controller number
        const char* got;  // what the game receives
    };
    const Case cases[] = {
        {0, "+15 -15"},  // A: confirm, spend an item
        {1, "+13 -13"},  // B
        {2, "+14 -14"},  // X
        {3, "+12 -12"},  // Y
        {4, "+9 -9"},    // back: select, abandon from the pause
        {5, ""},         // guide: the desktop's
        {6, "+8 -8"},    // start: pause
        {7, "+18 -18"},  // left stick click
        {8, ""},         // right stick click
        {9, "+16 -16"},  // left shoulder: sound on
        {10, "+17 -17"}, // right shoulder: sound off
        {11, "+0 -0"},   // d-pad up
        {12, "+4 -4"},   // d-pad down
        {13, "+2 -2"},   // d-pad left
        {14, "+6 -6"},   // d-pad right
        {15, ""},        // misc, paddles, touchpad: nothing
        {16, ""},
        {20, ""},
        {255, ""},
    };
    for (const Case& c : cases) {
        Player p;
        EXPECT_EQ(p.feed({pad_button(c.pad, true), pad_button(c.pad, false)}), c.got)
            << "controller button " << c.pad;
    }
}

TEST(DesktopControls, OnlyTheFirstControllerPlays)
{
    Player p;
    EXPECT_EQ(p.feed({pad_button(0, true, 1), axis(1, -32768, 1), pad_button(0, false, 1)}), "");
}

// The left stick's vertical axis: up and down like the d-pad, with some
// slack so that a stick resting near the edge does not flicker.
TEST(DesktopControls, TheLeftStickMovesUpAndDownWithSlack)
{
    struct Case {
        std::vector<int> values;
        const char* got;
    };
    const Case cases[] = {
        {{-32768, 0}, "+0 -0"},
        {{32767, 0}, "+4 -4"},
        {{-16000, 16000, 0}, ""},          // the edge itself is not beyond it
        {{-16001, -12001, -16001}, "+0"},  // still held inside the slack
        {{-16001, -12000}, "+0 -0"},       // back within it
        {{20000, 13000, 11999}, "+4 -4"},
        {{-32768, 32767, 0}, "+0 -0 +4 -4"},  // straight across
        {{-20000, -25000, -30000}, "+0"},     // one press for one push
    };
    for (const Case& c : cases) {
        Player p;
        std::vector<SDL_Event> events;
        for (int v : c.values)
            events.push_back(axis(1, v));
        EXPECT_EQ(p.feed(events), c.got) << "values from " << c.values.front();
    }
}

TEST(DesktopControls, OtherAxesDoNothing)
{
    Player p;
    // Left stick across, right stick, triggers.
    EXPECT_EQ(p.feed({axis(0, -32768), axis(2, 32767), axis(3, -32768), axis(4, 32767),
                      axis(5, 32767)}),
              "");
}

TEST(DesktopControls, AHatMovesUpAndDown)
{
    Player p;
    EXPECT_EQ(p.feed({hat(SDL_HAT_LEFTUP), hat(SDL_HAT_UP), hat(SDL_HAT_RIGHTDOWN), hat(SDL_HAT_RIGHT),
                      hat(SDL_HAT_CENTERED)}),
              "+0 -0 +4 -4");
}

// A button stays held while anything that stands for it is held.
TEST(DesktopControls, TwoWaysOfHoldingOneButtonGiveOnePressAndOneRelease)
{
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        const char* got;
    };
    const Case cases[] = {
        {"d-pad then stick",
         {pad_button(11, true), axis(1, -32768), pad_button(11, false), axis(1, 0)},
         "+0 -0"},
        {"stick then hat", {axis(1, 32767), hat(SDL_HAT_DOWN), axis(1, 0), hat(SDL_HAT_CENTERED)}, "+4 -4"},
        {"two keys", {key(SDLK_UP, true), key(SDLK_w, true), key(SDLK_UP, false), key(SDLK_w, false)}, "+0 -0"},
        {"key and controller",
         {key(SDLK_RETURN, true), pad_button(0, true), key(SDLK_RETURN, false), pad_button(0, false)},
         "+15 -15"},
        {"a repeated key press", {key(SDLK_SPACE, true), key(SDLK_SPACE, true), key(SDLK_SPACE, false)}, "+15 -15"},
        {"release of a key never pressed", {key(SDLK_DOWN, false)}, ""},
    };
    for (const Case& c : cases) {
        Player p;
        EXPECT_EQ(p.feed(c.events), c.got) << c.name;
    }
}

TEST(DesktopControls, KeysMapOntoTheConsoleButtons)
{
    struct Case {
        SDLKey key;
        int button;
    };
    const Case cases[] = {
        {SDLK_UP, 0},         {SDLK_w, 0},       {SDLK_KP8, 0},      {SDLK_KP7, 1},
        {SDLK_KP9, 7},        {SDLK_DOWN, 4},    {SDLK_s, 4},        {SDLK_KP2, 4},
        {SDLK_KP1, 3},        {SDLK_KP3, 5},     {SDLK_LEFT, 2},     {SDLK_RIGHT, 6},
        {SDLK_ESCAPE, 8},     {SDLK_p, 8},       {SDLK_BACKSPACE, 9}, {SDLK_q, 9},
        {SDLK_RETURN, 15},    {SDLK_KP_ENTER, 15}, {SDLK_SPACE, 15},  {SDLK_PLUS, 16},
        {SDLK_EQUALS, 16},    {SDLK_KP_PLUS, 16}, {SDLK_MINUS, 17},  {SDLK_KP_MINUS, 17},
        {SDLK_PAGEUP, 10},    {SDLK_PAGEDOWN, 11}, {SDLK_z, 12},     {SDLK_x, 13},
        {SDLK_c, 14},         {SDLK_TAB, 18},
    };
    for (const Case& c : cases) {
        Player p;
        const std::string n = std::to_string(c.button);
        EXPECT_EQ(p.feed({key(c.key, true), key(c.key, false)}), "+" + n + " -" + n) << "key " << c.key;
    }
    Player p;
    EXPECT_EQ(p.feed({key(SDLK_F1, true), key(SDLK_m, true), key(SDLK_LALT, true)}), "");
}

TEST(DesktopControls, AltEnterAndF12AreTheDesktopsOwn)
{
    using Command = DesktopControls::Command;
    Player p;
    EXPECT_EQ(p.feed({key(SDLK_RETURN, true, KMOD_LALT), key(SDLK_RETURN, false, KMOD_LALT),
                      key(SDLK_KP_ENTER, true, KMOD_RALT), key(SDLK_F12, true), key(SDLK_F12, false)}),
              "");
    EXPECT_EQ(p.commands, (std::vector<Command>{Command::toggle_fullscreen, Command::none,
                                                Command::toggle_fullscreen, Command::screenshot,
                                                Command::none}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(p.feed({quit}), "");
    EXPECT_EQ(p.commands.back(), Command::quit);
}

// Keys let go in another window never report their release.
TEST(DesktopControls, LosingTheFocusLetsGoOfTheKeysButNotOfTheController)
{
    Player p;
    EXPECT_EQ(p.feed({key(SDLK_UP, true), key(SDLK_SPACE, true), pad_button(12, true), focus(true)}),
              "+0 +15 +4");
    EXPECT_EQ(p.feed({focus(false)}), "-0 -15");
    EXPECT_TRUE(p.controls.held(4));
    EXPECT_FALSE(p.controls.held(0));
    // The late releases change nothing.
    EXPECT_EQ(p.feed({key(SDLK_UP, false), key(SDLK_SPACE, false)}), "");
}

// A frame is shown when it differs from the last one shown; an unchanged
// one again only after the window changed, or once a second.
TEST(ShownFrame, ShowsChangedFramesAndRefreshesTheOthers)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x07E0, 0x001F, 0);
    ASSERT_NE(s, nullptr);
    platform::ShownFrame shown;
    EXPECT_TRUE(shown.needs_showing(s));
    EXPECT_FALSE(shown.needs_showing(s));
    static_cast<Uint16*>(s->pixels)[320 * 239 + 319] = 0x1234;  // the last pixel
    EXPECT_TRUE(shown.needs_showing(s));
    EXPECT_FALSE(shown.needs_showing(s));
    shown.invalidate();
    EXPECT_TRUE(shown.needs_showing(s));
    int shown_count = 0;
    for (int pass = 0; pass < 120; ++pass)
        shown_count += shown.needs_showing(s) ? 1 : 0;
    EXPECT_EQ(shown_count, 2);
    SDL_FreeSurface(s);
}

// The page's canvas keeps its picture: no refresh, however long the frame
// stays; a change and a new start are still shown.
TEST(ShownFrame, WithoutRefreshesOnlyChangesAreShown)
{
    std::vector<Uint8> frame(320 * 240 * 4, 7);
    platform::ShownFrame shown(0);
    EXPECT_TRUE(shown.needs_showing(frame.data(), frame.size()));
    int shown_count = 0;
    for (int pass = 0; pass < 600; ++pass)
        shown_count += shown.needs_showing(frame.data(), frame.size()) ? 1 : 0;
    EXPECT_EQ(shown_count, 0);
    frame.back() = 8;
    EXPECT_TRUE(shown.needs_showing(frame.data(), frame.size()));
    EXPECT_FALSE(shown.needs_showing(frame.data(), frame.size()));
    shown.invalidate();
    EXPECT_TRUE(shown.needs_showing(frame.data(), frame.size()));
}
