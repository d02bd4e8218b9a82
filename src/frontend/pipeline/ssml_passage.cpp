#include "frontend/pipeline/ssml_passage.h"

#include <algorithm>

#include "utilities/utf8.h"

namespace zuv {
namespace {

// A leading tag brings the skipped punctuation after it into the sentence, but only this many
// bytes of it: the limits on a sentence's length do not count them.
constexpr size_t kMostSkippedAfterTag = 512;

bool EndsPassage(const CSSMLToken& token) {
  switch (token.element) {
    case SsmlElement::Audio:
    case SsmlElement::ExpressAs:
    case SsmlElement::P:
    case SsmlElement::S:
    case SsmlElement::Voice:
    case SsmlElement::SpeakEnd:
      return !token.isText();
    default:
      return false;
  }
}

// Such a tag is heard even when all the text after it is skipped: <sub alias="what">?</sub>.
bool IsHeard(const CSSMLToken& token) {
  return token.isBreak() || token.opens(SsmlElement::Phoneme) || token.opens(SsmlElement::Sub);
}

size_t FirstEndingAfter(std::span<const CSSMLToken> tokens, size_t offset) {
  const auto endsBefore = [offset](const CSSMLToken& token) { return token.endOffset() <= offset; };
  return std::partition_point(tokens.begin(), tokens.end(), endsBefore) - tokens.begin();
}

}  // namespace

std::optional<SsmlPassage> SsmlPassage::Read(std::span<const CSSMLToken> tokens, size_t offset,
                                             StopFlag stop) {
  tokens = tokens.subspan(FirstEndingAfter(tokens, offset));
  if (tokens.empty()) return std::nullopt;

  SsmlPassage passage;
  for (const CSSMLToken& token : tokens) {
    passage.positions_.push_back(passage.text_.size());
    if (token.isText()) passage.text_ += token.text;
    if (EndsPassage(token) || stop.raised()) break;
  }
  passage.tokens_ = tokens.first(passage.positions_.size());
  return passage;
}

size_t SsmlPassage::PositionOf(size_t offset) const {
  const size_t index = IndexAt(offset);
  const CSSMLToken& token = tokens_[index];
  return positions_[index] + (token.isText() && offset > token.offset ? offset - token.offset : 0);
}

std::optional<SentenceExtent> SsmlPassage::Locate(size_t offset, SentenceExtent sentence) const {
  const auto stretch = [](size_t begin, size_t end) { return SentenceExtent{begin, end - begin}; };
  size_t end = sentence.begin + sentence.length;

  const std::optional<size_t> leading = FindLeadingTag(offset, sentence);
  if (!leading) {
    if (sentence.length == 0) return std::nullopt;
    return stretch(OffsetOf(sentence.begin), OffsetAfter(end));
  }

  const CSSMLToken& tag = tokens_[*leading];
  const size_t position = positions_[*leading];
  const bool farFromSentence = sentence.begin - position > kMostSkippedAfterTag;
  if (end == position || (tag.isBreak() && (sentence.length == 0 || farFromSentence))) {
    return stretch(tag.offset, tag.endOffset());
  }
  if (farFromSentence) end = position + std::max(DecodeUtf8(text_, position).size, 1u);
  return stretch(tag.offset, OffsetAfter(end));
}

size_t SsmlPassage::IndexAt(size_t offset) const { return FirstEndingAfter(tokens_, offset); }

size_t SsmlPassage::IndexOfText(size_t position) const {
  return std::upper_bound(positions_.begin(), positions_.end(), position) - positions_.begin() - 1;
}

std::optional<size_t> SsmlPassage::FindLeadingTag(size_t offset, SentenceExtent sentence) const {
  const bool beginsAtOnce = sentence.length > 0 && sentence.begin == PositionOf(offset);
  for (size_t i = IndexAt(offset); i < tokens_.size() && positions_[i] <= sentence.begin; ++i) {
    const CSSMLToken& token = tokens_[i];
    if (token.offset < offset) continue;
    if (IsHeard(token) || (beginsAtOnce && token.opens(SsmlElement::SayAs))) return i;
  }
  return std::nullopt;
}

size_t SsmlPassage::OffsetOf(size_t position) const {
  const size_t index = IndexOfText(position);
  return tokens_[index].offset + position - positions_[index];
}

// A break directly after the last character still belongs to the sentence. So does all of a run
// that has its phonemes given, or each part of "St. Louis" would say them.
size_t SsmlPassage::OffsetAfter(size_t endPosition) const {
  const size_t last = IndexOfText(endPosition - 1);
  const size_t offset = CSSMLToken::IS_PHONEME_APPLIED(&tokens_[last])
                            ? tokens_[last].endOffset()
                            : OffsetOf(endPosition - 1) + 1;
  const size_t next = last + 1;
  const bool breakFollows =
      next < tokens_.size() && tokens_[next].isBreak() && tokens_[next].offset == offset;
  return breakFollows ? tokens_[next].endOffset() : offset;
}

}  // namespace zuv
