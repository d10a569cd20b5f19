// The browser: the page's clock, the keyboard and the browser's gamepads
// mapped onto the console's button numbers as on the desktop, 60 passes a
// second by sleeping between frames (the page's event loop runs in the
// sleep), "score.sav" kept in the browser's storage.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/buttons.h"
#include "platform/held_buttons.h"
#include "platform/pass_deadline.h"
#include "platform/platform.h"

namespace platform {

// The keys and the first gamepad, held as the console's 19 buttons: a
// button is held while any key, pad button or stick position standing for
// it is held, so two of them together give one press and one release.
class WebControls {
public:
    static constexpr int button_count = button::count;
    // Gamepad buttons in the browser's standard layout that we map.
    static constexpr int pad_button_count = 17;

    // A key by its physical name (KeyboardEvent.code); false if it stands
    // for no button.
    bool key(const char* code, bool down, std::deque<SDL_Event>& out);
    // Everything held goes (the page lost the focus).
    void release_keys(std::deque<SDL_Event>& out);
    // The first gamepad's state as the browser samples it.
    void pad(const bool* buttons, int count, double stick_y, std::deque<SDL_Event>& out);

private:
    void update(std::deque<SDL_Event>& out);
    bool wanted(int button) const;

    std::deque<std::string> keys_;  // the codes held
    bool pad_[pad_button_count] = {};
    int stick_ = 0;  // left stick, vertical: -1 up, 0 centre, 1 down
    HeldButtons held_;
};

// The page's audio context at rest while nothing sounds (web_audio.cpp):
// checked at every flip, woken before every sound the game starts.
void rest_audio_if_quiet();
void wake_audio();

class WebPlatform : public Platform {
public:
    void before_init() override;
    void display_ready(SDL_Surface* screen) override;
    Uint32 ticks() override;
    int poll_event(SDL_Event* event) override;
    void flip(SDL_Surface* screen) override;
    // A level's music not yet in the page is fetched first (web_music.cpp).
    void mixer_call(MixerCall call, const char* file) override;
    void run_launcher() override;

    WebControls& controls() { return controls_; }
    // Queues button events for the game.
    void take(const std::deque<SDL_Event>& events);

private:
    static Uint32 read_clock();
    void sample_gamepad();
    void save_if_written();
    // With the page's replayLog set, the session is kept as a replay
    // script: the clock at every flip and every button event at its flip.
    void log_line(std::string line);

    WebControls controls_;
    std::deque<SDL_Event> pending_;
    // In the page's milliseconds; the first frame waits a pass too.
    PassDeadline<double, double> deadline_{1000.0 / 60.0, FirstPass::waits};
    std::string saved_;  // "score.sav" as last kept
    double kept_directory_time_ = -2;  // its directory's time when last read
    Uint32 now_ = 0;
    std::uint64_t flips_ = 0;
    bool logging_ = false;
};

}  // namespace platform
