// The question-token file: the names of a voice's questions and the patterns that they share.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "parametric/model/flanked_pieces.h"
#include "parametric/model/label_pattern.h"
#include "parametric/model/substring_scanner.h"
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

  // Once every pattern in use is known: lets a label answer all the patterns that only ask for a
  // piece of it in one pass.
  void Prepare();

 private:
  friend class LabelQuery;

  enum class Answer : uint8_t { Unknown, No, Yes };

  ByteSpan pool() const;

  Bytes image_;
  size_t questionCount_ = 0;
  std::vector<std::optional<LabelPattern>> patterns_;
  FlankedPieces flankedPieces_;
  SubstringScanner otherPieces_;  // those that FlankedPieces does not take
  // No for the patterns that the scanner answers, Unknown for the others.
  std::vector<Answer> firstAnswers_;
};

// One label on its way through all trees. Each pattern is tried on it at most once.
class LabelQuery {
 public:
  LabelQuery(const TokenSet& tokens, std::string_view label);

  bool Matches(size_t pattern) {
    Answer& answer = answers_[pattern];
    if (answer == Answer::Unknown) {
      answer = tokens_.pattern(pattern).Matches(label_) ? Answer::Yes : Answer::No;
    }
    return answer == Answer::Yes;
  }

 private:
  using Answer = TokenSet::Answer;

  const TokenSet& tokens_;
  std::string_view label_;
  std::vector<Answer> answers_;
};

}  // namespace zuv
