// The player's settings file, "gaprunner.ini": which keys and pad buttons
// press each of the console's buttons, and how the window opens. Plain text
// of `name = value` lines in the sections [keys], [pad] and [window], with
// `#` comments. The desktop reads it at every start; it is written with its
// defaults when it is missing, and by the controls screen, never otherwise.
//
// A bad line never stops the game: each one is named in a complaint and
// ignored, every other line is used, and the defaults fill in the rest.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/buttons.h"

namespace platform {

// Game-controller buttons, in SDL's game-controller order (the numbers
// sdl12-compat reports them with): a, b, x, y, back, guide, start,
// leftstick, rightstick, leftshoulder, rightshoulder, dpup, dpdown, dpleft,
// dpright. The others stand for nothing.
constexpr int pad_button_count = 15;

// What presses each of the console's buttons. A key or a pad button
// presses at most one of them.
struct ControlMap {
    std::vector<SDLKey> keys[button::count];
    std::vector<int> pad[button::count];
};

ControlMap default_controls();

struct Settings {
    ControlMap controls = default_controls();
    int scale = 0;  // the window's scale; 0: the largest that fits
    bool fullscreen = false;
};

// One of the console's buttons as the file names it.
struct SettingsAction {
    const char* name;   // "up", "confirm", "sound_on", ...
    Button button;
    const char* label;  // as the controls screen asks for it: "UP", "SOUND ON"
    const char* role;   // what it does in the game, the file's comment
};
// Every action, in the file's order: first the seven that do something of
// their own, then the rest.
const std::vector<SettingsAction>& settings_actions();
// The number of actions at the head of settings_actions() that the
// controls screen asks for.
constexpr int asked_action_count = 7;
const SettingsAction* action_of_button(int button);

// SDL's names of keys ("Up", "W", "Return", "Keypad 8", "Left Shift"),
// matched without regard to case. The comma key is "Comma": commas part
// the names in a list. F12 (screenshots) and Alt+Enter (fullscreen) are
// the desktop's own and press no button.
bool find_key(const std::string& name, SDLKey* key);
// The key's name, or nullptr for a key that cannot be named in the file.
const char* key_name(SDLKey key);
bool find_pad_button(const std::string& name, int* pad_button);
const char* pad_button_name(int pad_button);

// Reads the text of the file `file` (named in the complaints): each
// complaint is one line, "FILE:LINE: what is wrong".
Settings parse_settings(const std::string& text, const std::string& file,
                        std::vector<std::string>* complaints);

// The whole file for `settings`, with a comment for every line.
std::string settings_text(const Settings& settings);

// `text`, a file that parse_settings read, with the controls of `settings`
// in place of its own: lines of unchanged actions, comments and everything
// else stay as the player left them; changed actions' lines are rewritten,
// and actions the file did not have are added to the end of their section.
std::string update_settings_text(const std::string& text, const Settings& settings);

// The settings of the file at `path`. A missing file gives the defaults
// and *missing; anything that cannot be read as the file gives the
// defaults and a complaint. `text` receives the file's text, when it is
// one that parse_settings reads.
Settings load_settings(const std::string& path, std::vector<std::string>* complaints,
                       bool* missing, std::string* text = nullptr);

// Replaces the file at `path` whole, or leaves it as it was: a new file in
// the same folder, renamed over it. Makes the folder when it is missing.
// False, with the reason, when it cannot.
bool write_settings_file(const std::string& path, const std::string& text, std::string* why);

}  // namespace platform
