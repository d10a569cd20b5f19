#include "platform/desktop/desktop_controls.h"

#include <algorithm>

#include "platform/stick.h"

namespace platform {

namespace {

struct KeyButton {
    SDLKey key;
    Button button;
};

const KeyButton key_map[] = {
    {SDLK_UP, button::up},              {SDLK_w, button::up},
    {SDLK_KP8, button::up},             {SDLK_DOWN, button::down},
    {SDLK_s, button::down},             {SDLK_KP2, button::down},
    {SDLK_LEFT, button::left},          {SDLK_a, button::left},
    {SDLK_KP4, button::left},           {SDLK_RIGHT, button::right},
    {SDLK_d, button::right},            {SDLK_KP6, button::right},
    {SDLK_KP7, button::up_left},        {SDLK_KP9, button::up_right},
    {SDLK_KP1, button::down_left},      {SDLK_KP3, button::down_right},
    {SDLK_RETURN, button::Y},           {SDLK_KP_ENTER, button::Y},
    {SDLK_SPACE, button::Y},            {SDLK_ESCAPE, button::start},
    {SDLK_p, button::start},            {SDLK_BACKSPACE, button::select},
    {SDLK_q, button::select},           {SDLK_PLUS, button::volume_up},
    {SDLK_EQUALS, button::volume_up},   {SDLK_KP_PLUS, button::volume_up},
    {SDLK_MINUS, button::volume_down},  {SDLK_KP_MINUS, button::volume_down},
    {SDLK_PAGEUP, button::L},           {SDLK_PAGEDOWN, button::R},
    {SDLK_z, button::A},                {SDLK_x, button::B},
    {SDLK_c, button::X},                {SDLK_TAB, button::stick_click},
};

// sdl12-compat's game-controller mode numbers the buttons in SDL's game
// controller order: A, B, X, Y, back, guide, start, left stick, right stick,
// left shoulder, right shoulder, d-pad up, down, left, right. Those numbers
// say nothing to the game: each is translated, or dropped (-1).
const int controller_map[DesktopControls::pad_button_count] = {
    button::Y,     button::B,         button::X,           button::A,
    button::select, -1,               button::start,       button::stick_click,
    -1,            button::volume_up, button::volume_down, button::up,
    button::down,  button::left,      button::right};

// The left stick's vertical axis in that mode.
const int stick_axis = 1;
// A stick position counts from beyond `stick_on` and stops counting only
// back within `stick_off`, so a stick resting near the edge does not chatter.
const int stick_on = 16000;
const int stick_off = 12000;

bool is_enter(SDLKey key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

}  // namespace

DesktopControls::Command DesktopControls::take(const SDL_Event& event, std::deque<SDL_Event>& out)
{
    switch (event.type) {
    case SDL_QUIT:
        return Command::quit;
    case SDL_KEYDOWN:
        if (is_enter(event.key.keysym.sym) && (event.key.keysym.mod & KMOD_ALT))
            return Command::toggle_fullscreen;
        if (event.key.keysym.sym == SDLK_F12)
            return Command::screenshot;
        take_key(event.key, true, out);
        break;
    case SDL_KEYUP:
        take_key(event.key, false, out);
        break;
    case SDL_ACTIVEEVENT:
        // Keys released while another window has the focus never report
        // it: let them go now rather than hold them for ever.
        if ((event.active.state & SDL_APPINPUTFOCUS) && !event.active.gain)
            release_keys(out);
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (event.jbutton.which == 0 && event.jbutton.button < pad_button_count) {
            pad_[event.jbutton.button] = event.type == SDL_JOYBUTTONDOWN;
            update(controller_map[event.jbutton.button], out);
        }
        break;
    case SDL_JOYAXISMOTION:
        take_axis(event.jaxis, out);
        break;
    case SDL_JOYHATMOTION:
        take_hat(event.jhat, out);
        break;
    default:
        break;
    }
    return Command::none;
}

void DesktopControls::take_key(const SDL_KeyboardEvent& key, bool down, std::deque<SDL_Event>& out)
{
    const SDLKey sym = key.keysym.sym;
    if (sym <= SDLK_UNKNOWN || sym >= SDLK_LAST)
        return;
    keys_[sym] = down;
    for (const KeyButton& k : key_map) {
        if (k.key == sym)
            update(k.button, out);
    }
}

void DesktopControls::release_keys(std::deque<SDL_Event>& out)
{
    std::fill(keys_.begin(), keys_.end(), false);
    for (int button = 0; button < button_count; ++button)
        update(button, out);
}

void DesktopControls::take_axis(const SDL_JoyAxisEvent& axis, std::deque<SDL_Event>& out)
{
    if (axis.which != 0 || axis.axis != stick_axis)
        return;
    stick_ = stick_position<int>(axis.value, stick_, stick_on, stick_off);
    update(button::up, out);
    update(button::down, out);
}

void DesktopControls::take_hat(const SDL_JoyHatEvent& hat, std::deque<SDL_Event>& out)
{
    if (hat.which != 0 || hat.hat != 0)
        return;
    hat_ = (hat.value & SDL_HAT_UP) ? -1 : (hat.value & SDL_HAT_DOWN) ? 1 : 0;
    update(button::up, out);
    update(button::down, out);
}

bool DesktopControls::wanted(int button) const
{
    for (const KeyButton& k : key_map) {
        if (k.button == button && keys_[k.key])
            return true;
    }
    for (int i = 0; i < pad_button_count; ++i) {
        if (controller_map[i] == button && pad_[i])
            return true;
    }
    const int direction = button == button::up ? -1 : button == button::down ? 1 : 0;
    return direction != 0 && (stick_ == direction || hat_ == direction);
}

void DesktopControls::update(int button, std::deque<SDL_Event>& out)
{
    held_.update(button, wanted(button), out);
}

}  // namespace platform
