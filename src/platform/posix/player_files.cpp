#include "platform/player_files.h"

namespace platform {

void use_program_folders() {}

std::string player_file(const char* name, bool) { return name; }

}  // namespace platform
