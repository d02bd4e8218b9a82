// The morphemes of Korean words (eojeol), which the pronunciation rules and the prosody read:
// 학교에 is the noun 학교 and the particle 에.
#pragma once

#include "frontend/data/language_data.h"
#include "frontend/utterance/utterance.h"

namespace zuv::korean {

// Splits every word into tagged morphemes with tree 1, which decides character by character where
// a morpheme ends, and the optional tree 9, which proposes whole morphemes. A word that already
// has its own tag is one morpheme.
_eTypeResult TagMorphemes(CUtterance& utterance, const CLanguageData& data);

// Joins a word to the one before when their boundary morphemes belong together, as a noun and the
// copula that follows it without a pause.
void JoinBoundWords(CUtterance& utterance);

}  // namespace zuv::korean
