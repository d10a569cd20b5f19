// The desktop: SDL's clock, the keyboard and a game controller mapped onto
// the console's button numbers, a scaled window, 60 passes a second.
#pragma once

#include <chrono>
#include <deque>

#include "platform/platform.h"

namespace platform {

// Window settings for sdl12-compat: 3x scale with crisp pixels, unless the
// user's environment already chooses. Call before SDL_Init.
void choose_window_settings();

// Holds each pass to 1/60 s by sleeping, whatever the monitor's refresh.
class FramePacer {
public:
    void wait();

private:
    std::chrono::steady_clock::time_point next_{};
    bool started_ = false;
};

class DesktopPlatform : public Platform {
public:
    void before_init() override;
    void display_ready(SDL_Surface* screen) override;
    Uint32 ticks() override;
    int poll_event(SDL_Event* event) override;
    void flip(SDL_Surface* screen, const Frame& frame) override;
    void run_launcher() override;

private:
    void translate(const SDL_Event& event);
    void translate_key(const SDL_KeyboardEvent& key, bool down);
    void translate_axis(const SDL_JoyAxisEvent& axis);
    void translate_hat(const SDL_JoyHatEvent& hat);
    void set_button(int button, bool down);

    std::deque<SDL_Event> pending_;
    bool held_[19] = {};
    int stick_ = 0;  // -1 up, 0 centre, 1 down
    int hat_ = 0;
    SDL_Surface* screen_ = nullptr;
    FramePacer pacer_;
    int screenshot_number_ = 0;
};

}  // namespace platform
