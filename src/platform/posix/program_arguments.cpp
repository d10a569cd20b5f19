/*
 * Hands argv back as it came and leaves the count alone.
 */
#include "platform/program_arguments.h"

namespace platform {

char** utf8_arguments(int*, char** argv) { return argv; }

}  // namespace platform
