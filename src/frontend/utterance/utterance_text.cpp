// The utterance's input, and how it moves from sentence to sentence.
#include <algorithm>

#include "frontend/utterance/utterance.h"
#include "utilities/utf8.h"

namespace zuv {
namespace {

size_t LengthWithoutTrailingBlanks(std::string_view text) {
  return text.find_last_not_of(" \t\r\n") + 1;
}

// A stretch of the input, in bytes.
struct InputStretch {
  size_t begin;
  size_t end;
};

// Where the byte at `position` of the sentence's text stands in the input, and how far an origin
// that starts there may reach: to the sentence's end, or inside a run that a rewrite has lengthened
// or shortened to that run's end, so that no origin takes in a tag or the next sentence. Inside
// such a run the place is only as good as the rewrite kept the lengths.
InputStretch InputPlace(const Sentence& sentence, size_t sentenceBegin, size_t position) {
  const size_t sentenceEnd = sentenceBegin + sentence.origin.length;
  const auto after =
      std::upper_bound(sentence.spans.begin(), sentence.spans.end(), position,
                       [](size_t wanted, const SentenceSpan& span) { return wanted < span.begin; });
  if (after == sentence.spans.begin()) {
    return {sentenceBegin + std::min<size_t>(position, sentence.origin.length), sentenceEnd};
  }
  const SentenceSpan& span = after[-1];
  const size_t runEnd = span.inputBegin + span.inputLength;
  return {span.inputBegin + std::min(position - span.begin, span.inputLength),
          span.length == span.inputLength ? sentenceEnd : runEnd};
}

}  // namespace

_eTypeResult CUtterance::SetUtterance(std::string_view text) {
  CleanUtterance();
  sentence_
      .origin = {};  // it outlasts the end of its text, but the host may have freed that by now
  const size_t skipped = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  text.remove_prefix(skipped);
  if (text.empty()) return kResultNoInputText;

  input_ = text.substr(0, text.find('\0'));
  inputOrigin_ = {static_cast<uint32_t>(skipped), text.data(),
                  static_cast<uint32_t>(input_.size())};
  end_ = input_.size();
  ssml_.Process(input_, stop_);
  if (!stop_.raised()) return kResultOk;
  CleanUtterance();
  return kResultStopped;
}

void CUtterance::CleanUtterance() {
  CleanSentence();
  ssml_.Clean();
  input_ = std::string();
  inputOrigin_ = {};
  begin_ = end_ = sentenceEnd_ = 0;
}

void CUtterance::SetCurrentTextBegin(size_t skipped) { begin_ += std::min(skipped, end_ - begin_); }

void CUtterance::DoneCurrentText() {
  begin_ = std::max(begin_, sentenceEnd_);
  end_ = input_.size();
}

_eTypeResult CUtterance::SetSentence(size_t skipped, size_t length) {
  SetCurrentTextBegin(skipped);
  end_ = sentenceEnd_ = begin_ + std::min(length, end_ - begin_);

  CleanSentence();
  sentence_.text = GetCurrentText();
  sentence_.origin = GetCurrentTextOrigin();
  FindSpans();
  return stop_.raised() ? kResultStopped : TrimSentence();
}

_eTypeResult CUtterance::RewriteSentence(const Rewriter& rewrite) {
  std::string text;
  std::vector<SentenceSpan> spans = sentence_.spans;
  if (spans.empty()) {
    if (const _eTypeResult result = rewrite(sentence_.text, text)) return result;
  }
  for (SentenceSpan& span : spans) {
    const std::string_view old = sentence_.TextOf(span);
    std::string rewritten;
    if (!span.token->isText() || old.empty()) {
      rewritten = old;
    } else if (const _eTypeResult result = rewrite(old, rewritten)) {
      return result;
    }
    span.begin = text.size();
    span.length = rewritten.size();
    text += rewritten;
  }
  if (text.empty()) return kResultEmptySentence;

  CleanUnits();
  sentence_.text = std::move(text);
  sentence_.spans = std::move(spans);
  return TrimSentence();
}

void CUtterance::CleanSentence() {
  CleanUnits();
  sentence_.text.clear();
  sentence_.spans.clear();
  sentence_.type = _eTypeSentence::Statement;
}

void CUtterance::RebaseWordOrigins() {
  const size_t sentenceBegin = sentence_.origin.begin - inputOrigin_.begin;
  for (CWord& word : words()) {
    if (!word.origin) continue;
    const InputStretch place = InputPlace(sentence_, sentenceBegin, word.origin->begin);
    const size_t end = std::min(std::max(place.end, place.begin), input_.size());
    const size_t begin = std::min(place.begin, end);
    word.origin = OriginOfInput(begin, std::min<size_t>(word.origin->length, end - begin));
  }
}

_T_Origin CUtterance::OriginOfInput(size_t begin, size_t length) const {
  return {static_cast<uint32_t>(inputOrigin_.begin + begin), inputOrigin_.text + begin,
          static_cast<uint32_t>(length)};
}

void CUtterance::FindSpans() {
  const std::span<const CSSMLToken> tokens = ssml_.tokens();
  auto token = std::partition_point(tokens.begin(), tokens.end(), [this](const CSSMLToken& t) {
    return t.endOffset() <= begin_;
  });
  for (; token != tokens.end() && token->offset < end_ && !stop_.raised(); ++token) {
    const size_t from = std::max(token->offset, begin_);
    const size_t length = std::min(token->endOffset(), end_) - from;
    sentence_.spans.push_back({&*token, from - begin_, length, from, length});
  }
}

_eTypeResult CUtterance::TrimSentence() {
  const size_t size = LengthWithoutTrailingBlanks(sentence_.text);
  sentence_.text.resize(size);
  for (SentenceSpan& span : sentence_.spans) {
    span.begin = std::min(span.begin, size);
    span.length = std::min(span.length, size - span.begin);
  }
  return size == 0 ? kResultNoMoreSentences : kResultOk;
}

}  // namespace zuv
