// What the bits of a phoneme id mean. Each language class fills in one table; shared code tests ids
// only through it.
#pragma once

#include <cstdint>

namespace zuv {

using PhonemeId = uint16_t;

inline constexpr PhonemeId kShortPauseId = 1;
inline constexpr PhonemeId kLongPauseId = 2;
inline constexpr PhonemeId kEdgePauseId = 4;  // opens and closes the labels of a sentence
inline constexpr PhonemeId kModelPauseId = 8;
// In a list of ids: a syllable ends here.
inline constexpr PhonemeId kSyllableBoundaryId = 0x1000;

constexpr bool IsPauseId(PhonemeId id) {
  return id == kShortPauseId || id == kLongPauseId || id == kEdgePauseId || id == kModelPauseId;
}

// An id is in a class when it has every bit of the class's mask; r, ng and nf are whole ids. An
// entry left 0 matches nothing.
struct PhonemeClasses {
  PhonemeId semiVowel = 0;
  PhonemeId vowel = 0;
  PhonemeId consonant = 0;
  PhonemeId coda = 0;
  PhonemeId longVowel = 0;
  PhonemeId primaryStress = 0;
  PhonemeId secondaryStress = 0;
  PhonemeId syllabicSonorant = 0;
  PhonemeId boundary = 0;
  PhonemeId r = 0;
  PhonemeId ng = 0;
  PhonemeId nf = 0;
  PhonemeId fricative = 0;
  PhonemeId glide = 0;
  PhonemeId nasal = 0;
  PhonemeId plosive = 0;
  PhonemeId trill = 0;
  PhonemeId voicedConsonant = 0;
  PhonemeId schwa = 0;

  static constexpr bool HasMask(PhonemeId id, PhonemeId mask) {
    return mask != 0 && (id & mask) == mask;
  }

  constexpr bool bSemiVowel(PhonemeId id) const { return HasMask(id, semiVowel); }
  constexpr bool bVowel(PhonemeId id) const { return HasMask(id, vowel); }
  constexpr bool bConsonant(PhonemeId id) const { return HasMask(id, consonant); }
  constexpr bool bCoda(PhonemeId id) const { return HasMask(id, coda); }
  constexpr bool bLongVowel(PhonemeId id) const { return HasMask(id, longVowel); }
  constexpr bool bVowelStress1(PhonemeId id) const { return HasMask(id, primaryStress); }
  constexpr bool bVowelStress2(PhonemeId id) const { return HasMask(id, secondaryStress); }
  constexpr bool bSyllabicSonorant(PhonemeId id) const { return HasMask(id, syllabicSonorant); }
  constexpr bool bFricative(PhonemeId id) const { return HasMask(id, fricative); }
  constexpr bool bGlide(PhonemeId id) const { return HasMask(id, glide); }
  constexpr bool bNasal(PhonemeId id) const { return HasMask(id, nasal); }
  constexpr bool bPlosive(PhonemeId id) const { return HasMask(id, plosive); }
  constexpr bool bTrill(PhonemeId id) const { return HasMask(id, trill); }
  constexpr bool bCVOX(PhonemeId id) const { return HasMask(id, voicedConsonant); }
  constexpr bool bSchwa(PhonemeId id) const { return HasMask(id, schwa); }

  constexpr bool bR(PhonemeId id) const { return id != 0 && id == r; }
  constexpr bool bNG(PhonemeId id) const { return id != 0 && id == ng; }
  constexpr bool bNF(PhonemeId id) const { return id != 0 && id == nf; }

  constexpr bool bConsonantNotCoda(PhonemeId id) const { return bConsonant(id) && !bCoda(id); }
  constexpr bool bConsonantNotNG(PhonemeId id) const { return bConsonant(id) && !bNG(id); }
  constexpr bool bConsonantNotNF(PhonemeId id) const { return bConsonant(id) && !bNF(id); }
  constexpr bool bVowelSemivowel(PhonemeId id) const { return bVowel(id) || bSemiVowel(id); }

  // 1 primary, 2 secondary, 0 none. Primary wins when an id has both.
  constexpr uint8_t GetVowel_Stress(PhonemeId id) const {
    return bVowelStress1(id) ? 1 : bVowelStress2(id) ? 2 : 0;
  }
};

inline constexpr PhonemeClasses kDefaultPhonemeClasses{
    .semiVowel = 0x2000,
    .vowel = 0x8000,
    .consonant = 0x4000,
    .coda = 0x4100,
    .longVowel = 0x9000,
    .primaryStress = 0x8100,
    .secondaryStress = 0x8200,
    .boundary = kSyllableBoundaryId,
    .r = 0x410C,
    .ng = 0x4114,
};

}  // namespace zuv
