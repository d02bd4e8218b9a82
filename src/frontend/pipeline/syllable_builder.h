// Groups the phonemes of a word into syllables. A language says only where a syllable closes.
#pragma once

#include <functional>

#include "frontend/utterance/utterance.h"

namespace zuv {

// Where the walk through a word stands: on the phoneme that has just joined the open syllable.
struct SyllableContext {
  CPhoneme& phoneme;
  // Ids inside the word, 0 beyond its ends.
  PhonemeId previous, current, next1, next2, next3;
  bool isNucleus;
  // These two count the current phoneme in.
  bool syllableHasNucleus;
  bool wordHasNucleus;
  uint32_t nucleiLeft;  // after the current phoneme
};

using BoundaryRule = std::function<bool(const SyllableContext&)>;

struct SyllablePolicy {
  BoundaryRule closesAfter;                    // never asked about the word's last phoneme
  std::function<bool(PhonemeId)> isNucleus{};  // the vowels, if left empty
  bool stopsAtZeroId = true;                   // from such a phoneme on, none gets a syllable
};

// Gives each vowel the stress and the length that its id carries.
void MarkVowels(CWord& word, const PhonemeClasses& classes);

// Adds to the syllables that the word has. The last nucleus of a syllable gives it its stress.
void BuildSyllables(CUtterance& utterance, CWord& word, const PhonemeClasses& classes,
                    const SyllablePolicy& policy);

// MarkVowels and BuildSyllables for every word.
_eTypeResult SyllabifyWords(CUtterance& utterance, const PhonemeClasses& classes,
                            const SyllablePolicy& policy);

// The boundaries that came with the pronunciation.
bool ClosesAtMark(const SyllableContext& at);

// The next syllable gets one consonant, with a semivowel after it: V.CV, VC.CV, VC.CjV. Sounds
// such as ng, which cannot open a syllable, stay behind: "sing.er".
bool ClosesBeforeOnset(const SyllableContext& at, const PhonemeClasses& classes);

// The default step: by the marks where a word has them, else by ClosesBeforeOnset.
_eTypeResult SyllabifyByMarksOrOnsets(CUtterance& utterance, const PhonemeClasses& classes);

}  // namespace zuv
