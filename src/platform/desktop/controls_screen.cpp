/*
 * Draws a 320x240 question for each asked action, waits for a key or pad press, and writes the
 * resulting bindings to the settings file. run_controls_screen loads the settings, opens the
 * window and hands both to ask, which loops through draw_question and wait_for_press and changes
 * the Settings object in place. Those changes stay in memory until ask returns true; only then is
 * the file written and draw_saved shows where, or why it failed. The environment has to be
 * prepared before SDL starts, because SDL and the libraries under it read it while opening the
 * window.
 */
#include "platform/desktop/controls_screen.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/pixel_font_glyphs.h"
#include "platform/environment.h"
#include "platform/settings_file.h"
#include "platform/settings_folder.h"
#include "platform/window_settings.h"

namespace platform {

namespace {

// The menus' colours: the dark ground, the panels and their rims, the
// texts' grey, the gold of a chosen entry and the red of a warning.
const Uint32 ground_rgb = 0x0a0a14, panel_rgb = 0x101218, rim_rgb = 0x5a6070;
const Uint32 text_rgb = 0xc8c8c8, gold_rgb = 0xfff0a0, warn_rgb = 0xffb0a0;

// Draws on a surface it only borrows: SDL owns the one from SDL_SetVideoMode and frees it in
// SDL_Quit, so a Screen must not be used after that.
class Screen {
public:
    explicit Screen(SDL_Surface* surface) : s_(surface) {}

    Uint32 colour(Uint32 rgb) const
    {
        // The casts keep the low eight bits of each shift: 0xfff0a0 gives 0xff, then 0xfff0 cut to
        // 0xf0, then 0xa0.
        return SDL_MapRGB(s_->format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                          static_cast<Uint8>(rgb));
    }
    void fill(int x, int y, int w, int h, Uint32 rgb)
    {
        SDL_Rect r{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                   static_cast<Uint16>(h)};
        SDL_FillRect(s_, &r, colour(rgb));
    }
    void panel(int x, int y, int w, int h)
    {
        // The rim is what is left of the first fill once the second, one pixel smaller on each
        // side, covers it.
        fill(x, y, w, h, rim_rgb);
        fill(x + 1, y + 1, w - 2, h - 2, panel_rgb);
    }
    // Counts the one-pixel gap after every glyph, the last included, with the same advance as
    // text(); the two must change together or centring and wrapping go wrong.
    static int width(const std::string& text, int scale)
    {
        int w = 0;
        for (char c : text)
            w += (glyph_width(glyph_or_question_mark(c)) + 1) * scale;
        return w;
    }
    void text(int x, int y, const std::string& text, Uint32 rgb, int scale = 1)
    {
        for (char c : text) {
            const GlyphDesign& g = glyph_or_question_mark(c);
            for (int gy = 0; gy < kGlyphRows; ++gy)
                for (int gx = 0; gx < glyph_width(g); ++gx)
                    if (glyph_ink(g, gx, gy))
                        fill(x + gx * scale, y + gy * scale, scale, scale, rgb);
            x += (glyph_width(g) + 1) * scale;
        }
    }
    // A line wider than 320 starts at a negative x and loses both its ends, as SDL clips the fills
    // to the surface. Naming the parameter `text` would hide the method called here.
    void centred(int y, const std::string& line, Uint32 rgb, int scale = 1)
    {
        text((320 - width(line, scale)) / 2, y, line, rgb, scale);
    }
    void show() { SDL_Flip(s_); }

private:
    SDL_Surface* s_;
};

std::string list_of(const Settings& settings, int button)
{
    std::string keys, pad;
    // Keys for which key_name gives null are left out, so a button holding nothing else reads "no
    // key".
    for (SDLKey k : settings.controls.keys[button])
        if (const char* name = key_name(k))
            keys += (keys.empty() ? "" : ", ") + std::string(name);
    for (int p : settings.controls.pad[button])
        pad += (pad.empty() ? "" : ", ") + std::string(pad_button_name(p));
    return (keys.empty() ? "no key" : keys) + "   pad: " + (pad.empty() ? "none" : pad);
}

// `text` cut into lines that fit `width` pixels, at slashes where it can.
std::vector<std::string> wrapped(const std::string& text, int width)
{
    std::vector<std::string> lines(1);
    for (char c : text) {
        // The test is made before the character is added, so a full line is closed first. With
        // "/a/b" full and "c" next, the cut leaves "/a" and starts the new line with "/b", which
        // then becomes "/bc". A slash at position 0 does not count: cutting there would leave an
        // empty line and move the whole text down unchanged, so such a line is cut at the
        // character instead.
        if (Screen::width(lines.back() + c, 1) > width) {
            const size_t slash = lines.back().rfind('/');
            std::string rest;
            if (slash != std::string::npos && slash > 0) {
                rest = lines.back().substr(slash);
                lines.back().erase(slash);
            }
            lines.push_back(rest);
        }
        lines.back() += c;
    }
    return lines;
}

void draw_question(Screen& screen, const Settings& settings, int index, const std::string& note)
{
    const SettingsAction& a = settings_actions()[static_cast<size_t>(index)];
    // Filling the whole picture first also wipes the note of the previous attempt.
    screen.fill(0, 0, 320, 240, ground_rgb);
    screen.centred(12, "CONTROLS", gold_rgb, 2);
    screen.centred(36, std::to_string(index + 1) + " of " + std::to_string(asked_action_count), text_rgb);
    screen.panel(16, 56, 288, 78);
    screen.centred(66, "press a key or a pad button for", text_rgb);
    screen.centred(82, a.label, gold_rgb, 3);
    screen.centred(114, a.role, text_rgb);
    screen.centred(148, "now: " + list_of(settings, a.button), text_rgb);
    if (!note.empty())
        screen.centred(170, note, warn_rgb);
    screen.centred(200, "Escape keeps the one it has", text_rgb);
    screen.centred(214, "closing the window saves nothing", text_rgb);
    screen.show();
}

void draw_saved(Screen& screen, const std::vector<std::string>& lines, bool saved)
{
    screen.fill(0, 0, 320, 240, ground_rgb);
    screen.centred(12, "CONTROLS", gold_rgb, 2);
    // One line gives a panel 36 high and two give 48, matching the 12-pixel step of the texts
    // below.
    screen.panel(8, 48, 304, 24 + 12 * static_cast<int>(lines.size()));
    screen.centred(56, saved ? "saved in" : "NOT SAVED", saved ? text_rgb : warn_rgb);
    int y = 70;
    for (const std::string& line : lines) {
        screen.centred(y, line, saved ? gold_rgb : text_rgb);
        y += 12;
    }
    screen.centred(214, "press any key to leave", text_rgb);
    screen.show();
}

// For keep and closed, the number in Press is a plain 0 and means nothing; ask handles both before
// reading it.
enum class Answer { key, pad, keep, closed };

struct Press {
    Answer answer;
    int number;  // the key, or the pad button
};

Press wait_for_press()
{
    SDL_Event e;
    // Blocks until something counts as an answer; other events are dropped, as are buttons of
    // other joysticks or beyond pad_button_count. If SDL_WaitEvent fails, the result is the same
    // as closing the window, so nothing gets saved.
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT)
            return {Answer::closed, 0};
        if (e.type == SDL_KEYDOWN)
            return e.key.keysym.sym == SDLK_ESCAPE ? Press{Answer::keep, 0}
                                                   : Press{Answer::key, e.key.keysym.sym};
        if (e.type == SDL_JOYBUTTONDOWN && e.jbutton.which == 0 && e.jbutton.button < pad_button_count)
            return {Answer::pad, e.jbutton.button};
    }
    return {Answer::closed, 0};
}

