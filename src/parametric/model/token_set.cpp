#include "parametric/model/token_set.h"

#include <algorithm>
#include <utility>

#include "utilities/hash.h"

namespace zuv {
namespace {

constexpr uint32_t kNoQuestion = UINT32_MAX;

}  // namespace

// After the question count and a spare u16: u16 offsets, of the names first, and the strings.
ByteSpan TokenSet::pool() const { return ByteSpan(image_).subspan(4); }

_eTypeResult TokenSet::Load(Bytes file) {
  image_ = std::move(file);
  patterns_.clear();
  flankedPieces_ = {};
  otherPieces_ = {};
  firstAnswers_.clear();
  questionPatterns_.clear();
  questionStarts_.assign(1, 0);
  questionOfToken_.clear();
  ToggleMask(image_);
  ByteReader in(image_);
  questionCount_ = in.u16();
  in.skip(2);
  questionOfToken_.assign(questionCount_, kNoQuestion);
  for (const uint16_t name : in.table<uint16_t>(questionCount_)) {
    if (name >= pool().size()) return kResultTokensUnreadable;
  }
  return in.ok() ? kResultOk : kResultTokensUnreadable;
}

_eTypeResult TokenSet::UsePattern(size_t index) {
  if (index < patterns_.size() && patterns_[index]) return kResultOk;
  const Table<uint16_t> offsets(pool());
  if (questionCount_ + index >= offsets.size()) return kResultBadQuestions;
  const auto text = StringAt(pool(), offsets[questionCount_ + index]);
  if (!text) return kResultTokensUnreadable;
  if (index >= patterns_.size()) patterns_.resize(index + 1);
  patterns_[index].emplace(*text);
  return kResultOk;
}

uint32_t TokenSet::UseQuestion(size_t token, std::span<const uint16_t> patterns) {
  uint32_t& question = questionOfToken_[token];
  if (question != kNoQuestion && std::ranges::equal(patternsOf(question), patterns)) {
    return question;
  }
  question = static_cast<uint32_t>(questionStarts_.size() - 1);
  questionPatterns_.insert(questionPatterns_.end(), patterns.begin(), patterns.end());
  questionStarts_.push_back(static_cast<uint32_t>(questionPatterns_.size()));
  return question;
}

void TokenSet::Prepare() {
  std::vector<std::pair<std::string_view, uint32_t>> pieces;
  flankedPieces_ = {};
  firstAnswers_.assign(patterns_.size(), Answer::Unknown);
  for (uint32_t i = 0; i < patterns_.size(); ++i) {
    if (const auto piece = patterns_[i] ? patterns_[i]->piece() : std::nullopt) {
      if (!flankedPieces_.Add(*piece, i)) pieces.emplace_back(*piece, i);
      firstAnswers_[i] = Answer::No;
    }
  }
  flankedPieces_.Build();
  otherPieces_.Build(pieces);
  PrepareQuestions();
}

void TokenSet::PrepareQuestions() {
  const size_t questions = questionsInUse();
  firstQuestionAnswers_.assign(questions, Answer::No);
  patternStarts_.assign(patterns_.size() + 1, 0);
  for (uint32_t question = 0; question < questions; ++question) {
    for (const uint16_t pattern : patternsOf(question)) {
      if (firstAnswers_[pattern] == Answer::Unknown) {
        firstQuestionAnswers_[question] = Answer::Unknown;
      }
      ++patternStarts_[pattern + 1];
    }
  }
  for (size_t i = 1; i < patternStarts_.size(); ++i) patternStarts_[i] += patternStarts_[i - 1];
  patternQuestions_.resize(questionPatterns_.size());
  std::vector<uint32_t> next(patternStarts_.begin(), patternStarts_.end() - 1);
  for (uint32_t question = 0; question < questions; ++question) {
    for (const uint16_t pattern : patternsOf(question)) {
      patternQuestions_[next[pattern]++] = question;
    }
  }
}

LabelQuery::LabelQuery(const TokenSet& tokens, std::string_view label)
    : tokens_(tokens),
      label_(label),
      answers_(tokens.firstAnswers_),
      questionAnswers_(tokens.firstQuestionAnswers_) {
  answers_.resize(tokens.patternLimit(), Answer::Unknown);
  questionAnswers_.resize(tokens.questionsInUse(), Answer::Unknown);
  const auto found = [this](uint32_t pattern) { Found(pattern); };
  tokens.flankedPieces_.Scan(label, found);
  if (!tokens.otherPieces_.empty()) tokens.otherPieces_.Scan(label, found);
}

void LabelQuery::Found(uint32_t pattern) {
  if (std::exchange(answers_[pattern], Answer::Yes) == Answer::Yes) return;
  for (const uint32_t question : tokens_.questionsHolding(pattern)) {
    questionAnswers_[question] = Answer::Yes;
  }
}

bool LabelQuery::AnyMatches(uint32_t question) {
  return std::ranges::any_of(tokens_.patternsOf(question),
                             [this](uint16_t pattern) { return Matches(pattern); });
}

}  // namespace zuv
