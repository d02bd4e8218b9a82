/*
 * Finds the next sentence in the utterance's current text, sets it there and then sets its type.
 * At each step the language class is asked first, and the general sentence rules step in where it
 * answers kResultNotHandled. Plain text is searched as it stands; for SSML the search runs over
 * the text of a passage, and the result is mapped back to offsets in the input. The passage and
 * its last sentence are kept between calls, so Restart must come before Next when the input
 * changes.
 */
#include "frontend/pipeline/sentence_breaker.h"

#include <algorithm>

#include "frontend/pipeline/sentence_rules.h"
#include "utilities/utf8.h"
#include "zuv/switches.h"

// Non-zero makes everything after a sentence's beginning one sentence, with no search for an end
// and no limits. In plain text a language's own UtteranceBreak still comes before it.
int gOption_bDoNotILanguageUtteranceBreak = 0;

namespace zuv {
namespace {

_eTypeResult FindBeginAndEnd(std::string_view text, ILanguageDependent& language,
                             const SentenceLimits& limits, SentenceExtent& sentence) {
  _eTypeResult result = language.Sentence_Begin(text, sentence.begin);
  if (result == kResultNotHandled) result = FindSentenceBegin(text, sentence.begin);
  if (result != kResultOk) return result;

  // The beginning may come from a language class and lie past the end, and removing more than the
  // text holds is undefined.
  text.remove_prefix(std::min(sentence.begin, text.size()));
  if (gOption_bDoNotILanguageUtteranceBreak) {
    sentence.length = text.size();
    return kResultOk;
  }
  result = language.Sentence_End(text, sentence.length);
  if (result == kResultNotHandled)
    result = FindSentenceEnd(text, language, limits, sentence.length);
  return result;
}

// Whatever a language class answers, the sentence lies in the text and is empty only at its end.
SentenceExtent Confine(SentenceExtent sentence, std::string_view text) {
  // A length of 0 is raised to one character so that the caller moves on. With a three-byte
  // character at 4 in a text of 10 bytes, {4, 0} becomes {4, 3}; a beginning of 12 becomes {10,
  // 0}.
  const size_t begin = std::min(sentence.begin, text.size());
  const size_t length =
      sentence.length != 0 ? sentence.length : std::max(DecodeUtf8(text, begin).size, 1u);
  return {begin, std::min(length, text.size() - begin)};
}

}  // namespace

_eTypeResult SentenceBreaker::Next(ILanguageDependent& language, const SentenceLimits& limits) {
  if (utterance_.input().empty()) {
    return utterance_.GetUtteranceOrigin().text ? kResultNoMoreSentences : kResultNoCurrentText;
  }
  if (utterance_.ssml().isEngineXml()) {
    return utterance_.SetSentence(0, utterance_.GetCurrentText().size());
  }
  for (;;) {
    const size_t before = utterance_.currentOffset();
    const _eTypeResult result = utterance_.ssml().isSsml() ? NextInSsml(language, limits)
                                                           : NextInPlainText(language, limits);
    if (result != kResultNoMoreSentences) return result;
    // A stretch with nothing to say is not yet the end of the text.
    utterance_.DoneCurrentText();
    // Without progress another round would meet the same stretch again and never end.
    if (utterance_.currentOffset() == before || utterance_.GetCurrentText().empty()) return result;
  }
}

_eTypeResult SentenceBreaker::NextInPlainText(ILanguageDependent& language,
                                              const SentenceLimits& limits) {
  const std::string_view text = utterance_.GetCurrentText();
  SentenceExtent sentence;
  _eTypeResult result = language.UtteranceBreak(text, sentence);
  if (result == kResultNotHandled) result = FindBeginAndEnd(text, language, limits, sentence);
  if (result != kResultOk) return result;

  sentence = Confine(sentence, text);
  result = utterance_.SetSentence(sentence.begin, sentence.length);
  if (result == kResultOk) SetType(language, utterance_.sentence().text);
  return result;
}

_eTypeResult SentenceBreaker::NextInSsml(ILanguageDependent& language,
                                         const SentenceLimits& limits) {
  const size_t offset = utterance_.currentOffset();
  if (!passage_ || offset >= passage_->endOffset()) {
    // The found sentence is a position in the old passage's text, so it must go with it. This also
    // completes Restart, which drops only the passage.
    found_.reset();
    passage_ = SsmlPassage::Read(utterance_.ssml().tokens(), offset, utterance_.stopFlag());
    if (utterance_.stopFlag().raised()) {
      // A passage read while the stop flag was raised is not kept, so a later call reads it anew.
      passage_.reset();
      return kResultStopped;
    }
    if (!passage_) return utterance_.SetSentence(utterance_.GetCurrentText().size(), 0);
  }

  const size_t position = passage_->PositionOf(offset);
  // The search is repeated only once the position has passed the found beginning: with one at 3,
  // positions 0 to 3 reuse it and 4 searches from there.
  if (!found_ || position > found_->begin) {
    const std::string_view text = passage_->text().substr(position);
    SentenceExtent sentence;
    if (const _eTypeResult result = FindBeginAndEnd(text, language, limits, sentence))
      return result;
    found_ = Confine(sentence, text);
    found_->begin += position;
  }

  // Locate works with offsets in the whole input, while SetSentence counts from the current
  // offset, hence the subtractions below.
  const std::optional<SentenceExtent> stretch = passage_->Locate(offset, *found_);
  if (!stretch) return utterance_.SetSentence(passage_->endOffset() - offset, 0);
  const _eTypeResult result = utterance_.SetSentence(stretch->begin - offset, stretch->length);
  if (result == kResultOk)
    SetType(language, passage_->text().substr(found_->begin, found_->length));
  return result;
}

void SentenceBreaker::SetType(ILanguageDependent& language, std::string_view spoken) {
  _eTypeSentence type = _eTypeSentence::Statement;
  if (language.Sentence_Type(type, spoken) == kResultNotHandled) type = FindSentenceType(spoken);
  utterance_.SetSentenceType(type);
}

}  // namespace zuv
