// The reading of a Hindi word, or of a Latin-script one inside Hindi text, by rule from its IT3
// letters: the letters are found with a tree, the schwa rules decide which consonants keep their
// inherent "a" ("kamala" is said "kamal"), the nasal rules give the anusvara the nasal of the
// letter after it ("hin:d:ii" has an "n" before the d), and the result is cut into phonemes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frontend/data/language_data.h"

namespace zuv::hindi {

// The phoneme ids of `text`; the names that the phoneme set lacks are left out.
Pronunciation ReadByLetterRules(const CLanguageData& data, const PhonemeClasses& classes,
                                std::string_view text);

// The steps one by one, for tests. Letters are texts of one to four bytes.
struct Letter {
  std::string text;
  char mark = 'U';  // 'F' said in full, 'H' without its inherent vowel, 'U' not yet decided
};
std::vector<Letter> SplitLetters(const CDecisionTree& letterTree, std::string_view text);
void DeleteSchwas(const CLanguageData& data, const PhonemeClasses& classes,
                  std::vector<Letter>& letters);
void AssimilateNasals(const CLanguageData& data, const PhonemeClasses& classes,
                      std::vector<Letter>& letters);
// Latin letters that IT3 does not use become IT3 ones ("fax" is "phaks"), then the text is cut.
std::vector<std::string> CutGraphemes(std::string_view text);

}  // namespace zuv::hindi
