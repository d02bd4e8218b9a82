// The question-token file: the names of a voice's questions and the patterns that they share.
#pragma once

#include <optional>
#include <span>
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

  // The question that asks whether any of `patterns` (each in use) matches. The streams share a
  // question when its name (`token`, below questionCount()) stands for the same patterns.
  uint32_t UseQuestion(size_t token, std::span<const uint16_t> patterns);
  size_t questionsInUse() const { return questionStarts_.empty() ? 0 : questionStarts_.size() - 1; }
  std::span<const uint16_t> patternsOf(uint32_t question) const {
    return std::span(questionPatterns_)
        .subspan(questionStarts_[question],
                 questionStarts_[question + 1] - questionStarts_[question]);
  }

  // Once every pattern and question in use is known: lets a label answer all the patterns that only
  // ask for a piece of it, and the questions made of them, in one pass.
  void Prepare();

 private:
  friend class LabelQuery;

  enum class Answer : uint8_t { Unknown, No, Yes };

  ByteSpan pool() const;
  void PrepareQuestions();
  std::span<const uint32_t> questionsHolding(uint32_t pattern) const {
    return std::span(patternQuestions_)
        .subspan(patternStarts_[pattern], patternStarts_[pattern + 1] - patternStarts_[pattern]);
  }

  Bytes image_;
  size_t questionCount_ = 0;
  std::vector<std::optional<LabelPattern>> patterns_;
  FlankedPieces flankedPieces_;
  SubstringScanner otherPieces_;  // those that FlankedPieces does not take
  // No for the patterns that the scans answer, Unknown for the others.
  std::vector<Answer> firstAnswers_;

  std::vector<uint16_t> questionPatterns_;  // of every question, one after the other
  // In questionPatterns_, and the end of the last. Empty until loaded, so that an empty set, which
  // unloading assigns, needs no memory.
  std::vector<uint32_t> questionStarts_;
  std::vector<uint32_t> questionOfToken_;  // the latest for each name, while loading
  // For each pattern, the questions that hold it.
  std::vector<uint32_t> patternQuestions_;
  std::vector<uint32_t> patternStarts_;
  // No for the questions that the scan answers, Unknown for the others.
  std::vector<Answer> firstQuestionAnswers_;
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

  // Whether any pattern of the question (of the TokenSet) matches.
  bool YesTo(uint32_t question) {
    Answer& answer = questionAnswers_[question];
    if (answer == Answer::Unknown) answer = AnyMatches(question) ? Answer::Yes : Answer::No;
    return answer == Answer::Yes;
  }

 private:
  using Answer = TokenSet::Answer;

  bool AnyMatches(uint32_t question);
  void Found(uint32_t pattern);

  const TokenSet& tokens_;
  std::string_view label_;
  std::vector<Answer> answers_;
  std::vector<Answer> questionAnswers_;
};

}  // namespace zuv
