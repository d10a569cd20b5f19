#include "platform/web/web.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/script_lines.h"
#include "platform/stick.h"

namespace platform {

namespace {

// The desktop's keys, by their place on the keyboard.
struct KeyButton {
    const char* code;
    int button;
};

const KeyButton key_map[] = {
    {"ArrowUp", button::up},                {"KeyW", button::up},
    {"Numpad8", button::up},                {"ArrowDown", button::down},
    {"KeyS", button::down},                 {"Numpad2", button::down},
    {"ArrowLeft", button::left},            {"KeyA", button::left},
    {"Numpad4", button::left},              {"ArrowRight", button::right},
    {"KeyD", button::right},                {"Numpad6", button::right},
    {"Numpad7", button::up_left},           {"Numpad9", button::up_right},
    {"Numpad1", button::down_left},         {"Numpad3", button::down_right},
    {"Enter", button::Y},                   {"NumpadEnter", button::Y},
    {"Space", button::Y},                   {"Escape", button::start},
    {"KeyP", button::start},                {"Backspace", button::select},
    {"KeyQ", button::select},               {"Equal", button::volume_up},
    {"NumpadAdd", button::volume_up},       {"Minus", button::volume_down},
    {"NumpadSubtract", button::volume_down},{"PageUp", button::L},
    {"PageDown", button::R},                {"KeyZ", button::A},
    {"KeyX", button::B},                    {"KeyC", button::X},
    {"Tab", button::stick_click},
};

// The browser's standard gamepad layout: A, B, X, Y, left and right
// shoulder, left and right trigger, back, start, left and right stick
// click, d-pad up, down, left, right, home. Mapped as the desktop maps the
// same buttons of a controller; -1 stands for nothing.
const int pad_map[WebControls::pad_button_count] = {
    button::Y, button::B, button::X, button::A,
    button::volume_up, button::volume_down, -1, -1,
    button::select, button::start, button::stick_click, -1,
    button::up, button::down, button::left, button::right,
    -1,
};

// The desktop's stick thresholds, out of SDL's 32767.
const double stick_on = 16000.0 / 32767.0;
const double stick_off = 12000.0 / 32767.0;

int key_button(const char* code)
{
    for (const KeyButton& k : key_map) {
        if (std::strcmp(k.code, code) == 0)
            return k.button;
    }
    return -1;
}

// Where the page keeps "score.sav" across visits: the browser's IndexedDB,
// mounted here by the page before the game starts (web/pre.js).
const char* const save_dir = "/save";
const char* const save_file = "/save/score.sav";

// What "score.sav" holds now; empty when there is none.
std::string saved_contents()
{
    std::string text;
    if (std::FILE* f = std::fopen(save_file, "rb")) {
        char chunk[64];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
            text.append(chunk, n);
        std::fclose(f);
    }
    return text;
}

// The kept directory's time, in milliseconds; -1 without it. Writing
// "score.sav" anew (a new file renamed over the old one, and the old
// temporaries removed) changes it, so the file need be read only then.
// It is read at every flip, so the directory's node is looked up by its
// path once and kept: the lookup cost more than all the rest of the flip's
// check. The node's time is what a stat of the path gives.
EM_JS(double, kept_directory_time, (), {
    try {
        if (!Module['keptDirectory'])
            Module['keptDirectory'] = FS.lookupPath('/save', {follow : true}).node;
        return Module['keptDirectory'].timestamp;
    } catch (e) {
        return -1;
    }
});

// How many flips the game has made, for the page and its tests.
EM_JS(void, show_flip_count, (double flips), { Module['flips'] = flips; });

// A line of the session's replay script, to the page's log.
EM_JS(void, add_to_log, (const char* line), { Module['replayLog'].push(UTF8ToString(line)); });

// Whether one of the page's overlays (its help) holds the input: a key
// pressed then is the overlay's, and goes on to what it was pressed on; a
// key or a pad's button let go still reaches the game, so that nothing
// stays held behind the overlay.
EM_JS(int, page_holds_input, (), { return Module['pageHoldsInput'] && Module['pageHoldsInput']() ? 1 : 0; });

WebPlatform* web = nullptr;

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void*)
{
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (down && page_holds_input())
        return 0;
    if (e->repeat && down)
        return key_button(e->code) >= 0;
    // Arrows, space and Tab would scroll the page or move the focus.
    std::deque<SDL_Event> events;
    const bool ours = web->controls().key(e->code, down, events);
    web->take(events);
    return ours;
}

EM_BOOL on_blur(int, const EmscriptenFocusEvent*, void*)
{
    std::deque<SDL_Event> events;
    web->controls().release_keys(events);
    web->take(events);
    return 0;
}

}  // namespace

bool WebControls::key(const char* code, bool down, std::deque<SDL_Event>& out)
{
    if (key_button(code) < 0)
        return false;
    const auto held = std::find(keys_.begin(), keys_.end(), code);
    if (down && held == keys_.end())
        keys_.emplace_back(code);
    else if (!down && held != keys_.end())
        keys_.erase(held);
    update(out);
    return true;
}

void WebControls::release_keys(std::deque<SDL_Event>& out)
{
    keys_.clear();
    update(out);
}

void WebControls::pad(const bool* buttons, int count, double stick_y, std::deque<SDL_Event>& out)
{
    for (int i = 0; i < pad_button_count; ++i)
        pad_[i] = i < count && buttons[i];
    stick_ = stick_position(stick_y, stick_, stick_on, stick_off);
    update(out);
}

