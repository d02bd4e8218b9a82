// The 53-field labels of Malay voices: stress from the characters '0' and '1' that Malay syllables
// hold, a few fields that never change, and fixed lines for pauses.
#pragma once

#include "frontend/output/context_labels.h"

namespace zuv::malay {

extern const LabelDialect kMalayLabels;

}  // namespace zuv::malay
