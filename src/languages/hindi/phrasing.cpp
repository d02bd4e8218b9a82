#include "languages/hindi/phrasing.h"

#include <array>
#include <string>

#include "languages/hindi/syllables.h"

namespace zuv::hindi {
namespace {

constexpr std::string_view kMissing = "0";

std::string TagOf(const OutputSource& source, const CWord* word) {
  return word ? std::string(source.TagName(word->posTag)) : std::string(kMissing);
}

std::string SyllablesOf(const CWord* word) {
  return word ? std::to_string(word->syllables().size()) : std::string(kMissing);
}

std::string EndingOf(const CWord* word) {
  return word ? std::string(EndingName(*word)) : std::string(kMissing);
}

}  // namespace

void PredictBreaks(const OutputSource& source, const ProsodyTrees* trees) {
  size_t sinceLongBreak = 0;
  for (CWord& word : source.utterance.words()) {
    const CWord* before = word.prev();
    const CWord* after = word.next();
    if (word.breakAfter == Break::Undecided) {
      const std::array<std::string, 10> features = {
          EndingOf(after),       EndingOf(&word),
          TagOf(source, before), EndingOf(before),
          TagOf(source, &word),  SyllablesOf(after),
          TagOf(source, after),  std::to_string(sinceLongBreak),
          SyllablesOf(before),   SyllablesOf(&word)};
      const bool breaks = trees && trees->breaks.Answer(features, "N") == "B";
      word.breakAfter = breaks && before && after ? Break::Short : Break::None;
    }
    sinceLongBreak = word.breakAfter == Break::Long ? 0 : sinceLongBreak + 1;
  }
}

void PredictAccents(const OutputSource& source, const ProsodyTrees* trees) {
  if (!trees) return;
  const size_t words = source.utterance.words().size();
  size_t position = 0;
  for (CWord& word : source.utterance.words()) {
    const std::array<std::string, 6> features = {
        SyllablesOf(&word),         TagOf(source, &word),
        TagOf(source, word.prev()), std::to_string(words - position),
        std::to_string(position),   TagOf(source, word.next())};
    if (trees->accents.Answer(features, "N") != "N") word.accented = true;
    ++position;
  }
}

}  // namespace zuv::hindi
