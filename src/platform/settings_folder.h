// Where the player's settings are kept on this machine.
#pragma once

#include <string>

namespace platform {

// The game's folder of settings: "$XDG_CONFIG_HOME/gaprunner", or
// "~/.config/gaprunner" where XDG_CONFIG_HOME is unset, empty or not an
// absolute path; empty when there is no home to put it in
// (platform/posix/settings_folder.cpp). On Windows the folder of the best
// score (platform/windows/settings_folder.cpp).
std::string settings_folder();

// The settings file, "gaprunner.ini" in settings_folder(); empty when
// there is no folder.
std::string settings_path();

}  // namespace platform
