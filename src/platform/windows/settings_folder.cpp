// The Windows form: the settings beside the best score, in the per-user
// folder (%APPDATA%\gaprunner), or beside the exe when a "portable.txt" is
// there (platform/windows/player_files.cpp).
#include "platform/settings_folder.h"

#include "platform/player_files.h"

namespace platform {

std::string settings_path()
{
    return player_file("gaprunner.ini", false);
}

std::string settings_folder()
{
    const std::string path = settings_path();
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace platform
