/*
 * Finds the end of the first sentence by sliding a window over the text and handing it to one
 * EndFinder at each character. The finder carries its counts and the last comma-like mark from one
 * character to the next, so it must see them in order and serves one sentence. At a full stop the
 * FullStopJudge is asked first, and the neighbouring characters count only if it is undecided. The
 * first end found wins.
 */
#include "frontend/pipeline/bases/european_sentence_break.h"

#include <optional>

#include "frontend/markup/token_types.h"
#include "frontend/pipeline/sentence_rules.h"
#include "zuv/unicode.h"

namespace zuv {
namespace {

constexpr int kMostBlankRuns = 63;
constexpr int kMostCharactersInWord = 255;
constexpr int kMostCharactersInSentence = 511;

using Character = SentenceWindow::Character;

bool IsAlphanumeric(const Character& c) {
  return c.type == kUnicodeBasicLatin || c.type == T_NUMBER;
}

// Reached when a blank follows the full stop; the character before it picks the question. For
// "1990. " the judge is asked about digits, while a right bracket ends the sentence unasked.
bool EndsAfterWord(std::string_view text, const SentenceWindow& at, FullStopJudge& judge) {
  switch (at[-1].type) {
    case T_ROUND_BRACKET_RIGHT:
    case T_HANGUL:
      return true;
    case T_NUMBER:
      return judge.UtteranceBreak_WhetherToBreak_DIGIT_DOT_SPACE(text, at.offset());
    case T_PERCENT:
    case T_DEGREE:
    case T_DOUBLEQUOTATION_MARK:
    case T_GUILLEMET_LEFT:
    case T_GUILLEMET_RIGHT:
      return judge.UtteranceBreak_WhetherToBreak_LATIN_DOT_SPACE(text, at.offset());
    default:
      return at[-1].isLatinLetter() &&
             judge.UtteranceBreak_WhetherToBreak_LATIN_DOT_SPACE(text, at.offset());
  }
}

class EndFinder {
 public:
  // The sentence's length if it ends here.
  using End = std::optional<size_t>;

  EndFinder(std::string_view text, FullStopJudge& judge) : text_(text), judge_(judge) {}

  End Judge(const SentenceWindow& at) {
    switch (at[0].type) {
      case T_FULL_STOP:
      case kUnicodeEllipsis:
        return at.offset();
      case T_DEVANAGARI_VBAR:
        return at.offsetAfter();
      case kUnicodeControl:
      case kUnicodeControlC1:
        return at[0].codePoint == '\t' ? AtBlank(at, '\t') : at.offsetAfter();
      case T_WHITESPACE:
        return AtBlank(at, ' ');
      case T_EXCLAMATION_MARK:
      case T_QUESTION_MARK:  // but not inside "Yahoo!Mail" or "page?id"
        inWord_ = 0;
        return EndIf(!IsAlphanumeric(at[-1]) || !IsAlphanumeric(at[1]), at);
      case T_COMMA:
      case T_COLON:
      case T_SEMICOLON:
        if (at.offset() > 0) afterLastMark_ = at.offsetAfter();
        return {};
      case T_DOT:
        inWord_ = 0;
        return AtFullStop(at);
      default:
        ++inWord_;
        ++inSentence_;
        // The 256th character of a word or the 512th of a sentence still belongs to the piece cut
        // off. A comma does not restart the word count.
        return EndIf(inWord_ > kMostCharactersInWord || inSentence_ > kMostCharactersInSentence,
                     at);
    }
  }

 private:
  static End EndIf(bool ends, const SentenceWindow& at) {
    return ends ? End(at.offsetAfter()) : End();
  }

  End AtBlank(const SentenceWindow& at, char32_t continued) {
    inWord_ = 0;
    // Only the first blank of a run counts, so two spaces are one run but a tab and a space are
    // two.
    if (at[-1].codePoint != continued) ++blankRuns_;
    return blankRuns_ > kMostBlankRuns ? End(afterLastMark_.value_or(at.offsetAfter())) : End();
  }

  End AtFullStop(const SentenceWindow& at) const {
    const FullStop verdict =
        judge_.CheckRegexBreak(text_.substr(0, at.offset()), text_.substr(at.offsetAfter()));
    if (verdict != FullStop::Undecided) return EndIf(verdict == FullStop::EndsSentence, at);
    // Three dots end the sentence in front of them, two before a space end it after the first:
    // "Wait..." gives 4, "Wait.. " gives 5.
    if (at[1].type == T_DOT) {
      return at[2].type == T_DOT ? at.offset() : EndIf(at[2].type == T_WHITESPACE, at);
    }
    return EndIf(at[1].isBlank() && EndsAfterWord(text_, at, judge_), at);
  }

  std::string_view text_;
  FullStopJudge& judge_;
  End afterLastMark_;  // a comma, colon or semicolon
  int blankRuns_ = 0;
  int inWord_ = 0;  // characters that are no blank and no punctuation
  int inSentence_ = 0;
};

}  // namespace

_eTypeResult FindEuropeanSentenceEnd(std::string_view text, FullStopJudge& judge, size_t& length) {
  EndFinder finder(text, judge);
  SentenceWindow at(text);
  for (; at.more(); at.Advance()) {
    if (const EndFinder::End end = finder.Judge(at)) {
      length = *end;
      return kResultOk;
    }
  }
  // Set even when decoding failed, so check the result before using the length.
  length = text.size();
  return at.result();
}

}  // namespace zuv
