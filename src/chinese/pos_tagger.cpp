/*
 * Looks up the one- or two-byte code of a word in a table of characters and falls back to "n" when
 * it is longer, empty or not listed.
 */
#include "chinese/pos_tagger.h"

#include <algorithm>

#include "chinese/gb_text.h"
#include "chinese/tables.h"

namespace zuv::chinese {

std::string_view PredictTag(std::string_view word) {
  constexpr std::string_view kNoun = "n";
  if (word.empty() || word[0] == '\0') return kNoun;
  if (Byte(word, 1) != 0 && Byte(word, 2) != 0) return kNoun;  // three bytes or more
  const uint16_t code = Byte(word, 1) != 0 ? CodeAt(word, 0) : Byte(word, 0);
  const auto rows = CharacterTags();
  // The binary search needs the rows sorted by code; a row's `tag` is an index into
  // kCharacterTagNames.
  const auto found = std::ranges::lower_bound(rows, code, {}, &CodeTag::code);
  if (found == rows.end() || found->code != code) return kNoun;
  return kCharacterTagNames[found->tag];
}

void TagUntaggedWords(Sentence& words) {
  for (Word& word : words) {
    if (word.tag.empty()) word.tag = PredictTag(word.source);
  }
}

}  // namespace zuv::chinese
