// How the French classes give words their phonemes: the lexicons for the whole word, then piece by
// piece ("l'" and "homme"), spelling what cannot be said, and letter-to-sound rules for the rest.
#pragma once

#include <vector>

#include "frontend/data/language_data.h"
#include "frontend/utterance/utterance.h"

namespace zuv::french {

// Liaison and final schwa, decided on the way for parametric voices: the ids of a word's piece are
// handed over before they are attached.
class PronunciationFinisher {
 public:
  virtual void Finish(CWord& word, std::vector<PhonemeId>& ids) const = 0;

 protected:
  ~PronunciationFinisher() = default;
};

// What tells the French readings apart.
struct FrenchReading {
  bool keepsHyphens;  // voices of the port engine: "porte-" is looked up with its hyphen
  const PhonemeClasses& classes;
  PhonemeId schwa = 0x8003;      // not a full vowel
  PhonemeId schwaMask = 0x1000;  // bits of an id that the schwa test ignores
  // Parametric voices: no origin lexicons, the whole word looked up once as it is written, no
  // reading by name of a lone letter that the rules cannot say, and every pronunciation finished.
  const PronunciationFinisher* finisher = nullptr;
};

// Stops at a piece for which the pronounceability automaton has no move: its word keeps what the
// pieces before gave, and the words after it get no phonemes. The sentence is still said.
void PronounceFrenchWords(CUtterance& utterance, const CLanguageData& data,
                          const FrenchReading& reading);

// Drops the final consonant of "six", "huit" and "dix" before another word, and the schwa of "ce"
// and "je" after a hyphenated word that ends in a full vowel ("est-ce").
void FixFinalId(const CWord& word, std::string_view text, std::vector<PhonemeId>& ids,
                const FrenchReading& reading);

// The last syllable with a full vowel of the words that carry stress in each accentual phrase: the
// last word, any word of more than one syllable, and words tagged as stressed.
void SetFrenchStress(CUtterance& utterance, const FrenchReading& reading);

}  // namespace zuv::french
