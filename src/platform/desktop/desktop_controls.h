// The desktop's controls: keys and a game controller held as the console's
// buttons.
#pragma once

#include <SDL.h>

#include <deque>
#include <vector>

#include "platform/buttons.h"
#include "platform/held_buttons.h"
#include "platform/platform.h"
#include "platform/settings_file.h"

namespace platform {

// The keyboard and the first game controller, held as the console's 19
// buttons. A button is held while any of the keys, controller buttons,
// stick or d-pad positions that stand for it is held, so that two of them
// pressed together and released one after the other give one press and
// one release. Everything is in sdl12-compat's game-controller numbering.
class DesktopControls {
public:
    enum class Command { none, quit, toggle_fullscreen, screenshot };

    // The keys and pad buttons of `map` (a key or pad button given to two
    // buttons presses the first only).
    explicit DesktopControls(const ControlMap& map = default_controls());

    // Takes one event of the desktop: appends the joystick 0 button events
    // it causes to `out`, and returns what else it asks of the platform.
    Command take(const SDL_Event& event, std::deque<SDL_Event>& out);

    bool held(int button) const { return held_.held(button); }

    static constexpr int button_count = button::count;
    // Controller buttons up to the d-pad's; the others stand for nothing.
    static constexpr int pad_button_count = platform::pad_button_count;

private:
    void take_key(const SDL_KeyboardEvent& key, bool down, std::deque<SDL_Event>& out);
    void take_axis(const SDL_JoyAxisEvent& axis, std::deque<SDL_Event>& out);
    void take_hat(const SDL_JoyHatEvent& hat, std::deque<SDL_Event>& out);
    void release_keys(std::deque<SDL_Event>& out);
    // Compares what should hold `button` now with what the game was told.
    void update(int button, std::deque<SDL_Event>& out);
    bool wanted(int button) const;

    ControlMap map_;
    std::vector<signed char> key_button_ = std::vector<signed char>(SDLK_LAST, -1);
    int pad_button_[pad_button_count];
    std::vector<bool> keys_ = std::vector<bool>(SDLK_LAST, false);
    bool pad_[pad_button_count] = {};
    int stick_ = 0;  // left stick, vertical: -1 up, 0 centre, 1 down
    int hat_ = 0;    // first hat, vertical, the same
    HeldButtons held_;
};

}  // namespace platform
