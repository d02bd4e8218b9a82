// Breaks decided word by word with the boosted trees "LPB" and "SPB", each word seen inside the
// phrase that the breaks so far leave open: a break that the trees place starts a new phrase, whose
// words are counted afresh.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frontend/utterance/utterance.h"

namespace zuv {

class CLanguageData;

// What counts as the size of a word.
enum class WordSize : uint8_t {
  Syllables,
  // The vowel letters among as many bytes of its text as it has characters, as the Malay trees
  // were trained: "cuaca" is 3.
  VowelLetters,
};

struct PhraseBreaking {
  size_t section;  // which decision tree of the language data
  uint32_t treesPerAnswer = 42;
  double shortOdds;  // a short break's yes must score more than this many times its no
  WordSize size = WordSize::Syllables;
};

// Turkish, Indonesian and Vietnamese; Malay.
inline constexpr PhraseBreaking kTurkishBreaking{.section = 0, .shortOdds = 3.0};
inline constexpr PhraseBreaking kIndonesianBreaking{.section = 1, .shortOdds = 3.0};
inline constexpr PhraseBreaking kVietnameseBreaking{.section = 0, .shortOdds = 3.0};
inline constexpr PhraseBreaking kMalayBreaking{
    .section = 1, .shortOdds = 1.0, .size = WordSize::VowelLetters};

// Decides the undecided breaks: long if its yes outscores its no, else short by the odds, else
// none. Every word is scored, whatever its break. kResultNoBreakTree without trees, and
// kResultBadBreakLeaf for a leaf that is no score.
_eTypeResult PredictBreaksInPhrases(CUtterance& utterance, const CLanguageData& data,
                                    const PhraseBreaking& breaking);

// The vowel letters a, e, i, o, u in either case among the first `count` bytes of `text`.
uint32_t CountVowelLetters(std::string_view text, size_t count);

}  // namespace zuv
