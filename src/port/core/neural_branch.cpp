// Sentences that a voice's neural model speaks in place of the modules.
#include "port/core/port.h"

namespace zuv::port {

// No voice has a neural model, so every sentence goes on to unit selection.
bool TPort::processNeural(INode&) { return false; }

}  // namespace zuv::port
