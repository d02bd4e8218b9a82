// Thai phrase breaks: once a phrase holds more than 20 syllables, an ensemble of 35 trees decides
// after each word whether a short break follows it.
#pragma once

#include "frontend/data/language_data.h"
#include "frontend/utterance/utterance.h"

namespace zuv::thai {

// Decides the undecided breaks. kResultNoBreakTree without the ensemble, and kResultBadBreakLeaf
// for a leaf that is no score.
_eTypeResult PredictPhraseBreaks(CUtterance& utterance, const CLanguageData& data);

}  // namespace zuv::thai
