// The window that tagging and training both slide over their tokens.
#pragma once

#include <optional>
#include <span>

#include "tagger/dictionary.h"
#include "tagger/me_tagger.h"

namespace zuv::metagger {

// The items on either side of the focus, which is the item at this index.
inline constexpr size_t kHalfWidth = 2;

using Window = std::span<const DictionaryItem>;

// Calls `visit` with the window around each item that `next` yields before it yields nothing. The
// text is padded with markers; with fewer than kHalfWidth items the last windows are short, and
// have a pad as their focus.
template <typename Next, typename Visit>
void SlideWindow(Next next, Visit visit) {
  std::vector<DictionaryItem> window(kHalfWidth, Dictionary::beginOfText());
  const auto advance = [&] {
    visit(Window(window));
    window.erase(window.begin());
  };
  while (std::optional<DictionaryItem> item = next()) {
    window.push_back(std::move(*item));
    if (window.size() == 2 * kHalfWidth + 1) advance();
  }
  for (size_t pad = 0; pad < kHalfWidth; ++pad) {
    window.push_back(Dictionary::endOfText());
    advance();
  }
}

// The marker that `token` stands for, if any.
inline std::optional<DictionaryItem> SentenceMarker(std::string_view token) {
  if (token == kSentenceStart) return Dictionary::beginOfSentence();
  if (token == kSentenceEnd) return Dictionary::endOfSentence();
  return std::nullopt;
}

}  // namespace zuv::metagger
