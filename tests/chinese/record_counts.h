// The sixteen-bit counts of a phone record, for the checks that none has wrapped.
#pragma once

#include <array>
#include <cstdint>

#include "zuv/chinese.h"

namespace zuv::test {

// Copies the counts of one phone record into an array by value, so a check can loop over them
// instead of naming each field. The extent must match the list: one entry too many does not
// compile, while one too few leaves a zero at the end.
inline std::array<int16_t, 23> CountsOf(const InfoLab& lab) {
  return {lab.previousWordClass,
          lab.wordClass,
          lab.nextWordClass,
          lab.previousWordPhones,
          lab.wordPhones,
          lab.nextWordPhones,
          lab.minorPhraseSize,
          lab.wordInMinorPhrase,
          lab.wordFromMinorPhraseEnd,
          lab.majorPhraseSize,
          lab.wordInMajorPhrase,
          lab.wordFromMajorPhraseEnd,
          lab.sentenceSize,
          lab.wordInSentence,
          lab.wordFromSentenceEnd,
          lab.previousWordSyllables,
          lab.wordSyllables,
          lab.nextWordSyllables,
          lab.syllableInWord,
          lab.syllableFromWordEnd,
          lab.breakLevel,
          lab.syllableIndex,
          lab.wordIndex};
}

}  // namespace zuv::test
