// The decision trees with which language data spots notation in the text and rewrites tokens. Each
// looks at the coming characters and answers "N/text": what its first N characters stand for.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/data/sections.h"
#include "frontend/utterance/units.h"
#include "zuv/result.h"

namespace zuv {

class CDecisionTreeUTF32;
class CLanguageData;

// A stretch of text that stands for annotated words.
struct InlineNotation {
  size_t size;            // of the stretch, in bytes
  int level;              // of the named-entity tree; CToken::kNoNotationLevel if it was explicit
  std::string_view text;  // in the language data
  std::vector<CNotation> units;  // each has a written word
};

class NotationTrees {
 public:
  NotationTrees() = default;
  explicit NotationTrees(const CLanguageData& data) noexcept;

  // The notation with which `text` begins.
  std::optional<InlineNotation> FindInline(std::string_view text) const;

  void RewriteToken(std::string& text) const;

  _eTypeResult SearchNotations(CWord* first) const;

 private:
  using Tree = const CDecisionTreeUTF32*;  // null if it is not loaded

  _eTypeResult SearchNotation(CWord& word, size_t& covered) const;
  std::span<const Tree> wordTrees() const { return std::span(words_).first(wordTrees_); }

  // Fixed, so that trees are taken from loaded data without asking for memory.
  std::array<Tree, 2> opening_{};
  std::array<Tree, kFamilySize> levels_{};  // from level 1; the last one vetoes the others
  Tree rewrite_ = nullptr;
  std::array<Tree, kFamilySize> words_{};  // the loaded ones first, in the order of asking
  size_t wordTrees_ = 0;
  size_t inlineWindow_ = 0;  // in characters
  size_t wordWindow_ = 0;
};

}  // namespace zuv
