// The streams on which a host can watch the front end.
#pragma once

#include <string_view>

#include "zuv/switches.h"

namespace zuv {

// In one piece, also between threads. Nothing for a null stream.
void WriteDebugLine(FILE* stream, std::string_view line);

}  // namespace zuv