// Who has `number` among the keys (pad buttons) now; -1 for nobody.
int owner(const Settings& settings, bool pad, int number)
{
    // Key and pad numbers overlap, so `pad` decides which lists are searched. The lowest button
    // wins if several hold the number.
    for (int b = 0; b < button::count; ++b) {
        if (pad) {
            for (int p : settings.controls.pad[b])
                if (p == number)
                    return b;
        } else {
            for (SDLKey k : settings.controls.keys[b])
                if (k == number)
                    return b;
        }
    }
    return -1;
}

bool is_asked(int button)
{
    // Relies on the asked actions being the first asked_action_count entries of
    // settings_actions().
    for (int i = 0; i < asked_action_count; ++i)
        if (settings_actions()[static_cast<size_t>(i)].button == button)
            return true;
    return false;
}

// Asks for each action in turn; false when the window was closed.
bool ask(Screen& screen, Settings* settings)
{
    for (int i = 0; i < asked_action_count; ++i) {
        const int button = settings_actions()[static_cast<size_t>(i)].button;
        std::string note;
        for (;;) {
            draw_question(screen, *settings, i, note);
            const Press p = wait_for_press();
            // Answers already taken remain in `settings`, so the caller must not write it after a
            // false.
            if (p.answer == Answer::closed)
                return false;
            if (p.answer == Answer::keep)
                break;
            const bool pad = p.answer == Answer::pad;
            const char* name = pad ? pad_button_name(p.number) : key_name(static_cast<SDLKey>(p.number));
            if (!name) {
                note = p.number == SDLK_F12 ? "F12 takes screenshots: press another"
                                            : "that key has no name in the file: press another";
                continue;
            }
            const int had = owner(*settings, pad, p.number);
            // Refuses a press held by another asked action, even one whose turn is still to come.
            // Pressing what this action already has is accepted.
            if (had >= 0 && had != button && is_asked(had)) {
                note = std::string(name) + " is " + action_of_button(had)->label + "'s already: press another";
                continue;
            }
            // Taken from a button that does nothing in the game.
            if (had >= 0 && had != button) {
                // owner() found the number in this very list, so std::find cannot return end(),
                // which erase must not be given.
                auto& from = settings->controls;
                if (pad)
                    from.pad[had].erase(std::find(from.pad[had].begin(), from.pad[had].end(), p.number));
                else
                    from.keys[had].erase(std::find(from.keys[had].begin(), from.keys[had].end(),
                                                   static_cast<SDLKey>(p.number)));
            }
            // The new press replaces the whole list for its device: an action with two keys ends
            // up with one, while its pad buttons stay as they were.
            if (pad)
                settings->controls.pad[button] = {p.number};
            else
                settings->controls.keys[button] = {static_cast<SDLKey>(p.number)};
            break;
        }
    }
    return true;
}

}  // namespace

