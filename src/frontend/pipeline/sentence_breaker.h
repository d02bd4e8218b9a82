// Cuts the next sentence from an utterance's input, be that plain text, SSML or the engine's XML.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frontend/pipeline/language_dependent.h"
#include "frontend/pipeline/process_options.h"

namespace zuv {

// The SSML tokens from one paragraph, sentence or voice boundary to the next, and their text
// without the tags. It is joined once, however many sentences it holds.
class SsmlPassage {
 public:
  // The passage that goes on at `offset` of the input. False if nothing is left to say.
  bool Read(std::span<const CSSMLToken> tokens, size_t offset);
  void Clear() { tokens_ = {}; }

  bool Contains(size_t offset) const;
  size_t endOffset() const { return tokens_.back().endOffset(); }
  std::string_view TextFrom(size_t offset) const;

  // The stretch of the input for a sentence found in TextFrom(offset), with the tags at its edges
  // that speak. Its length is 0 if there is neither text nor such a tag.
  SentenceExtent Locate(size_t offset, SentenceExtent sentence) const;

 private:
  size_t IndexAt(size_t offset) const;
  size_t TextPosition(size_t offset) const;

  std::span<const CSSMLToken> tokens_;
  std::vector<size_t> textBegins_;  // for each token and the end, the length of the text before it
  std::string text_;
};

class SentenceBreaker {
 public:
  explicit SentenceBreaker(CUtterance& utterance) : utterance_(utterance) {}

  // Must be called when the utterance's input changes.
  void Restart() { passage_.Clear(); }

  // Sets the utterance's next sentence and its type.
  _eTypeResult Next(ILanguageDependent& language, const SentenceLimits& limits);

 private:
  _eTypeResult NextInPlainText(ILanguageDependent& language, const SentenceLimits& limits);
  _eTypeResult NextInSsml(ILanguageDependent& language, const SentenceLimits& limits);
  _eTypeResult SetSentence(ILanguageDependent& language, SentenceExtent extent,
                           std::string_view spoken);

  CUtterance& utterance_;
  SsmlPassage passage_;
};

}  // namespace zuv
