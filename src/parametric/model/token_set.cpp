#include "parametric/model/token_set.h"

#include "utilities/hash.h"

namespace zuv {

// After the question count and a spare u16: u16 offsets, of the names first, and the strings.
ByteSpan TokenSet::pool() const { return ByteSpan(image_).subspan(4); }

_eTypeResult TokenSet::Load(Bytes file) {
  image_ = std::move(file);
  patterns_.clear();
  flankedPieces_ = {};
  otherPieces_ = {};
  firstAnswers_.clear();
  ToggleMask(image_);
  ByteReader in(image_);
  questionCount_ = in.u16();
  in.skip(2);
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
}

LabelQuery::LabelQuery(const TokenSet& tokens, std::string_view label)
    : tokens_(tokens), label_(label), answers_(tokens.firstAnswers_) {
  answers_.resize(tokens.patternLimit(), Answer::Unknown);
  const auto found = [this](uint32_t pattern) { answers_[pattern] = Answer::Yes; };
  tokens.flankedPieces_.Scan(label, found);
  if (!tokens.otherPieces_.empty()) tokens.otherPieces_.Scan(label, found);
}

}  // namespace zuv
