/*
 * Uses each name just as it is given, so relative ones land in the current directory.
 */
#include "platform/player_files.h"

namespace platform {

void use_program_folders() {}

std::string player_file(const char* name, bool) { return name; }

const char* how_to_find_the_data()
{
    return "the game runs where its data is; "
           "start it with its launcher, \"gaprunner\", or from the source tree with ./play";
}

}  // namespace platform
