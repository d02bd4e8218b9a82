// A lemma told by its word: 'A' + the bytes to drop in front, 'A' + the bytes to drop at the end,
// and an ending to append. "mice" has the lemma "ADouse". Words that inflect alike get the same
// code, and so share their states in the lexicon.
#pragma once

#include <string>
#include <string_view>

namespace zuv {

// Throws std::out_of_range if more than 190 bytes would be dropped at either end.
std::string KLEndEncode(std::string_view word, std::string_view lemma);

// Whether `code` has its two counts, and the first one fits `word`.
bool IsLemmaCode(std::string_view word, std::string_view code);

// Throws std::out_of_range unless IsLemmaCode.
std::string KLEndDecode(std::string_view word, std::string_view code);

}  // namespace zuv
