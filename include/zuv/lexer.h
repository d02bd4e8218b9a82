/* Two tokenizers that a C++ host may run over the current sentence of an utterance without a
 * language object. Each appends the sentence's tokens to the utterance's token list, between frame
 * tokens, and returns 0 or a result code. */
#ifndef ZUV_LEXER_H
#define ZUV_LEXER_H

#include <stdint.h>

#include "zuv/api.h"
#include "zuv/result.h"

#ifdef __cplusplus

namespace zuv {

class CDFA;
class CUtterance;

/* A set of letters and flags that tells the character-class tokenizer how to treat scripts. */
using _eTypeLexerMode = uint32_t;

/* A tokenizer that is all data: a byte automaton of the language data, whose transitions open,
 * type and fill the tokens. The automaton must outlive the tokenizer. */
class CLexer {
 public:
  explicit CLexer(const CDFA& automaton) : automaton_(automaton) {}

  /* The character-class tokenizer in `mode`, with no notation, level or rewrite tree. It needs no
   * work area: `work` and `workSize` may be null and 0, and are not written. */
  ZUV_API static _eTypeResult Process(CUtterance& utterance, _eTypeLexerMode mode,
                                      unsigned char* work = nullptr, int workSize = 0);

  /* Cuts and types the sentence in one pass of the automaton: three frame tokens before, two
   * after, and a run of bytes without a transition as one token of type 0. The text of a token
   * is kept in the token itself, so `buffer` and `size` may be null and 0, and are not written. */
  ZUV_API _eTypeResult Process(CUtterance& utterance, char* buffer = nullptr, int size = 0) const;

 private:
  const CDFA& automaton_;
};

}  // namespace zuv

using zuv::CLexer;

#endif

#endif
