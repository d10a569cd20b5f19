#include "platform/player_files.h"

#include <shlobj.h>
#include <windows.h>

#include "platform/wide_path.h"

namespace platform {

namespace {

std::wstring player_folder;  // empty: the current folder

}  // namespace

void use_program_folders()
{
    // The exe's own path, however long: GetModuleFileNameW cuts it to the
    // buffer without saying so but by filling it.
    std::wstring exe(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, &exe[0], static_cast<DWORD>(exe.size()));
        if (n == 0)
            return;
        if (n < exe.size()) {
            exe.resize(n);
            break;
        }
        exe.resize(exe.size() * 2);
    }
    const std::wstring folder = exe.substr(0, exe.find_last_of(L"\\/"));
    SetCurrentDirectoryW(folder.c_str());
    if (GetFileAttributesW((folder + L"\\portable.txt").c_str()) != INVALID_FILE_ATTRIBUTES)
        return;  // the player's files beside the exe, in the current folder
    PWSTR roaming = nullptr;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming) == S_OK)
        player_folder = std::wstring(roaming) + L"\\gaprunner";
    CoTaskMemFree(roaming);
}

std::string player_file(const char* name, bool for_writing)
{
    if (player_folder.empty())
        return name;
    if (for_writing)
        CreateDirectoryW(player_folder.c_str(), nullptr);  // or it is there already
    return utf8_path((player_folder + L"\\" + wide_path(name)).c_str());
}

// The game looks beside its exe (use_program_folders()): a file missing
// there was not unpacked with the others.
const char* how_to_find_the_data()
{
    return "the game's data is kept beside gaprunner.exe; unpack the whole zip "
           "and start gaprunner.exe from the folder it was unpacked in";
}

}  // namespace platform
