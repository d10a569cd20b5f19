// ALSA's own error lines. SDL's ALSA driver lets libasound print them to
// standard error as it looks for a device: on a machine without a sound
// card that is eight lines of the library's configuration errors before
// the game can say anything, and the game says in one line of its own that
// it plays without sound. The POSIX way is platform/posix/alsa_messages.cpp;
// Windows has no ALSA (platform/windows/alsa_messages.cpp).
#pragma once

namespace platform {

// Keeps libasound from printing, for the whole run: loads the library
// (SDL, loading it later, gets the same one) and gives it a handler that
// prints nothing. Nothing happens where the library is not installed.
void keep_alsa_quiet();

}  // namespace platform
