// Windows' sound drivers print nothing of their own: nothing to keep quiet.
#include "platform/alsa_messages.h"

namespace platform {

void keep_alsa_quiet() {}

}  // namespace platform
