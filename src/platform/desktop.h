// The desktop: SDL's clock, the keyboard and a game controller mapped onto
// the console's button numbers, a scaled window, 60 passes a second.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/frame_pacer.h"
#include "platform/options.h"
#include "platform/platform.h"
#include "platform/window_presenter.h"
#include "platform/window_settings.h"

namespace platform {

// The keyboard and the first game controller, held as the console's 19
// buttons. A button is held while any of the keys, controller buttons,
// stick or d-pad positions that stand for it is held, so that two of them
// pressed together and released one after the other give one press and
// one release. Everything is in sdl12-compat's game-controller numbering.
class DesktopControls {
public:
    enum class Command { none, quit, toggle_fullscreen, screenshot };

    // Takes one event of the desktop: appends the joystick 0 button events
    // it causes to `out`, and returns what else it asks of the platform.
    Command take(const SDL_Event& event, std::deque<SDL_Event>& out);

    bool held(int button) const { return button >= 0 && button < button_count && held_[button]; }

    static constexpr int button_count = button::count;
    // Controller buttons up to the d-pad's; the others stand for nothing.
    static constexpr int pad_button_count = 15;

private:
    void take_key(const SDL_KeyboardEvent& key, bool down, std::deque<SDL_Event>& out);
    void take_axis(const SDL_JoyAxisEvent& axis, std::deque<SDL_Event>& out);
    void take_hat(const SDL_JoyHatEvent& hat, std::deque<SDL_Event>& out);
    void release_keys(std::deque<SDL_Event>& out);
    // Compares what should hold `button` now with what the game was told.
    void update(int button, std::deque<SDL_Event>& out);
    bool wanted(int button) const;

    std::vector<bool> keys_ = std::vector<bool>(SDLK_LAST, false);
    bool pad_[pad_button_count] = {};
    int stick_ = 0;  // left stick, vertical: -1 up, 0 centre, 1 down
    int hat_ = 0;    // first hat, vertical, the same
    bool held_[button_count] = {};
};

// Whether a frame needs showing: the menus and picture screens redraw the
// same frame at every pass, and showing it again would only cost the
// scaling. A frame is shown when it differs from the last one shown, after
// the window changed, and once a second whatever it holds.
class ShownFrame {
public:
    // True if `screen` is to be shown; it then counts as shown.
    bool needs_showing(SDL_Surface* screen);
    // The window changed (exposed, resized, fullscreen): show the next one.
    void invalidate() { valid_ = false; }

private:
    std::vector<Uint8> pixels_;
    bool valid_ = false;
    int unchanged_ = 0;
};

class DesktopPlatform : public Platform {
public:
    explicit DesktopPlatform(const DesktopOptions& options = DesktopOptions());

    void before_init() override;
    void init_failed() override;
    void before_video_mode() override;
    void display_ready(SDL_Surface* screen) override;
    void cannot_open(const char* what, const char* file) override;
    Uint32 ticks() override;
    int poll_event(SDL_Event* event) override;
    void flip(SDL_Surface* screen) override;
    void run_launcher() override;

    // The window's current scale, and whether our own presenter draws it.
    int window_scale() const { return window_scale_; }
    bool presenting() const { return presenter_.attached(); }
    bool fullscreen() const { return fullscreen_; }
    const WindowPresenter& presenter() const { return presenter_; }
    void toggle_fullscreen();

private:
    void take(const SDL_Event& event);
    void show(SDL_Surface* screen);

    DesktopOptions options_;
    int window_scale_ = 3;  // when the desktop cannot tell its size
    bool fullscreen_ = false;
    WindowPresenter presenter_;
    std::vector<std::uint32_t> rgb_;  // each screen value's colour, 0xRRGGBB
    std::deque<SDL_Event> pending_;
    DesktopControls controls_;
    ShownFrame shown_;
    SDL_Surface* screen_ = nullptr;
    FramePacer pacer_;
    int screenshot_number_ = 0;
};

}  // namespace platform
