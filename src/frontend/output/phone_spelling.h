// How a phone is written in markup and in phonetic strings: its name, a stress mark for a stressed
// vowel, and the locale of a multilingual voice.
#pragma once

#include <string>

#include "frontend/output/output_source.h"

namespace zuv {

// What the stress byte of a vowel counts for when its id shows no stress.
enum class StoredStress { Ignored, AsItIs, AsPrimary };

struct PhoneSpelling {
  // The voice's stress marks, and the language's idea of a stressed vowel.
  static PhoneSpelling ByClasses(const OutputSource& source);
  // The same marks, but ids are read with the default classes whatever the language says, a name
  // such as "_a" is written "a" and never marked, and the voice can hide secondary stress.
  static PhoneSpelling ByDefaultBits(const OutputSource& source);

  void HideSecondaryStress() { secondaryMark = primaryMark; }
  void Append(std::string& out, const OutputSource& source, const CPhoneme& phoneme) const;

  PhonemeClasses classes;
  std::string_view primaryMark;
  std::string_view secondaryMark;
  // A name that ends in one of these shows its stress already.
  std::string_view stressDigits = "0123456789";
  StoredStress storedStress = StoredStress::Ignored;
  bool marksBothStresses = false;  // else primary wins in an id that has both
  bool dropsUnderscore = false;
  std::optional<std::string_view> locale{};
};

// What is written for the pauses between words.
struct PauseMarks {
  std::string_view For(PhonemeId id) const;

  std::string_view ordinary = ",";
  std::string_view predicted = "";  // kModelPauseId
};

// '?', '!' or '.'.
char SentenceMark(_eTypeSentence type);

// Calls `visit` for the phonemes of `word` and for the pauses after it.
template <class Visit>
void ForEachPhonemeWith(const CWord& word, Visit visit) {
  const CPhoneme* last = LastPhonemeWith(word);
  for (const CPhoneme* one = word.phonemes().first(); one;
       one = one == last ? nullptr : one->next()) {
    visit(*one);
  }
}

}  // namespace zuv
