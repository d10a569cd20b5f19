// The console build's window presenter: the console has no desktop window
// and no SDL2, so the presenter never takes a window over. The desktop's
// platform, which the replay program and the tests also build there, then
// shows its frames with SDL_Flip, as it does beside the classic SDL 1.2.
#include "platform/desktop/window_presenter.h"

namespace platform {

WindowPresenter::WindowPresenter() : sdl2_(nullptr) {}

WindowPresenter::~WindowPresenter() = default;

bool WindowPresenter::usable_area(int* /*width*/, int* /*height*/) { return false; }

// Nothing to say about it: SDL_Flip is this build's one way to show a frame.
bool WindowPresenter::attach(std::string* why)
{
    why->clear();
    return false;
}

bool WindowPresenter::present(const std::uint16_t* /*pixels*/, int /*pitch*/, const std::uint32_t* /*rgb*/)
{
    return false;
}

bool WindowPresenter::stale() const { return false; }

void WindowPresenter::set_fullscreen(bool /*on*/, int /*window_scale*/) {}

void WindowPresenter::set_window_scale(int /*scale*/) {}

bool WindowPresenter::decorations(Decorations* /*d*/) const { return false; }

unsigned long WindowPresenter::x11_window() const { return 0; }

}  // namespace platform
