// A word of the sentence in hand, as the analysis stages fill it in.
#pragma once

#include <string>
#include <vector>

namespace zuv::chinese {

// Break levels after a word.
inline constexpr int kBreakNone = 1;
inline constexpr int kBreakShort = 2;
inline constexpr int kBreakLong = 3;

struct Word {
  std::string source;      // as written: the piece of the source text
  std::string normalised;  // as the dictionary saw it
  std::string syllables;   // units separated by blanks
  std::string phones;      // phone names, each followed by a blank
  std::string tag;         // part of speech; empty until tagged
  int breakLevel = -1;     // -1 until the phrase breaks are predicted
};

using Sentence = std::vector<Word>;

}  // namespace zuv::chinese
