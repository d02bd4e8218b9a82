// The letter codes (jaso) of a Korean sentence and the phoneme codes read from them. Both use the
// alphabet of HangulLetterCodes: consonants '1'-'9' and 'A'-'U', vowels 'a'-'u', '_' for a
// syllable without final, and a blank between words.
#pragma once

#include <string>
#include <vector>

#include "frontend/data/language_data.h"
#include "frontend/utterance/utterance.h"

namespace zuv::korean {

inline constexpr char16_t kNoFinal = u'_';
inline constexpr char16_t kWordBlank = u' ';
inline constexpr char16_t kWordPause = 4;  // between words where a pause falls
inline constexpr uint8_t kSeparatorTag = 'p';

constexpr bool IsConsonantCode(char16_t c) {
  return (c >= u'1' && c <= u'9') || (c >= u'A' && c <= u'U');
}
constexpr bool IsVowelCode(char16_t c) { return c >= u'a' && c <= u'u'; }
constexpr bool IsSeparatorCode(char16_t c) { return c == kWordBlank || c == kWordPause; }

// The codes of all words, one tag for each (that of its morpheme), and where morphemes start.
struct JasoString {
  std::u16string codes;
  std::string tags;
  std::vector<bool> morphemeStarts;

  void Append(char16_t code, uint8_t tag, bool start = false) {
    codes += code;
    tags += static_cast<char>(tag);
    morphemeStarts.push_back(start);
  }
};

// Stores the count of codes in each word and morpheme. A word without Hangul adds nothing, not even
// a separator, so that later syllables stay with their own words.
JasoString SpellSentence(CUtterance& utterance);

// The rule road: the exceptions at word starts, then the context rules, syllable by syllable.
_eTypeResult ReadByRules(const CG2PRules& rules, const CUtterance& utterance,
                         const JasoString& jaso, std::u16string& phonemes);

// The tree road, for data that has the two pronunciation trees: the output lines up with the
// letters, and each position takes its tree's answer or keeps its letter.
_eTypeResult ReadByTrees(const CLanguageData& data, JasoString& jaso, std::u16string& phonemes);

}  // namespace zuv::korean
