/*
 * Decides whether a word without vowel letters can be read as a word, judging by its length, the
 * case of its letters and the place of its liquids.
 */
#include "languages/slavic/czechoslovak.h"

#include <algorithm>

#include "frontend/pipeline/bases/word_lists.h"
#include "utilities/folding.h"

namespace zuv::czechoslovak {

bool IsSaidWithoutVowel(const CWord& word, std::u32string_view liquids) {
  static constexpr std::string_view kOneLetterPrepositions[] = {"v", "s", "z", "k"};
  const std::span<const WordCharacter> letters = word.characters();
  // This return also keeps the range below valid, since an empty word has no second letter.
  if (letters.size() < 3) return bArrayMemberCaseInsensitive(word.text(), kOneLetterPrepositions);

  const auto isSmall = [](const WordCharacter& c) { return FoldChar(c.codePoint) == c.codePoint; };
  const auto isLiquid = [liquids](const WordCharacter& c) {
    return liquids.find(FoldChar(c.codePoint)) != std::u32string_view::npos;
  };
  return std::ranges::any_of(letters, isSmall) &&
         std::any_of(letters.begin() + 1, letters.end() - 1, isLiquid);
}

}  // namespace zuv::czechoslovak
