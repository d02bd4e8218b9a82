// The normaliser: rewrites a sentence's tokens with the language's token patterns until they
// settle, then makes the words from them.
#pragma once

#include <cstdint>

#include "zuv/result.h"

namespace zuv {

class CDFA;
class CLexicon;
class CUtterance;
class TokenPatternImage;
struct _sTypeParameterForAddNewWords;  // frontend/text/word_builder.h

// What the normaliser asks of a language class.
class ITokenPatternClient {
 public:
  // With this option a pass applies patterns all along the sentence; without, only the leftmost.
  static constexpr uint32_t kApplyEverywhere = 1;

  virtual uint32_t GetTokenPatternOption() const = 0;

  // Appends the words for a produced text, or leaves that to the default with kResultNotHandled.
  virtual _eTypeResult Normalize_AddNewWords(const _sTypeParameterForAddNewWords& parameters) = 0;

 protected:
  ~ITokenPatternClient() = default;
};

class CTokenPattern {
 public:
  // Instructions that need the automaton or the word lists do nothing if those are null.
  CTokenPattern(const TokenPatternImage& patterns, const CDFA* automaton, const CLexicon* lexicon)
      : patterns_(patterns), automaton_(automaton), lexicon_(lexicon) {}

  // Fills the utterance's generated tokens and its words; its own tokens stay as they are. After an
  // error in the first phase both are empty, and after one in the second the words so far remain.
  _eTypeResult Process(ITokenPatternClient& language, CUtterance& utterance) const;

  // The default word builder: one word for each piece of the text between ' ', ',', ';' and '_'.
  static _eTypeResult Normalize_AddNewWords(CUtterance& utterance,
                                            const _sTypeParameterForAddNewWords& parameters);

 private:
  const TokenPatternImage& patterns_;
  const CDFA* automaton_;
  const CLexicon* lexicon_;
};

}  // namespace zuv
