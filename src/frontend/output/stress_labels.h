// The 53-field labels of the syllable-and-stress languages. They look like those of LabelContext
// but count in their own way: only primary stress is stress, places count from 1, a1, b1 and c1 are
// the stress itself, and everything about accents and parts of speech is a constant.
#pragma once

#include "frontend/output/output_source.h"
#include "frontend/utterance/label_queue.h"

namespace zuv {

// Appends the opening pause, a label for each phone of a word and for each short or long pause
// before a word, and the closing pause. Starting the queue is the caller's business.
_eTypeResult WriteStressLabels(const OutputSource& source, CLabel& queue);

}  // namespace zuv
