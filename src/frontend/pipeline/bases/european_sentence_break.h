// Where a sentence of French, German, Italian or Spanish ends.
#pragma once

#include <string_view>

#include "zuv/result.h"

namespace zuv {

enum class FullStop { Continues = -1, Undecided = 0, EndsSentence = 1 };

// What only the language can tell about a full stop. `text` starts with the sentence and runs on to
// the end of the input, so look only near `offset`.
class FullStopJudge {
 public:
  // Asked first, at every full stop.
  virtual FullStop CheckRegexBreak(std::string_view before, std::string_view after) = 0;
  // Asked when a blank follows: whether the full stop ends the sentence.
  virtual bool UtteranceBreak_WhetherToBreak_LATIN_DOT_SPACE(std::string_view text,
                                                             size_t offset) = 0;
  virtual bool UtteranceBreak_WhetherToBreak_DIGIT_DOT_SPACE(std::string_view text,
                                                             size_t offset) = 0;

 protected:
  ~FullStopJudge() = default;
};

// `length` becomes that of the sentence at the start of `text`. A sentence that runs on is cut
// after 64 words, if possible at its last comma, and so is a very long word. Gives
// kResultInvalidUtf8 for text that does not decode.
_eTypeResult FindEuropeanSentenceEnd(std::string_view text, FullStopJudge& judge, size_t& length);

}  // namespace zuv
