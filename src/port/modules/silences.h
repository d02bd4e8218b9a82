// The lengths of pauses, which chunking and rendering read alike.
#pragma once

#include "port/modules/module.h"

namespace zuv::port {

inline constexpr int kDefaultSilenceMs = 200;

// A parameter in milliseconds; a negative value counts as absent.
inline int SilenceParameter(const IPort& port, Name name, const INode& node,
                            int fallback = kDefaultSilenceMs) {
  const int milliseconds = port.getIntParameter(name, &node, fallback);
  return milliseconds < 0 ? fallback : milliseconds;
}

}  // namespace zuv::port
