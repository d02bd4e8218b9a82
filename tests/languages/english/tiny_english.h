// English language data small enough to work out by hand.
#pragma once

#include <string_view>

#include "utilities/byte_reader.h"

namespace zuv::test {

// Trees are written as CompileDecisionTree takes them; an empty one is left out.
struct TinyEnglish {
  // "The" is a determiner and any other word a noun. No breaks are predicted.
  std::string_view wordTrees = "0=PoS 1=0 4=the|The 31=2 -> 1.0\n 0=PoS 1=0 31=10 -> 0.5";
  std::string_view multiWordTree{};
  std::string_view phrasingModel{};
  bool foreignScripts = false;
  std::string_view letterRules{};  // the letter-to-sound rules of the first model, if any
  bool patterns = true;
  std::string_view pronounceability{};  // the automaton that finds the letters to spell, if any

  // The language data file.
  Bytes Write() const;
};

}  // namespace zuv::test