int run_controls_screen(const DesktopOptions& options)
{
    const std::string path = settings_path();
    if (path.empty()) {
        std::fprintf(stderr, "gaprunner: no folder for the settings: HOME and XDG_CONFIG_HOME are unset\n");
        return 1;
    }
    std::vector<std::string> complaints;
    bool missing = false;
    std::string text;
    Settings settings = load_settings(path, &complaints, &missing, &text);
    for (const std::string& c : complaints)
        std::fprintf(stderr, "gaprunner: %s\n", c.c_str());

    choose_window_settings();
    // The false leaves a value the user has set; it must come before SDL_Init, which opens the
    // input method.
    set_environment("XCOMPOSEFILE", "/dev/null", false);
    // The command line wins over the file, and 3 is the fallback: with option 0 and 2 in the file,
    // the scale is 2.
    const int scale = options.scale > 0 ? options.scale : settings.scale > 0 ? settings.scale : 3;
    set_environment("SDL12COMPAT_WINDOW_SCALING", std::to_string(scale).c_str(), true);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0) {
        std::fprintf(stderr, "gaprunner: cannot open the window: %s\n", SDL_GetError());
        return 1;
    }
    // fullscreen_given lets an explicit "off" override a file that says fullscreen.
    const bool fullscreen = options.fullscreen_given ? options.fullscreen : settings.fullscreen;
    SDL_Surface* surface = SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE | (fullscreen ? SDL_FULLSCREEN : 0));
    if (!surface) {
        std::fprintf(stderr, "gaprunner: cannot open the window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_WM_SetCaption("gaprunner: controls", "gaprunner");
    // SDL delivers button events only for an opened joystick. Without one `pad` is null and the
    // keyboard alone answers.
    SDL_Joystick* pad = SDL_NumJoysticks() > 0 ? SDL_JoystickOpen(0) : nullptr;
    Screen screen(surface);

    int status = 0;
    if (!ask(screen, &settings)) {
        std::printf("gaprunner: the window was closed: the controls are as they were\n");
    } else {
        // An existing file's text is updated rather than written anew; an empty or absent one gets
        // a full new text.
        const std::string new_text = text.empty() ? settings_text(settings) : update_settings_text(text, settings);
        std::string why;
        const bool saved = write_settings_file(path, new_text, &why);
        if (saved) {
            std::printf("gaprunner: the controls are saved in %s\n", path.c_str());
        } else {
            std::fprintf(stderr, "gaprunner: %s\n", why.c_str());
            status = 1;
        }
        // Buffered output would otherwise appear only after the wait below ends.
        std::fflush(stdout);
        // 296 is the panel's 304 pixels less 4 on each side.
        draw_saved(screen, wrapped(saved ? path : why, 296), saved);
        SDL_Event e;
        while (SDL_WaitEvent(&e) && e.type != SDL_QUIT && e.type != SDL_KEYDOWN &&
               e.type != SDL_JOYBUTTONDOWN) {
            // The surface still holds the picture, so flipping it again is enough.
            if (e.type == SDL_VIDEOEXPOSE)
                screen.show();
        }
    }
    // The joystick has to be closed while SDL is still running.
    if (pad)
        SDL_JoystickClose(pad);
    SDL_Quit();
    return status;
}

}  // namespace platform
