// The 53-field labels of Hindi: phrases counted by intonation phrase, counts stopped at 50, and in
// h5 the name of the syllable's ending ("kaa") where the word has one.
#pragma once

#include "frontend/output/context_labels.h"

namespace zuv::hindi {

extern const LabelDialect kHindiLabels;

}  // namespace zuv::hindi
