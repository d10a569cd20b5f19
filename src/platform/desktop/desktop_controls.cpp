/*
 * Turns raw SDL events into presses and releases of numbered buttons. take records a change in
 * keys_, pad_, stick_ or hat_, then has update look again at the buttons it may affect; wanted
 * works a button's state out afresh from all four, and held_ receives the result. The recording
 * has to come first, since wanted sees only the stored state. Quit, fullscreen and screenshot
 * requests go back as a command instead.
 */
#include "platform/desktop/desktop_controls.h"

#include <algorithm>

#include "platform/stick.h"

namespace platform {

namespace {

// The left stick's vertical axis in that mode.
const int stick_axis = 1;
// A stick position counts from beyond `stick_on` and stops counting only
// back within `stick_off`, so a stick resting near the edge does not chatter.
const int stick_on = 16000;
const int stick_off = 12000;

bool is_enter(SDLKey key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

}  // namespace

DesktopControls::DesktopControls(const ControlMap& map) : map_(map)
{
    std::fill(std::begin(pad_button_), std::end(pad_button_), -1);
    // Runs downwards so that the lowest button writes last and wins: a key given to buttons 2 and
    // 5 is set to 5, then overwritten with 2.
    for (int b = button_count - 1; b >= 0; --b) {
        for (SDLKey key : map_.keys[b]) {
            if (key > SDLK_UNKNOWN && key < SDLK_LAST)
                key_button_[key] = static_cast<signed char>(b);
        }
        for (int pad : map_.pad[b]) {
            if (pad >= 0 && pad < pad_button_count)
                pad_button_[pad] = b;
        }
    }
    // What another button had first is not held for this one.
    for (int b = 0; b < button_count; ++b) {
        // Drops keys that another button won and keys out of range, because wanted goes through
        // this list and indexes keys_ with no check of its own.
        auto& keys = map_.keys[b];
        keys.erase(std::remove_if(keys.begin(), keys.end(),
                                  [&](SDLKey k) { return k <= SDLK_UNKNOWN || k >= SDLK_LAST || key_button_[k] != b; }),
                   keys.end());
    }
}

DesktopControls::Command DesktopControls::take(const SDL_Event& event, std::deque<SDL_Event>& out)
{
    switch (event.type) {
    case SDL_QUIT:
        return Command::quit;
    case SDL_KEYDOWN:
        // Returns before take_key, so Enter pressed with Alt does not also press the button it is
        // mapped to.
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
            update(pad_button_[event.jbutton.button], out);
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
    if (key_button_[sym] >= 0)
        update(key_button_[sym], out);
}

void DesktopControls::release_keys(std::deque<SDL_Event>& out)
{
    // Only the keys are cleared: a button also held by the pad, stick or hat is still wanted.
    std::fill(keys_.begin(), keys_.end(), false);
    for (int button = 0; button < button_count; ++button)
        update(button, out);
}

void DesktopControls::take_axis(const SDL_JoyAxisEvent& axis, std::deque<SDL_Event>& out)
{
    if (axis.which != 0 || axis.axis != stick_axis)
        return;
    stick_ = stick_position<int>(axis.value, stick_, stick_on, stick_off);
    // One movement can leave up and enter down, so both are worked out again.
    update(button::up, out);
    update(button::down, out);
}

void DesktopControls::take_hat(const SDL_JoyHatEvent& hat, std::deque<SDL_Event>& out)
{
    if (hat.which != 0 || hat.hat != 0)
        return;
    // The bits are tested singly, so a diagonal such as right and up counts as up.
    hat_ = (hat.value & SDL_HAT_UP) ? -1 : (hat.value & SDL_HAT_DOWN) ? 1 : 0;
    update(button::up, out);
    update(button::down, out);
}

bool DesktopControls::wanted(int button) const
{
    if (button < 0 || button >= button_count)
        return false;
    for (SDLKey key : map_.keys[button]) {
        if (keys_[key])
            return true;
    }
    for (int i = 0; i < pad_button_count; ++i) {
        if (pad_button_[i] == button && pad_[i])
            return true;
    }
    // Buttons other than up and down get 0 and must fail the first test below, or a centred stick,
    // also 0, would hold them.
    const int direction = button == button::up ? -1 : button == button::down ? 1 : 0;
    return direction != 0 && (stick_ == direction || hat_ == direction);
}

void DesktopControls::update(int button, std::deque<SDL_Event>& out)
{
    held_.update(button, wanted(button), out);
}

}  // namespace platform
