// SSML is broken into sentences by the rules for plain text, over its text without the tags.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/markup/ssml_token.h"
#include "frontend/pipeline/language_dependent.h"
#include "utilities/stop_flag.h"

namespace zuv {

// The tokens up to the next tag that no sentence may cross, and their text. It is joined once,
// however many sentences it holds. An offset counts in the input, a position in text().
class SsmlPassage {
 public:
  // The passage from `offset` on; none if no token is left. A raised `stop` cuts it short.
  static std::optional<SsmlPassage> Read(std::span<const CSSMLToken> tokens, size_t offset,
                                         StopFlag stop = {});

  std::string_view text() const { return text_; }
  size_t endOffset() const { return tokens_.back().endOffset(); }
  // Of the first text at or after `offset`, which must lie before endOffset().
  size_t PositionOf(size_t offset) const;

  // The stretch of the input, from `offset` on, for a sentence of text(). It takes in the tags at
  // its edges that are heard. None if the sentence is empty and no such tag comes before it.
  std::optional<SentenceExtent> Locate(size_t offset, SentenceExtent sentence) const;

 private:
  size_t IndexAt(size_t offset) const;
  size_t IndexOfText(size_t position) const;
  std::optional<size_t> FindLeadingTag(size_t offset, SentenceExtent sentence) const;
  size_t OffsetOf(size_t position) const;
  size_t OffsetAfter(size_t endPosition) const;

  std::span<const CSSMLToken> tokens_;
  std::vector<size_t> positions_;  // for each token, the length of the text before it
  std::string text_;
};

}  // namespace zuv
