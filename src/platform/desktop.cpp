#include "platform/desktop.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/screenshot.h"

namespace platform {

namespace {

// The console's buttons: 0 up, 1 up-left, 2 left, 3 down-left, 4 down,
// 5 down-right, 6 right, 7 up-right, 8 start, 9 select, 10 L, 11 R, 12 A,
// 13 B, 14 X, 15 Y, 16 volume up, 17 volume down, 18 stick click.
struct KeyButton {
    SDLKey key;
    int button;
};

const KeyButton key_map[] = {
    {SDLK_UP, 0},        {SDLK_w, 0},        {SDLK_KP8, 0},
    {SDLK_DOWN, 4},      {SDLK_s, 4},        {SDLK_KP2, 4},
    {SDLK_LEFT, 2},      {SDLK_a, 2},        {SDLK_KP4, 2},
    {SDLK_RIGHT, 6},     {SDLK_d, 6},        {SDLK_KP6, 6},
    {SDLK_KP7, 1},       {SDLK_KP9, 7},      {SDLK_KP1, 3},
    {SDLK_KP3, 5},       {SDLK_RETURN, 15},  {SDLK_KP_ENTER, 15},
    {SDLK_SPACE, 15},    {SDLK_ESCAPE, 8},   {SDLK_p, 8},
    {SDLK_BACKSPACE, 9}, {SDLK_q, 9},        {SDLK_PLUS, 16},
    {SDLK_EQUALS, 16},   {SDLK_KP_PLUS, 16}, {SDLK_MINUS, 17},
    {SDLK_KP_MINUS, 17}, {SDLK_PAGEUP, 10},  {SDLK_PAGEDOWN, 11},
    {SDLK_z, 12},        {SDLK_x, 13},       {SDLK_c, 14},
    {SDLK_TAB, 18},
};

// sdl12-compat's game-controller mode numbers the buttons in SDL's game
// controller order: A, B, X, Y, back, guide, start, left stick, right stick,
// left shoulder, right shoulder, d-pad up, down, left, right.
const int controller_map[] = {15, 13, 14, 12, 9, -1, 8, 18, -1, 16, 17, 0, 4, 2, 6};

const int stick_threshold = 16000;

int button_for_key(SDLKey key)
{
    for (const KeyButton& k : key_map) {
        if (k.key == key)
            return k.button;
    }
    return -1;
}

}  // namespace

void choose_window_settings()
{
    setenv("SDL12COMPAT_WINDOW_SCALING", "3", 0);
    setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
    setenv("SDL_RENDER_SCALE_QUALITY", "nearest", 0);
    setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 0);
}

void FramePacer::wait()
{
    using namespace std::chrono;
    const auto frame = microseconds(16667);
    const auto now = steady_clock::now();
    if (!started_ || now > next_ + frame) {
        // First pass, or far behind (a stall): start afresh from now.
        next_ = now + frame;
        started_ = true;
    } else {
        next_ += frame;
    }
    std::this_thread::sleep_until(next_);
}

void DesktopPlatform::before_init() { choose_window_settings(); }

void DesktopPlatform::display_ready(SDL_Surface* screen)
{
    screen_ = screen;
    SDL_WM_SetCaption("gaprunner", "gaprunner");
}

Uint32 DesktopPlatform::ticks() { return SDL_GetTicks(); }

// Only button events reach the game: everything else is the desktop's.
int DesktopPlatform::poll_event(SDL_Event* event)
{
    SDL_Event raw;
    while (pending_.empty() && SDL_PollEvent(&raw))
        translate(raw);
    if (pending_.empty())
        return 0;
    *event = pending_.front();
    pending_.pop_front();
    return 1;
}

void DesktopPlatform::set_button(int button, bool down)
{
    if (button < 0 || button > 18 || held_[button] == down)
        return;
    held_[button] = down;
    SDL_Event event{};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.type = event.type;
    event.jbutton.which = 0;
    event.jbutton.button = static_cast<Uint8>(button);
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    pending_.push_back(event);
}

void DesktopPlatform::translate(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        request_quit();
        break;
    case SDL_KEYDOWN:
        translate_key(event.key, true);
        break;
    case SDL_KEYUP:
        translate_key(event.key, false);
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (event.jbutton.which == 0 && event.jbutton.button < sizeof controller_map / sizeof(int))
            set_button(controller_map[event.jbutton.button], event.type == SDL_JOYBUTTONDOWN);
        break;
    case SDL_JOYAXISMOTION:
        translate_axis(event.jaxis);
        break;
    case SDL_JOYHATMOTION:
        translate_hat(event.jhat);
        break;
    default:
        break;
    }
}

void DesktopPlatform::translate_key(const SDL_KeyboardEvent& key, bool down)
{
    if (down && key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT)) {
        if (screen_)
            SDL_WM_ToggleFullScreen(screen_);
        return;
    }
    if (down && key.keysym.sym == SDLK_F12) {
        if (screen_)
            save_numbered_screenshot(screen_, &screenshot_number_);
        return;
    }
    set_button(button_for_key(key.keysym.sym), down);
}

// The left stick's vertical axis acts as the d-pad's up and down.
void DesktopPlatform::translate_axis(const SDL_JoyAxisEvent& axis)
{
    if (axis.which != 0 || axis.axis != 1)
        return;
    const int position = axis.value < -stick_threshold ? -1 : axis.value > stick_threshold ? 1 : 0;
    if (position == stick_)
        return;
    if (stick_ != 0)
        set_button(stick_ < 0 ? 0 : 4, false);
    stick_ = position;
    if (stick_ != 0)
        set_button(stick_ < 0 ? 0 : 4, true);
}

void DesktopPlatform::translate_hat(const SDL_JoyHatEvent& hat)
{
    if (hat.which != 0)
        return;
    const int position = (hat.value & SDL_HAT_UP) ? -1 : (hat.value & SDL_HAT_DOWN) ? 1 : 0;
    if (position == hat_)
        return;
    if (hat_ != 0)
        set_button(hat_ < 0 ? 0 : 4, false);
    hat_ = position;
    if (hat_ != 0)
        set_button(hat_ < 0 ? 0 : 4, true);
}

void DesktopPlatform::flip(SDL_Surface* screen, const Frame& /*frame*/)
{
    SDL_Flip(screen);
    pacer_.wait();
}

// Off the console there is no launcher: execl fails and the game exits 0.
void DesktopPlatform::run_launcher()
{
    if (chdir("/usr/gp2x") != 0) {
        // Ignored: the launcher is tried all the same.
    }
    execl("/usr/gp2x/gp2xmenu", "/usr/gp2x/gp2xmenu", static_cast<char*>(nullptr));
}

}  // namespace platform
