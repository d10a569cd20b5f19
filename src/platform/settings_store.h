// The player's settings file on the disk, as each machine keeps files:
// the POSIX way in platform/posix/settings_store.cpp, the Windows way in
// platform/windows/settings_store.cpp. What the file says is read and
// written by platform/settings_file.cpp.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

enum class SettingsRead { read, missing, failed };

// The file's bytes, read only when it is a plain file (a pipe under its
// name must not hang the start), and no further than a little past `limit`
// bytes. `failed` with *why saying what is wrong ("is a directory, not a
// file", "cannot be read: ...").
SettingsRead read_settings_text(const std::string& path, std::size_t limit, std::string* text,
                                std::string* why);

// The file replaced whole by `text`, its folder made when missing: the
// file holds the old text or the new one whenever the program stops.
// False, with *why naming the file or folder and the error, when it is not
// written.
bool write_settings_text(const std::string& path, const std::string& text, std::string* why);

}  // namespace platform
