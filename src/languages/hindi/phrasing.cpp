/*
 * Both predictors walk the words in order, turn each word and its neighbours into short texts, and
 * let a tree answer from them. The texts come from tags, syllable counts and ending names, so
 * those have to be in place first. A tree knows a feature by its index alone, so the order of each
 * feature list must match the language data.
 */
#include "languages/hindi/phrasing.h"

#include <array>
#include <charconv>

#include "languages/hindi/syllables.h"

namespace zuv::hindi {
namespace {

constexpr std::string_view kMissing = "0";

// Numbers as the trees ask them, written into room of their own so that nothing is allocated.
class Number {
 public:
  explicit Number(size_t value)
      : size_(std::to_chars(digits_.data(), digits_.end(), value).ptr - digits_.data()) {}
  std::string_view text() const { return {digits_.data(), size_}; }

 private:
  // Has to stand before size_: members are initialised in this order, and clearing the digits
  // later would wipe what to_chars wrote. 20 digits hold the largest 64-bit value.
  std::array<char, 20> digits_{};
  size_t size_;
};

std::string_view TagOf(const OutputSource& source, const CWord* word) {
  return word ? source.TagName(word->posTag) : kMissing;
}

std::string_view EndingOf(const CWord* word) { return word ? EndingName(*word) : kMissing; }

Number SyllablesOf(const CWord& word) { return Number(word.syllables().size()); }

}  // namespace

void PredictBreaks(const OutputSource& source, const ProsodyTrees* trees) {
  size_t sinceLongBreak = 0;
  for (CWord& word : source.utterance.words()) {
    const CWord* before = word.prev();
    const CWord* after = word.next();
    if (word.breakAfter == Break::Undecided) {
      // The features are views into these Numbers, so they are kept in named variables until the
      // tree has answered.
      const Number since(sinceLongBreak), size = SyllablesOf(word);
      const std::optional<Number> sizeBefore =
          before ? std::optional(SyllablesOf(*before)) : std::nullopt;
      const std::optional<Number> sizeAfter =
          after ? std::optional(SyllablesOf(*after)) : std::nullopt;
      const std::array<std::string_view, 10> features = {
          EndingOf(after),      EndingOf(&word),      TagOf(source, before),
          EndingOf(before),     TagOf(source, &word), sizeAfter ? sizeAfter->text() : kMissing,
          TagOf(source, after), since.text(),         sizeBefore ? sizeBefore->text() : kMissing,
          size.text()};
      const bool breaks = trees && trees->breaks.Answer(features, "N") == "B";
      word.breakAfter = breaks && before && after ? Break::Short : Break::None;
    }
    // A short break does not restart the count: with a long break after the first of three words,
    // they see 0, 0 and 1.
    sinceLongBreak = word.breakAfter == Break::Long ? 0 : sinceLongBreak + 1;
  }
}

void PredictAccents(const OutputSource& source, const ProsodyTrees* trees) {
  if (!trees) return;
  const size_t words = source.utterance.words().size();
  size_t position = 0;
  for (CWord& word : source.utterance.words()) {
    const Number size = SyllablesOf(word), left(words - position), place(position);
    const std::array<std::string_view, 6> features = {
        size.text(), TagOf(source, &word), TagOf(source, word.prev()),
        left.text(), place.text(),         TagOf(source, word.next())};
    // A "no" leaves the flag as it was, so an accent set earlier stays.
    if (trees->accents.Answer(features, "N") != "N") word.accented = true;
    ++position;
  }
}

}  // namespace zuv::hindi