bool WebControls::wanted(int button) const
{
    for (const std::string& code : keys_) {
        if (key_button(code.c_str()) == button)
            return true;
    }
    for (int i = 0; i < pad_button_count; ++i) {
        if (pad_[i] && pad_map[i] == button)
            return true;
    }
    return (button == button::up && stick_ < 0) || (button == button::down && stick_ > 0);
}

// What changed goes to the game in button order, one event a button.
void WebControls::update(std::deque<SDL_Event>& out)
{
    for (int b = 0; b < button_count; ++b)
        held_.update(b, wanted(b), out);
}

void WebPlatform::before_init()
{
    web = this;
    now_ = read_clock();
    // The page asks for the log (tests/web): a replay script of the session.
    logging_ = EM_ASM_INT({ return Module['replayLog'] ? 1 : 0; }) != 0;
    // The game writes "score.sav" in its directory; the link takes it to
    // the kept directory, and the game's crash-safe save writes there.
    struct stat st;
    if (lstat("score.sav", &st) != 0 && stat(save_dir, &st) == 0) {
        if (symlink(save_file, "score.sav") != 0)
            std::perror("score.sav");
    }
    // Earlier pages made "score.sav" with no permissions at all (the file
    // mask of the browser build's C library, see web_main.cpp), and could
    // then neither read it nor write a new best over it. Only the page
    // writes there: such a file gets what the page gives a new one.
    if (stat(save_file, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0777) == 0)
        chmod(save_file, 0644);
    saved_ = saved_contents();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 1, on_key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 1, on_key);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 1, on_blur);
}

void WebPlatform::display_ready(SDL_Surface* /*screen*/) { SDL_WM_SetCaption("gaprunner", "gaprunner"); }

// The clock is read once a pass, when the flip's sleep ends: a pass sees
// one time throughout, as in a scripted run, so that a session in the page
// can be played again flip for flip by the native replay (see log_line()).
Uint32 WebPlatform::ticks() { return now_; }

Uint32 WebPlatform::read_clock()
{
    static const double start = emscripten_get_now();
    return static_cast<Uint32>(emscripten_get_now() - start);
}

void WebPlatform::sample_gamepad()
{
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS)
        return;
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent pad;
        if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected)
            continue;
        if (std::strcmp(pad.mapping, "standard") != 0)
            continue;
        // Behind an overlay the pad reads as let go.
        const bool held_by_page = page_holds_input() != 0;
        bool buttons[WebControls::pad_button_count];
        for (int b = 0; b < WebControls::pad_button_count; ++b)
            buttons[b] = !held_by_page && b < pad.numButtons && pad.digitalButton[b];
        std::deque<SDL_Event> events;
        controls_.pad(buttons, WebControls::pad_button_count,
                      !held_by_page && pad.numAxes > 1 ? pad.axis[1] : 0.0, events);
        take(events);
        return;
    }
}

int WebPlatform::poll_event(SDL_Event* event)
{
    // The browser's SDL queues events of its own; the game sees only ours.
    SDL_Event ignored;
    while (SDL_PollEvent(&ignored)) {
    }
    sample_gamepad();
    if (pending_.empty())
        return 0;
    *event = pending_.front();
    pending_.pop_front();
    return 1;
}

// A new best score goes to the browser's storage within the flip that
// follows its write. The file is read only when its directory changed:
// reading it at every flip cost more than the rest of the pass.
void WebPlatform::save_if_written()
{
    const double directory_time = kept_directory_time();
    if (directory_time == kept_directory_time_)
        return;
    kept_directory_time_ = directory_time;
    const std::string now = saved_contents();
    if (now == saved_)
        return;
    saved_ = now;
    // Kept so that a higher best another tab kept stays (web/pre.js).
    EM_ASM({
        Module['keepBest'](function(err) {
            if (err)
                Module['storageFailed'](err);
        });
    });
}

// The page's event loop runs while the flip sleeps: it shows the frame,
// takes the keys and the pads. Passes are held to 1/60 s; a pass that fell
// far behind starts the count afresh.
void WebPlatform::flip(SDL_Surface* screen)
{
    SDL_Flip(screen);
    ++flips_;
    show_flip_count(static_cast<double>(flips_));
    save_if_written();
    rest_audio_if_quiet();
    const double now = emscripten_get_now();
    const double wait = deadline_.next(now) - now;
    emscripten_sleep(wait > 0 ? static_cast<unsigned>(wait) : 0);
    now_ = read_clock();
    if (logging_)
        log_line(script::time_line(flips_, now_));
}

// One line of the session's replay script, kept by the page without its
// line's end.
void WebPlatform::log_line(std::string line)
{
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    add_to_log(line.c_str());
}

void WebPlatform::take(const std::deque<SDL_Event>& events)
{
    for (const SDL_Event& event : events) {
        if (logging_) {
            log_line(event.type == SDL_JOYBUTTONDOWN ? script::press_line(flips_, event.jbutton.button)
                                                     : script::release_line(flips_, event.jbutton.button));
        }
        pending_.push_back(event);
    }
}

// No launcher to go back to: the page says goodbye.
void WebPlatform::run_launcher()
{
    save_if_written();
    EM_ASM({
        if (Module['leave'])
            Module['leave']();
    });
}

}  // namespace platform
