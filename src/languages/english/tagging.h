// English parts of speech.
#pragma once

#include "languages/common/tree_tagging.h"

namespace zuv::english {

extern const TreeTagging kTagging;

// The G2PPoSTag of a PoSTag. Any other value is its own.
uint8_t BroadTagOf(uint8_t tag);

}  // namespace zuv::english
