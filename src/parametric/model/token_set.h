// The question-token file: the names of a voice's questions and the patterns that they share.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "parametric/model/label_pattern.h"
#include "utilities/byte_reader.h"
#include "zuv/result.h"

namespace zuv {

class TokenSet {
 public:
  TokenSet() = default;
  TokenSet(TokenSet&&) = default;
  TokenSet& operator=(TokenSet&&) = default;

  // `file` is masked, as it is stored.
  _eTypeResult Load(Bytes file);

  size_t questionCount() const { return questionCount_; }

  // The file does not say how many patterns it has, so each is checked when a question names it.
  _eTypeResult UsePattern(size_t index);
  // Above every index in use.
  size_t patternLimit() const { return patterns_.size(); }
  const LabelPattern& pattern(size_t usedIndex) const { return *patterns_[usedIndex]; }

 private:
  ByteSpan pool() const;

  Bytes image_;
  size_t questionCount_ = 0;
  std::vector<std::optional<LabelPattern>> patterns_;
};

// One label on its way through all trees. Each pattern is tried on it at most once.
class LabelQuery {
 public:
  LabelQuery(const TokenSet& tokens, std::string_view label)
      : tokens_(tokens), label_(label), answers_(tokens.patternLimit()) {}

  bool Matches(size_t pattern) {
    Answer& answer = answers_[pattern];
    if (answer == Answer::Unknown) {
      answer = tokens_.pattern(pattern).Matches(label_) ? Answer::Yes : Answer::No;
    }
    return answer == Answer::Yes;
  }

 private:
  enum class Answer : uint8_t { Unknown, No, Yes };

  const TokenSet& tokens_;
  std::string_view label_;
  std::vector<Answer> answers_;
};

}  // namespace zuv
