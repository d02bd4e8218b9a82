// The Romance rules name their phonemes. A name that the language lacks matches no phoneme, and a
// rule that would write it is skipped (Rename) or leaves id 0, which no rule matches (Replace).
#pragma once

#include <optional>
#include <string_view>

#include "frontend/utterance/utterance.h"

namespace zuv {

class CLanguageData;

class PhonemeNames {
 public:
  explicit PhonemeNames(const CLanguageData& data) : data_(data) {}

  // The name in labels; empty for an id without one.
  std::string_view Of(PhonemeId id) const;
  // Ignoring ASCII case. An id without a name is no name.
  bool Is(PhonemeId id, std::string_view name) const;
  std::optional<PhonemeId> IdOf(std::string_view name) const;

  // Gives the phoneme the id of `name`, if the language has one.
  void Rename(CPhoneme& phoneme, std::string_view name) const;
  // Gives the phoneme the id of `name`, or 0 if the language has none.
  void Replace(CPhoneme& phoneme, std::string_view name) const;
  // The stressed or plain form of a vowel, "a1" or "a", if the language has it.
  std::optional<PhonemeId> StressForm(PhonemeId id, bool stressed) const;

 private:
  const CLanguageData& data_;
};

// Gives the syllable and its nucleus that stress, and the nucleus the matching form.
void SetSyllableStress(const PhonemeNames& names, CSyllable& syllable, uint8_t level);

// Takes the primary stress from each syllable of the word.
void Unstress(const CWord& word, const PhonemeNames& names);

// In a word written in small ASCII letters: how many plain vowels follow the last letter outside
// A to Z, which is an accented one; -1 when there is none.
int PlainVowelsAfterAccent(std::string_view lower);

// For a word with several primary stresses. The written accent tells which stays: it stands on
// the syllable that as many syllables follow as plain vowels follow the accent ("pàgina" keeps the
// third from the end). Without an accent, the last stress stays.
void KeepOneStress(const CWord& word, int plainVowelsAfterAccent, const PhonemeNames& names);

// Marks each word to be spelled whose text has no vowel letter: an ASCII one, "y" included, or
// one of `accented`. A word whose pronunciation is given keeps it.
void SpellWordsWithoutVowelLetters(CUtterance& utterance, std::u32string_view accented);

}  // namespace zuv
