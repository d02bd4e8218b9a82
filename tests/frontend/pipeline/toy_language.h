// A language small enough to work out by hand; toy_language.cpp has all of it.
#pragma once

#include <string>
#include <string_view>

#include "utilities/byte_reader.h"

namespace zuv::test {

// What the data holds beside its symbol sets and lexicons.
struct ToyParts {
  bool patterns = true;   // words, digits, commas and breaks
  bool spelling = true;   // letter names, and an automaton that cannot say capitals in a row
  bool alphabets = true;  // IPA and X-SAMPA
  bool rewriter = false;  // "&" becomes "no no", "~" goes, "^" has no transition
};

// The language data file.
Bytes ToyData(const ToyParts& parts = {});

std::string Repeat(std::string_view text, size_t times);
std::string Speak(std::string_view ssmlBody);

}  // namespace zuv::test
