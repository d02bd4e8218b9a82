// Compilers from the text that a linguist edits to the sections of a language data file that drive
// the normaliser. data/README.md describes the notations. A mistake in a source throws
// std::runtime_error, naming the file and the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "utilities/byte_reader.h"

namespace zuv::voicekit {

struct SourceText {
  std::string text;
  std::string path = "<text>";  // for messages; includes are looked for beside it, then in data/

  static SourceText Load(const std::string& path);
};

struct CompiledPatterns {
  Bytes patterns;   // the token-pattern section
  Bytes automaton;  // the token automaton's section; empty if the source has no automaton rules
};

// `wordLists` names the lists of the word lexicon in the order of their numbers, for the patterns
// that look words up. A pattern can also give a list's number.
CompiledPatterns CompileTokenPatterns(const SourceText& source,
                                      const std::vector<std::string>& wordLists = {});

enum class AutomatonKind {
  Rewriter,          // of the sentence before it is tokenized; starts in `start`
  Pronounceability,  // starts in `forward` and `backward`, ends in `accept` or `reject`
  Lexer,             // cuts and types tokens; starts in `start`
};

Bytes CompileAutomaton(const SourceText& source, AutomatonKind kind);

}  // namespace zuv::voicekit
