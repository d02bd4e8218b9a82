// The labels of Japanese voices: the five phones, where the syllable and the word stand in the
// word and the accentual phrase, and the phrases of the sentence.
#pragma once

#include "frontend/output/context_labels.h"

namespace zuv::japanese {

extern const LabelDialect kLabels;

}  // namespace zuv::japanese
