// Syllables for languages whose letter-to-sound models give a word's phoneme names without
// boundaries: a syllabifying model marks the boundaries in the consonant-vowel pattern of the
// names, and the word's phonemes are then dealt out to syllables at the marks.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "frontend/utterance/utterance.h"

namespace zuv {

class CCART;
class CPhonemeSet;

// The pattern of "k a1 l e0 m" is "k V1 l V0 m": each vowel letter becomes "V" and the first
// digit after it, with what lies between left out. The letters are tested byte by byte, as the
// stored models were trained; the same goes for a letter inside a consonant's name.
std::string ConsonantVowelPattern(std::string_view names, std::string_view vowelLetters);

// Names between blanks, with " . " where a syllable ends: "k a1 . l e0 m". Chunks that are already
// marked off by "." are marked one by one; a chunk of one byte is copied. Without a syllabifying
// model in `syllabifier` only the given marks remain. The result never ends in a blank or a dot.
std::string G2P_PreSyllable(std::string_view names, std::string_view vowelLetters,
                            const CCART& syllabifier);

struct Dealing {
  // True: a name that is not the next phoneme's is skipped. False: every name takes the next one.
  bool matchesNames;
  std::function<bool(PhonemeId)> isVowel;
  // Gives the vowel its stress, which its syllable takes too. Null: stress stays as it is.
  void (*stress)(CPhoneme& vowel, std::string_view name) = nullptr;
};

// Gives the word a first syllable, and a new one at each "." of `marked`; the word's phonemes join
// them in order. A vowel becomes its syllable's nucleus, the last one where there are several.
void G2P_tok(CUtterance& utterance, CWord& word, std::string_view marked,
             const CPhonemeSet& phonemes, const Dealing& dealing);

}  // namespace zuv
