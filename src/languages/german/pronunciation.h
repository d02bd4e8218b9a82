// How German words get their phonemes.
#pragma once

#include "frontend/pipeline/hangul_reader.h"

namespace zuv::german {

extern const HangulTable kHangul;

// As the word is marked, by the user's lexicons, by the main lexicon, spelled, by the second
// lexicon, by the letter-to-sound model. Words that end in '+' are looked up together with the word
// after them ("drei+ und+ zwanzig"), and a final '~' chooses a reading. Both signs leave the text.
void PronounceWords(CUtterance& utterance, const CLanguageData& data);

// For parametric voices: no user's lexicons and no signs, and only a word without a vowel letter is
// spelled.
void PronounceWordsPlainly(CUtterance& utterance, const CLanguageData& data);

}  // namespace zuv::german
