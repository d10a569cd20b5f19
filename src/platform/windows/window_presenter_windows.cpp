// Windows has no X11 window.
#include "platform/desktop/window_presenter.h"

namespace platform {

unsigned long WindowPresenter::x11_window() const { return 0; }

}  // namespace platform
