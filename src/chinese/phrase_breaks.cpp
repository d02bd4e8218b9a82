/*
 * Sets the break level after each word in two steps. FeatureRow describes the word by the tags
 * around it and the CRF labels that single row; then RuleLevel may replace the level by looking at
 * the neighbouring words. The words must be tagged and normalised beforehand, since both steps
 * read those fields.
 */
#include "chinese/phrase_breaks.h"

#include <array>

#include "chinese/gb_text.h"

namespace zuv::chinese {
namespace {

// With six columns the window runs from two words before to three words after, so column c is the
// word itself.
constexpr size_t kWindowBefore = 2;
constexpr std::string_view kColumnPrefixes = "abcdef";
constexpr std::string_view kNoPauseLabel = "1";

struct Connective {
  std::string_view before;
  std::string_view after;
};

// 不是 X 就是 Y: a pause after X.
constexpr Connective kConnectives[] = {{kGbNotButIs, kGbIsJust},
                                       {kGbRather, kGbBetter},
                                       {kGbIf, kGbThen},
                                       {kGbAlthough, kGbBut},
                                       {kGbNot, kGbThat}};

CrfModel::Row FeatureRow(const Sentence& words, size_t i) {
  CrfModel::Row row;
  for (size_t column = 0; column < kColumnPrefixes.size(); ++column) {
    std::string feature(1, kColumnPrefixes[column]);
    const ptrdiff_t at = static_cast<ptrdiff_t>(i + column) - static_cast<ptrdiff_t>(kWindowBefore);
    // Outside the sentence the feature is the bare column letter: for the first word, columns a
    // and b are just "a" and "b".
    if (at >= 0 && static_cast<size_t>(at) < words.size()) feature += words[at].tag;
    row.push_back(std::move(feature));
  }
  return row;
}

// Words of one or two characters; nothing for the others.
std::string_view ShortWord(const Word* word) {
  if (!word || (word->normalised.size() != 2 && word->normalised.size() != 4)) return {};
  return word->normalised;
}

bool IsConjunction(std::string_view word) {
  std::string_view list = kGbConjunctions;
  while (!list.empty()) {
    const size_t blank = std::min(list.find(' '), list.size());
    // Whole entries are compared, so a word that is only part of a listed conjunction does not
    // match.
    if (list.substr(0, blank) == word) return true;
    list.remove_prefix(std::min(blank + 1, list.size()));
  }
  return false;
}

// The level that the rules give, if any.
std::optional<int> RuleLevel(const Sentence& words, size_t i) {
  const Word* previous = i > 0 ? &words[i - 1] : nullptr;
  // The caller must not ask about the last word, which has no next one. The rules below are tried
  // in order and the first match decides.
  const Word& next = words[i + 1];
  const std::string_view before = ShortWord(previous);
  const std::string_view after = ShortWord(&next);
  for (const Connective& pair : kConnectives) {
    // The pair must stand directly around word i, so X is a single word here.
    if (!before.empty() && before == pair.before && after == pair.after) return kBreakLong;
  }
  if (after.starts_with(kGbQuestionParticle) || after.starts_with(kGbSuggestionParticle)) {
    return kBreakNone;
  }
  // `before` is empty at the sentence start and also after a word longer than two characters.
  if (before.empty() && words[i].normalised == kGbBeenTo && next.normalised == kGbSoMuch) {
    return kBreakLong;
  }
  if (next.tag == "c" && !after.empty() && IsConjunction(after)) return kBreakLong;
  return std::nullopt;
}

}  // namespace

void PredictPhraseBreaks(const CrfModel& model, Sentence& words) {
  std::vector<std::string> labels;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::array rows{FeatureRow(words, i)};
    model.Evaluate(rows, labels);
    Word& word = words[i];
    // Any label other than "1", or no label at all, counts as a long pause.
    word.breakLevel = !labels.empty() && labels[0] == kNoPauseLabel ? kBreakNone : kBreakLong;
    if (word.source == kGbComma || word.source == kGbEnumerationComma) {
      word.breakLevel = kBreakLong;
      // Skips the rules, so that none of them can take the pause after a comma away.
      continue;
    }
    if (i + 1 == words.size()) continue;
    if (const auto level = RuleLevel(words, i)) word.breakLevel = *level;
  }
}

}  // namespace zuv::chinese
