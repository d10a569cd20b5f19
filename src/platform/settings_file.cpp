/*
 * Turns the settings file's text into a Settings value and back. load_settings reads the file and
 * gives it to parse_settings, where one Parser takes the lines in order, remembers which action
 * owns each key, and at the end trims the defaults. A bad line changes no setting and yields a
 * complaint. settings_text writes a whole new file, while update_settings_text runs the same
 * Parser over an existing one and rewrites only its control lines. The name tables serve both
 * directions, so what is written here can be read back.
 */
#include "platform/settings_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/settings_store.h"

namespace platform {

namespace {

// Longer than any file a player writes by hand many times over.
const size_t max_file_size = 64 * 1024;
// Past this many complaints about one file, the rest are only counted.
const int max_complaints = 20;

// One name of one key. Letters and digits have no rows, since find_key and key_name work them out.
// The comma goes by a word because split_list cuts at every comma.
struct NamedKey {
    SDLKey key;
    const char* name;
};

// SDL's names, the first of a key's names the one the file is written with.
const NamedKey named_keys[] = {
    {SDLK_UP, "Up"},
    {SDLK_DOWN, "Down"},
    {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},
    {SDLK_RETURN, "Return"},
    {SDLK_RETURN, "Enter"},
    {SDLK_SPACE, "Space"},
    {SDLK_ESCAPE, "Escape"},
    {SDLK_BACKSPACE, "Backspace"},
    {SDLK_TAB, "Tab"},
    {SDLK_INSERT, "Insert"},
    {SDLK_DELETE, "Delete"},
    {SDLK_HOME, "Home"},
    {SDLK_END, "End"},
    {SDLK_PAGEUP, "PageUp"},
    {SDLK_PAGEDOWN, "PageDown"},
    {SDLK_PAUSE, "Pause"},
    {SDLK_CAPSLOCK, "CapsLock"},
    {SDLK_SCROLLOCK, "ScrollLock"},
    {SDLK_MENU, "Menu"},
    {SDLK_LSHIFT, "Left Shift"},
    {SDLK_RSHIFT, "Right Shift"},
    {SDLK_LCTRL, "Left Ctrl"},
    {SDLK_RCTRL, "Right Ctrl"},
    {SDLK_LALT, "Left Alt"},
    {SDLK_RALT, "Right Alt"},
    {SDLK_LSUPER, "Left GUI"},
    {SDLK_RSUPER, "Right GUI"},
    {SDLK_PLUS, "+"},
    {SDLK_MINUS, "-"},
    {SDLK_EQUALS, "="},
    {SDLK_COMMA, "Comma"},
    {SDLK_PERIOD, "."},
    {SDLK_SLASH, "/"},
    {SDLK_BACKSLASH, "\\"},
    {SDLK_SEMICOLON, ";"},
    {SDLK_QUOTE, "'"},
    {SDLK_BACKQUOTE, "`"},
    {SDLK_LEFTBRACKET, "["},
    {SDLK_RIGHTBRACKET, "]"},
    {SDLK_KP0, "Keypad 0"},
    {SDLK_KP1, "Keypad 1"},
    {SDLK_KP2, "Keypad 2"},
    {SDLK_KP3, "Keypad 3"},
    {SDLK_KP4, "Keypad 4"},
    {SDLK_KP5, "Keypad 5"},
    {SDLK_KP6, "Keypad 6"},
    {SDLK_KP7, "Keypad 7"},
    {SDLK_KP8, "Keypad 8"},
    {SDLK_KP9, "Keypad 9"},
    {SDLK_KP_ENTER, "Keypad Enter"},
    {SDLK_KP_PLUS, "Keypad +"},
    {SDLK_KP_MINUS, "Keypad -"},
    {SDLK_KP_MULTIPLY, "Keypad *"},
    {SDLK_KP_DIVIDE, "Keypad /"},
    {SDLK_KP_PERIOD, "Keypad ."},
    {SDLK_KP_EQUALS, "Keypad ="},
    {SDLK_F1, "F1"},
    {SDLK_F2, "F2"},
    {SDLK_F3, "F3"},
    {SDLK_F4, "F4"},
    {SDLK_F5, "F5"},
    {SDLK_F6, "F6"},
    {SDLK_F7, "F7"},
    {SDLK_F8, "F8"},
    {SDLK_F9, "F9"},
    {SDLK_F10, "F10"},
    {SDLK_F11, "F11"},
};

// The index is the pad button's number, which default_controls uses directly: 0 is "a", 6 is
// "start", 11 is "dpup". Names must be lower case, as find_pad_button lowers only the name it is
// asked for.
const char* const pad_names[pad_button_count] = {
    "a",     "b",          "x",            "y",             "back", "guide",  "start", "leftstick",
    "rightstick", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"};

// The order here is the order of the lines in a written file. Names must be lower case, since the
// parser lowers what it reads and find_action compares exactly. A role is written as a single "#"
// line, so it must hold no line end.
const std::vector<SettingsAction> actions = {
    {"up", button::up, "UP", "menus: the previous entry; a game: move up"},
    {"down", button::down, "DOWN", "menus: the next entry; a game: move down"},
    {"confirm", button::Y, "CONFIRM", "menus: choose; pictures: next; a game: spend an item"},
    {"pause", button::start, "PAUSE", "a game: pause; the pause screen: go on"},
    {"abandon", button::select, "ABANDON", "the pause screen: abandon the game"},
    {"sound_on", button::volume_up, "SOUND ON", "a game: sound on"},
    {"sound_off", button::volume_down, "SOUND OFF", "a game: sound off"},
    {"up_left", button::up_left, "UP LEFT", "a game: move up, as up does"},
    {"up_right", button::up_right, "UP RIGHT", "a game: move up, as up does"},
    {"down_left", button::down_left, "DOWN LEFT", "a game: move down, as down does"},
    {"down_right", button::down_right, "DOWN RIGHT", "a game: move down, as down does"},
    {"left", button::left, "LEFT", "nothing (the console's left)"},
    {"right", button::right, "RIGHT", "nothing (the console's right)"},
    {"button_l", button::L, "L", "nothing (the console's L)"},
    {"button_r", button::R, "R", "nothing (the console's R)"},
    {"button_a", button::A, "A", "nothing (the console's A)"},
    {"button_b", button::B, "B", "nothing (the console's B)"},
    {"button_x", button::X, "X", "nothing (the console's X)"},
    {"stick_click", button::stick_click, "STICK", "nothing (the console's stick pressed)"},
};

std::string lower(std::string s)
{
    // The cast matters for bytes above 0x7f: tolower is undefined for negative values.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s)
{
    // "\r" is among the blanks so that files with CRLF line ends read like the others. " up \r"
    // begins at 1 and ends at 2, so two characters are kept.
    const char* space = " \t\r";
    const size_t begin = s.find_first_not_of(space);
    if (begin == std::string::npos)
        return "";
    return s.substr(begin, s.find_last_not_of(space) - begin + 1);
}

const SettingsAction* find_action(const std::string& name)
{
    for (const SettingsAction& a : actions) {
        if (name == a.name)
            return &a;
    }
    return nullptr;
}

std::vector<std::string> split_list(const std::string& value)
{
    // Empty items are dropped: "W, Up,,S" gives three items, and an empty value or a lone comma
    // gives none, which leaves an action its defaults.
    std::vector<std::string> items;
    size_t start = 0;
    for (;;) {
        const size_t comma = value.find(',', start);
        // Without a further comma the length is npos - start, still more than is left, so substr
        // takes the whole rest.
        const std::string item = trim(value.substr(start, comma - start));
        if (!item.empty())
            items.push_back(item);
        if (comma == std::string::npos)
            return items;
        start = comma + 1;
    }
}

// The list of a [keys] or [pad] line: its key numbers (pad button numbers),
// or false with what is wrong.
bool parse_list(bool pad, const std::string& value, std::vector<int>* out, std::string* why)
{
    for (const std::string& item : split_list(value)) {
        int number = 0;
        if (pad) {
            if (!find_pad_button(item, &number)) {
                *why = "unknown pad button \"" + item + "\"";
                return false;
            }
        } else {
            SDLKey key;
            // Asked before find_key, which has no F12 and would call it unknown.
            if (lower(item) == "f12") {
                *why = "F12 takes screenshots and presses no button";
                return false;
            }
            if (!find_key(item, &key)) {
                *why = "unknown key \"" + item + "\"";
                return false;
            }
            number = key;
        }
        // Compares numbers and not spellings, so "Return, Enter" is a repeat.
        if (std::find(out->begin(), out->end(), number) != out->end()) {
            *why = "\"" + item + "\" is given twice";
            return false;
        }
        out->push_back(number);
    }
    return true;
}

bool parse_yes_no(const std::string& value, bool* on)
{
    // *on is left alone when the word is neither, so the setting keeps its value.
    const std::string v = lower(value);
    if (v == "yes" || v == "true" || v == "on" || v == "1") {
        *on = true;
        return true;
    }
    if (v == "no" || v == "false" || v == "off" || v == "0") {
        *on = false;
        return true;
    }
    return false;
}

bool parse_scale(const std::string& value, int* scale)
{
    // With one or two digits and nothing else, stoi cannot throw. "08" gives 8, while "-1", "100"
    // and, by the test below, "17" are refused.
    if (value.empty() || value.size() > 2 ||
        value.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int n = std::stoi(value);
    if (n > 16)
        return false;
    *scale = n;
    return true;
}

enum class Section { none, keys, pad, window, unknown };

Section section_named(const std::string& name)
{
    const std::string n = lower(name);
    if (n == "keys")
        return Section::keys;
    if (n == "pad")
        return Section::pad;
    if (n == "window")
        return Section::window;
    return Section::unknown;
}

// One line of the file, as parse_settings makes it out.
struct Line {
    enum class Kind { blank, section, control, window, bad } kind = Kind::blank;
    Section section = Section::none;
    // Also set on a bad line whose action was recognised; update_settings_text needs it to replace
    // that line.
    const SettingsAction* action = nullptr;  // of a control line
    std::vector<int> values;                 // of a control line
    std::string why;                         // of a bad line
};

// Carries state from line to line, so the lines must come in file order, each once, with finish()
// after the last. It writes straight into the Settings it is given, which must outlive it and
// start out with the defaults.
class Parser {
public:
    explicit Parser(Settings* settings) : settings_(settings) {}

    Line line(const std::string& raw, int number)
    {
        Line l;
        const std::string text = trim(raw);
        // "#" starts a comment only at the head of a line; after a value it would be read as part
        // of the value.
        if (text.empty() || text[0] == '#')
            return l;
        if (text[0] == '[') {
            l.kind = Line::Kind::section;
            if (text.back() != ']') {
                // Otherwise the lines that follow would be taken into the section before.
                section_ = Section::unknown;
                return bad(&l, "a section's name is not closed by \"]\" (its lines are ignored)", section_);
            }
            section_ = section_named(trim(text.substr(1, text.size() - 2)));
            l.section = section_;
            if (section_ == Section::unknown)
                return bad(&l, "unknown section " + text + " (its lines are ignored)", section_);
            return l;
        }
        l.section = section_;
        if (section_ == Section::unknown) {
            l.kind = Line::Kind::blank;  // said once, at the section's name
            return l;
        }
        if (section_ == Section::none)
            return bad(&l, "outside a section ([keys], [pad] or [window])", section_);
        // The first "=" parts name from value, so "sound_on = +, =" can still name the = key.
        const size_t equals = text.find('=');
        if (equals == std::string::npos)
            return bad(&l, "no \"=\" between a name and a value", section_);
        const std::string name = lower(trim(text.substr(0, equals)));
        const std::string value = trim(text.substr(equals + 1));
        if (section_ == Section::window)
            return window_line(&l, name, value, number);
        const bool pad = section_ == Section::pad;
        // Set before the checks below, so that lines refused by them still carry their action.
        l.action = find_action(name);
        if (!l.action)
            return bad(&l, "unknown action \"" + name + "\"", section_);
        std::map<int, int>& seen = pad ? pad_action_lines_ : key_action_lines_;
        // Only accepted lines are noted in `seen`. After a refused "up = Foo", a later "up = W" is
        // still taken.
        if (seen.count(l.action->button))
            return bad(&l, "\"" + name + "\" was given already on line " +
                               std::to_string(seen[l.action->button]), section_);
        std::string why;
        if (!parse_list(pad, value, &l.values, &why))
            return bad(&l, why, section_);
        // A key or a pad button presses one button only.
        std::map<int, int>& owners = pad ? pad_owners_ : key_owners_;
        // All values are checked before anything is recorded, so one clash refuses the whole line.
        // After "up = W", the line "down = S, W" is refused and S stays free. Keys and pad buttons
        // have separate owners, as their numbers overlap.
        for (int v : l.values) {
            if (owners.count(v)) {
                const char* item = pad ? pad_button_name(v) : key_name(static_cast<SDLKey>(v));
                // Never null here: owners holds only buttons that came from the actions table.
                return bad(&l, std::string("\"") + item + "\" is " + action_of_button(owners[v])->name +
                                   "'s already", section_);
            }
        }
        seen[l.action->button] = number;
        for (int v : l.values)
            owners[v] = l.action->button;
        l.kind = Line::Kind::control;
        // An empty list leaves the defaults and given_ as they are, but the line counts as seen,
        // so a second one for the action is a repeat.
        if (!l.values.empty()) {
            if (pad)
                settings_->controls.pad[l.action->button] = l.values;
            else
            {
                auto& keys = settings_->controls.keys[l.action->button];
                // The file's keys replace the defaults and are not added to them.
                keys.clear();
                for (int v : l.values)
                    keys.push_back(static_cast<SDLKey>(v));
            }
            given_[pad][l.action->button] = true;
        }
        return l;
    }

    // The defaults of the actions the file leaves out, less what the file
    // gave to other actions.
    void finish()
    {
        // Has to wait for the last line, since any line may claim a default key. With "confirm =
        // W" and no line for up, up's defaults Up, W and Keypad 8 shrink to Up and Keypad 8. An
        // action can lose all its keys this way.
        for (int b = 0; b < button::count; ++b) {
            auto& keys = settings_->controls.keys[b];
            if (!given_[0][b])
                keys.erase(std::remove_if(keys.begin(), keys.end(),
                                          [&](SDLKey k) { return key_owners_.count(k) != 0; }),
                           keys.end());
            auto& pad = settings_->controls.pad[b];
            if (!given_[1][b])
                pad.erase(std::remove_if(pad.begin(), pad.end(),
                                         [&](int p) { return pad_owners_.count(p) != 0; }),
                          pad.end());
        }
    }

private:
    Line bad(Line* l, const std::string& why, Section section)
    {
        // Fills in *l and returns a copy; an action or values already stored in it stay.
        l->kind = Line::Kind::bad;
        l->section = section;
        l->why = why;
        return *l;
    }

    Line window_line(Line* l, const std::string& name, const std::string& value, int number)
    {
        if (window_lines_.count(name))
            return bad(l, "\"" + name + "\" was given already on line " +
                              std::to_string(window_lines_[name]), Section::window);
        if (name == "scale") {
            if (!parse_scale(value, &settings_->scale))
                return bad(l, "scale takes a whole number from 0 to 16, not \"" + value + "\"",
                           Section::window);
        } else if (name == "fullscreen") {
            if (!parse_yes_no(value, &settings_->fullscreen))
                return bad(l, "fullscreen takes yes or no, not \"" + value + "\"", Section::window);
        } else {
            return bad(l, "unknown setting \"" + name + "\"", Section::window);
        }
        // Noted only on success, so a refused value does not block a later line for the same
        // setting.
        window_lines_[name] = number;
        l->kind = Line::Kind::window;
        return *l;
    }

    Settings* settings_;
    Section section_ = Section::none;
    std::map<int, int> key_action_lines_, pad_action_lines_;  // button: its line
    std::map<int, int> key_owners_, pad_owners_;              // key: its button
    std::map<std::string, int> window_lines_;
    // [0] is for keys, [1] for the pad; true once a line gave a list that is not empty.
    bool given_[2][button::count] = {};
};

std::vector<std::string> split_lines(const std::string& text)
{
    // Empty lines are kept, so index + 1 is the line number used in complaints. "a\n\nb\n" gives
    // "a", "" and "b"; the final line end adds no fourth line.
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// Text: no NUL and no control character but tabs and line ends.
bool is_text(const std::string& text)
{
    for (unsigned char c : text) {
        // Bytes from 0x80 up pass, so UTF-8 comments are allowed.
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f)
            return false;
    }
    return true;
}

std::string list_text(bool pad, const ControlMap& map, int button)
{
    // Keys without a name are left out. Pad numbers must lie within pad_names, since a std::string
    // cannot be made from the null pad_button_name returns otherwise.
    std::string s;
    if (pad) {
        for (int p : map.pad[button])
            s += (s.empty() ? "" : ", ") + std::string(pad_button_name(p));
    } else {
        for (SDLKey k : map.keys[button]) {
            if (const char* name = key_name(k))
                s += (s.empty() ? "" : ", ") + std::string(name);
        }
    }
    return s;
}

std::string control_line(bool pad, const ControlMap& map, const SettingsAction& a)
{
    const std::string list = list_text(pad, map, a.button);
    return std::string(a.name) + " =" + (list.empty() ? "" : " " + list);
}

}  // namespace

ControlMap default_controls()
{
    // A key or pad button stands under one button only, the rule the parser holds the file to.
    // Buttons without an entry keep an empty list.
    ControlMap m;
    m.keys[button::up] = {SDLK_UP, SDLK_w, SDLK_KP8};
    m.keys[button::down] = {SDLK_DOWN, SDLK_s, SDLK_KP2};
    m.keys[button::left] = {SDLK_LEFT, SDLK_a, SDLK_KP4};
    m.keys[button::right] = {SDLK_RIGHT, SDLK_d, SDLK_KP6};
    m.keys[button::up_left] = {SDLK_KP7};
    m.keys[button::up_right] = {SDLK_KP9};
    m.keys[button::down_left] = {SDLK_KP1};
    m.keys[button::down_right] = {SDLK_KP3};
    m.keys[button::Y] = {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE};
    m.keys[button::start] = {SDLK_ESCAPE, SDLK_p};
    m.keys[button::select] = {SDLK_BACKSPACE, SDLK_q};
    m.keys[button::volume_up] = {SDLK_PLUS, SDLK_EQUALS, SDLK_KP_PLUS};
    m.keys[button::volume_down] = {SDLK_MINUS, SDLK_KP_MINUS};
    m.keys[button::L] = {SDLK_PAGEUP};
    m.keys[button::R] = {SDLK_PAGEDOWN};
    m.keys[button::A] = {SDLK_z};
    m.keys[button::B] = {SDLK_x};
    m.keys[button::X] = {SDLK_c};
    m.keys[button::stick_click] = {SDLK_TAB};
    // The pad's a confirms, as on most pads; its guide and right stick
    // press nothing.
    m.pad[button::Y] = {0};
    m.pad[button::B] = {1};
    m.pad[button::X] = {2};
    m.pad[button::A] = {3};
    m.pad[button::select] = {4};
    m.pad[button::start] = {6};
    m.pad[button::stick_click] = {7};
    m.pad[button::volume_up] = {9};
    m.pad[button::volume_down] = {10};
    m.pad[button::up] = {11};
    m.pad[button::down] = {12};
    m.pad[button::left] = {13};
    m.pad[button::right] = {14};
    return m;
}

const std::vector<SettingsAction>& settings_actions() { return actions; }

const SettingsAction* action_of_button(int b)
{
    for (const SettingsAction& a : actions) {
        if (a.button == b)
            return &a;
    }
    return nullptr;
}

bool find_key(const std::string& name, SDLKey* key)
{
    const std::string n = lower(name);
    if (n.size() == 1 && ((n[0] >= 'a' && n[0] <= 'z') || (n[0] >= '0' && n[0] <= '9'))) {
        *key = static_cast<SDLKey>(n[0]);  // SDLK_a..SDLK_z, SDLK_0..SDLK_9
        return true;
    }
    for (const NamedKey& k : named_keys) {
        if (n == lower(k.name)) {
            *key = k.key;
            return true;
        }
    }
    return false;
}

const char* key_name(SDLKey key)
{
    // One slot for each letter and digit, so several results can be held at once: A to Z take 0 to
    // 25, and "7" takes 26 + 7 = 33. Static storage starts as zeros, which supplies the closing
    // NUL.
    static char letters[36][2];
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) {
        const int i = key >= SDLK_a ? key - SDLK_a : 26 + key - SDLK_0;
        letters[i][0] = static_cast<char>(key >= SDLK_a ? 'A' + (key - SDLK_a) : key);
        return letters[i];
    }
    for (const NamedKey& k : named_keys) {
        if (k.key == key)
            return k.name;
    }
    return nullptr;
}

bool find_pad_button(const std::string& name, int* pad_button)
{
    const std::string n = lower(name);
    for (int i = 0; i < pad_button_count; ++i) {
        if (n == pad_names[i]) {
            *pad_button = i;
            return true;
        }
    }
    return false;
}

const char* pad_button_name(int pad_button)
{
    return pad_button >= 0 && pad_button < pad_button_count ? pad_names[pad_button] : nullptr;
}

Settings parse_settings(const std::string& text, const std::string& file,
                        std::vector<std::string>* complaints)
{
    Settings settings;
    auto complain = [&](const std::string& where, const std::string& what) {
        if (complaints)
            complaints->push_back(file + where + ": " + what);
    };
    // Both checks come before the Parser exists, so a refused file yields untouched defaults and a
    // single complaint.
    if (text.size() > max_file_size) {
        complain("", "longer than " + std::to_string(max_file_size / 1024) +
                         " KiB: not read, the defaults are used");
        return settings;
    }
    if (!is_text(text)) {
        complain("", "not a text file: not read, the defaults are used");
        return settings;
    }
    Parser parser(&settings);
    const std::vector<std::string> lines = split_lines(text);
    int said = 0, unsaid = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line l = parser.line(lines[i], static_cast<int>(i) + 1);
        if (l.kind != Line::Kind::bad)
            continue;
        // With 25 bad lines, 20 are described and the other 5 only counted.
        if (said++ < max_complaints)
            complain(":" + std::to_string(i + 1), l.why + "; the line is ignored");
        else
            ++unsaid;
    }
    if (unsaid > 0)
        complain("", std::to_string(unsaid) + " more lines ignored");
    parser.finish();
    return settings;
}

std::string settings_text(const Settings& settings)
{
    std::string s =
        "# gaprunner's controls and window, read at every start.\n"
        "# \"gaprunner --controls\" asks for the keys in turn and writes them here.\n"
        "#\n"
        "# Each line of [keys] and [pad] gives an action the keys or pad buttons that\n"
        "# press it, parted by commas. An action left empty keeps its default.\n"
        "# Keys go by SDL's names: Up, W, 7, Return, Space, Keypad 8, Left Shift,\n"
        "# Comma, F1; pad buttons by SDL's game-controller names: a, b, x, y, back,\n"
        "# guide, start, leftstick, rightstick, leftshoulder, rightshoulder, dpup,\n"
        "# dpdown, dpleft, dpright. To swap a pad's A and B: confirm = b and\n"
        "# button_b = a under [pad]. F12 (a screenshot) and Alt+Enter are fixed.\n";
    for (int pad = 0; pad < 2; ++pad) {
        s += pad ? "\n[pad]\n" : "\n[keys]\n";
        for (const SettingsAction& a : actions)
            s += "# " + std::string(a.role) + "\n" + control_line(pad, settings.controls, a) + "\n";
    }
    s += "\n[window]\n"
         "# each game pixel as N x N window pixels, 1 to 16; 0: the largest that fits\n"
         "scale = " + std::to_string(settings.scale) + "\n"
         "# yes: start fullscreen (Alt+Enter switches); no: in a window\n"
         "fullscreen = " + std::string(settings.fullscreen ? "yes" : "no") + "\n";
    return s;
}

std::string update_settings_text(const std::string& text, const Settings& settings)
{
    // What the old text says is gathered here line by line, to be compared with the wanted
    // controls. finish() is not called, as only actions with a line are compared. Window lines
    // pass through unchanged: scale and fullscreen are not updated here.
    Settings read;
    Parser parser(&read);
    const std::vector<std::string> lines = split_lines(text);
    std::vector<std::string> out;
    bool written[2][button::count] = {};
    // Where each section's last line is, to add its missing actions after.
    int section_end[2] = {-1, -1};
    int section_of_line = -1;  // 0 keys, 1 pad, -1 another
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line l = parser.line(lines[i], static_cast<int>(i) + 1);
        if (l.kind == Line::Kind::section)
            section_of_line = l.section == Section::keys ? 0 : l.section == Section::pad ? 1 : -1;
        const bool pad = l.section == Section::pad;
        const bool control_section = l.section == Section::keys || pad;
        // A bad line that names a known action, such as "up = Foo", is replaced too; other bad
        // lines stay as they are.
        if (control_section && (l.kind == Line::Kind::control || (l.kind == Line::Kind::bad && l.action))) {
            const int b = l.action->button;
            // The action already has its line above, and the parser would refuse a second one, so
            // this one becomes a comment.
            if (written[pad][b]) {
                out.push_back("# " + lines[i]);
                continue;
            }
            written[pad][b] = true;
            const std::string want = list_text(pad, settings.controls, b);
            const std::string had = list_text(pad, read.controls, b);
            // An unchanged list keeps the player's own spelling and spacing. An empty one is
            // always rewritten, because it stands for the defaults less what other lines took, and
            // the wanted keys may differ.
            out.push_back(l.kind == Line::Kind::control && want == had && !l.values.empty()
                              ? lines[i]
                              : control_line(pad, settings.controls, *l.action));
        } else {
            out.push_back(lines[i]);
        }
        // Counted in `out`, and only for lines with text, so additions go before the blank lines
        // that part two sections.
        if (section_of_line >= 0 && !trim(lines[i]).empty())
            section_end[section_of_line] = static_cast<int>(out.size()) - 1;
    }
    // What the file lacked, at the end of its section, or in a new one.
    std::vector<std::string> added[2];
    for (int pad = 0; pad < 2; ++pad) {
        for (const SettingsAction& a : actions) {
            // An empty list would stand for the defaults: nothing to add.
            if (!written[pad][a.button] && !list_text(pad, settings.controls, a.button).empty() &&
                list_text(pad, settings.controls, a.button) != list_text(pad, default_controls(), a.button))
                added[pad].push_back(control_line(pad, settings.controls, a));
        }
    }
    for (int pad = 1; pad >= 0; --pad) {
        if (added[pad].empty())
            continue;
        if (section_end[pad] < 0) {
            out.push_back("");
            out.push_back(pad ? "[pad]" : "[keys]");
            out.insert(out.end(), added[pad].begin(), added[pad].end());
        } else {
            out.insert(out.begin() + section_end[pad] + 1, added[pad].begin(), added[pad].end());
            // The lines just inserted push a later [keys] section down: with its end at 9 and two
            // pad lines added before it, the end is now 11. The keys go last, so [pad]'s own index
            // needs no such care.
            if (pad == 1 && section_end[0] > section_end[1])
                section_end[0] += static_cast<int>(added[1].size());
        }
    }
    std::string s;
    for (const std::string& line : out)
        s += line + "\n";
    return s;
}

Settings load_settings(const std::string& path, std::vector<std::string>* complaints, bool* missing,
                       std::string* text)
{
    *missing = false;
    auto refuse = [&](const std::string& what) {
        if (complaints)
            complaints->push_back(path + ": " + what + "; the defaults are used");
        return Settings();
    };
    std::string read_text, why;
    // A file over the limit still comes back as read, with text longer than max_file_size;
    // parse_settings then refuses it with its own complaint.
    switch (read_settings_text(path, max_file_size, &read_text, &why)) {
    case SettingsRead::missing:
        *missing = true;
        return Settings();
    case SettingsRead::failed:
        return refuse(why);
    case SettingsRead::read:
        break;
    }
    // Only a file that is read as one is handed back to be updated.
    if (text && read_text.size() <= max_file_size && is_text(read_text))
        *text = read_text;
    // Reached only when the file was read. In the other cases, and when it is too long or not
    // text, *text keeps what the caller had in it.
    return parse_settings(read_text, path, complaints);
}

bool write_settings_file(const std::string& path, const std::string& text, std::string* why)
{
    return write_settings_text(path, text, why);
}

}  // namespace platform
