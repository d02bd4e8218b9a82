// What the phoneme codes of a Korean sentence become: syllables, phrases and their pauses.
#pragma once

#include <string_view>

#include "frontend/data/language_data.h"
#include "frontend/utterance/utterance.h"

namespace zuv::korean {

// Phoneme ids are the codes with the place in the syllable added.
inline constexpr PhonemeId kInitialBit = 0x100;
inline constexpr PhonemeId kFinalBit = 0x200;
inline constexpr PhonemeId kVoicedBit = 0x1000;  // a lenis initial voiced between sonorants
inline constexpr PhonemeId kSentenceSilenceId = 4;

// One syllable for each triple of codes, the words parted by blanks. `voiceWordStarts` lets a
// word's first consonant be voiced after the word before, as the ㄱ of 아주 가까이.
void BuildSyllables(CUtterance& utterance, std::u16string_view codes, bool voiceWordStarts);

// Adds a long pause after words that a phrasing model predicts, but never so that a phrase of one
// word would be left, nor on the first two or last two words.
void PredictBreaks(CUtterance& utterance, const CLanguageData& data, const TPhrasingModel& model);

// One intonation phrase, parted into accentual phrases after each short or long pause. A phrase
// starts with an unvoiced consonant.
void BuildPhrases(CUtterance& utterance);

// A trained road to the same breaks: the exception tree decides the words it knows, then the CRF
// decides those still open. Kept for voices that carry both; no step takes it.
_eTypeResult PhraseBreakByCrf(CUtterance& utterance, const CLanguageData& data);

// Over a window of three words, each described by its last ten morphemes' texts and tags, the tree
// says the break after the first word and perhaps after the second. Decided breaks stay.
_eTypeResult PhraseBreakExceptions(CUtterance& utterance, const CDecisionTree& tree);

}  // namespace zuv::korean
