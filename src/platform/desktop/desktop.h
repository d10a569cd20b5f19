// The desktop: SDL's clock, the keyboard and a game controller mapped onto
// the console's button numbers, a scaled window, 60 passes a second.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/desktop/desktop_controls.h"
#include "platform/frame_pacer.h"
#include "platform/desktop/options.h"
#include "platform/platform.h"
#include "platform/shown_frame.h"
#include "platform/desktop/window_presenter.h"
#include "platform/window_settings.h"

namespace platform {

class DesktopPlatform : public Platform {
public:
    explicit DesktopPlatform(const DesktopOptions& options = DesktopOptions(),
                             const ControlMap& controls = default_controls());

    void before_init() override;
    void init_failed() override;
    void sound_failed() override;
    void no_sound_device() override;
    void before_video_mode() override;
    void display_ready(SDL_Surface* screen) override;
    void display_failed(const char* error) override;
    void cannot_open(const char* what, const char* file, const char* why) override;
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
