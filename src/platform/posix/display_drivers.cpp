/*
 * Answers true on every call, without asking the system anything.
 */
#include "platform/display_drivers.h"

namespace platform {

bool display_drivers_by_name() { return true; }

}  // namespace platform
