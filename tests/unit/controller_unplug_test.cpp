// A controller pulled out in the middle of a game: whatever it held must be
// let go, or the ship would go on climbing or diving by itself. The desktop
// game reads controllers through sdl12-compat's game-controller mode, which
// runs on SDL2; SDL2's virtual controllers stand in for a real one here, so
// the test plugs one in, holds a button and the stick, pulls it out, and
// feeds what SDL 1.2 reports to the desktop's controls.
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <thread>

#include "platform/desktop/desktop.h"

using platform::DesktopControls;

namespace {

// The few SDL2 calls needed to drive a virtual controller, reached in the
// SDL2 library that sdl12-compat has loaded into this process.
struct Sdl2 {
    void* library = nullptr;
    int (*init_subsystem)(Uint32) = nullptr;
    void (*quit_subsystem)(Uint32) = nullptr;
    int (*attach_virtual)(int, int, int, int) = nullptr;
    int (*detach_virtual)(int) = nullptr;
    void* (*open)(int) = nullptr;
    void (*close)(void*) = nullptr;
    int (*set_button)(void*, int, Uint8) = nullptr;
    int (*set_axis)(void*, int, Sint16) = nullptr;

    template <typename F>
    bool find(F& f, const char* name)
    {
        f = reinterpret_cast<F>(dlsym(library, name));
        return f != nullptr;
    }

    bool load()
    {
        library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
        return library && find(init_subsystem, "SDL_InitSubSystem") &&
               find(quit_subsystem, "SDL_QuitSubSystem") &&
               find(attach_virtual, "SDL_JoystickAttachVirtual") &&
               find(detach_virtual, "SDL_JoystickDetachVirtual") &&
               find(open, "SDL_JoystickOpen") && find(close, "SDL_JoystickClose") &&
               find(set_button, "SDL_JoystickSetVirtualButton") &&
               find(set_axis, "SDL_JoystickSetVirtualAxis");
    }
};

// SDL2's numbers.
const Uint32 sdl2_joystick = 0x200;
const Uint32 sdl2_game_controller = 0x2000;
const int sdl2_type_game_controller = 1;
const int button_a = 0;   // the console's 15
const int axis_left_y = 1; // the console's 0 and 4

// Polls SDL 1.2's events into the controls until `done` holds or a second
// has passed; returns what the game received, as "+B" and "-B".
std::string poll_until(DesktopControls& controls, const std::function<bool()>& done)
{
    std::string seen;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < give_up) {
        SDL_Event event;
        std::deque<SDL_Event> out;
        while (SDL_PollEvent(&event))
            controls.take(event, out);
        for (const SDL_Event& e : out) {
            if (!seen.empty())
                seen += ' ';
            seen += (e.type == SDL_JOYBUTTONDOWN ? '+' : '-') + std::to_string(e.jbutton.button);
        }
        if (done())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return seen;
}

}  // namespace

TEST(ControllerUnplug, WhatTheControllerHeldIsLetGo)
{
    // SDL 1.2 delivers events only with its video started: no window here.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform::choose_window_settings();  // the desktop's controller mode
    Sdl2 sdl2;
    if (!sdl2.load())
        GTEST_SKIP() << "this SDL 1.2 does not run on SDL2";
    ASSERT_EQ(sdl2.init_subsystem(sdl2_joystick | sdl2_game_controller), 0);
    const int index = sdl2.attach_virtual(sdl2_type_game_controller, 6, 15, 0);
    ASSERT_GE(index, 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    ASSERT_GE(SDL_NumJoysticks(), 1);
    SDL_Joystick* joystick = SDL_JoystickOpen(0);
    ASSERT_NE(joystick, nullptr);
    void* plugged = sdl2.open(index);
    ASSERT_NE(plugged, nullptr);

    DesktopControls controls;
    sdl2.set_button(plugged, button_a, 1);
    sdl2.set_axis(plugged, axis_left_y, 30000);
    const std::string held =
        poll_until(controls, [&] { return controls.held(15) && controls.held(4); });
    EXPECT_TRUE(controls.held(15)) << held;
    EXPECT_TRUE(controls.held(4)) << held;

    sdl2.close(plugged);
    sdl2.detach_virtual(index);
    const std::string released =
        poll_until(controls, [&] { return !controls.held(15) && !controls.held(4); });
    EXPECT_FALSE(controls.held(15)) << released;
    EXPECT_FALSE(controls.held(4)) << released;
    EXPECT_NE(released.find("-15"), std::string::npos) << released;
    EXPECT_NE(released.find("-4"), std::string::npos) << released;

    SDL_JoystickClose(joystick);
    SDL_Quit();
    sdl2.quit_subsystem(sdl2_joystick | sdl2_game_controller);
    unsetenv("SDL_VIDEODRIVER");
}
