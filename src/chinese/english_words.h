// English words inside Chinese text, read with units that the rest of the module treats like
// Chinese syllables and phones.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zuv::chinese {

class EnglishReader {
 public:
  // The voice's English language data: the word's "E" phone units separated by blanks, or nothing
  // when the data has no letter-to-sound model.
  using DataRoad = std::function<std::optional<std::string>(std::string_view word)>;
  // The module's letter-to-sound model: a tab, then English phone names separated by blanks.
  using LetterToSound = std::function<std::string(std::string_view word)>;

  EnglishReader(DataRoad data, LetterToSound letterToSound)
      : data_(std::move(data)), letterToSound_(std::move(letterToSound)) {}

  // The syllable string of an ASCII word: the language data's units when it can; else the tables
  // of words, the acronyms to spell, spelling of short and vowel-less words, and letter to sound.
  std::string Read(std::string_view word) const;

 private:
  DataRoad data_;
  LetterToSound letterToSound_;
};

// The spelled letters: "IBM" gives "ai1 b ii1 ai2 m uu4 ". Signs without a reading add nothing.
std::string SpellEnglish(std::string_view word);

// English phone names rewritten into the module's units: "k ae t s" gives "k ee1 t siz5 ".
std::string RewriteEnglishPhones(std::string_view phones);

}  // namespace zuv::chinese
