// The POSIX form: the XDG base directories. The Windows form
// (platform/windows/settings_folder.cpp) keeps them beside the best score.
#include "platform/settings_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

std::string settings_folder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return std::string(config) + "/gaprunner";
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!home || home[0] != '/')
        return "";
    return std::string(home) + "/.config/gaprunner";
}

std::string settings_path()
{
    const std::string folder = settings_folder();
    return folder.empty() ? folder : folder + "/gaprunner.ini";
}

}  // namespace platform
