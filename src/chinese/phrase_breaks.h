// Phrase breaks: every word gets break level 1 (no pause) or 3 (a long pause after it), from the
// CRF over the tags of a window of words, then rules on commas, paired connectives, final particles
// and conjunctions.
#pragma once

#include "chinese/crf.h"
#include "chinese/word.h"

namespace zuv::chinese {

// Each word is decoded by itself: the model's transitions only frame its one row.
void PredictPhraseBreaks(const CrfModel& model, Sentence& words);

}  // namespace zuv::chinese
