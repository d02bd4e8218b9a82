#include "languages/vietnamese/word_segmentation.h"

#include <algorithm>
#include <array>
#include <optional>

#include "frontend/pipeline/word_lattice.h"
#include "languages/common/dictionary_readings.h"
#include "languages/vietnamese/letters.h"
#include "utilities/ascii.h"

namespace zuv::vietnamese {
namespace {

// The class transition scores. Only some of their rows and columns are known; the other cells are
// estimates, made by the back-off of tools/tables/transitions.py.
#include "transitions.inc"

// The tree is asked about the syllables ahead, each cut to its first 31 bytes.
constexpr size_t kWindow = 10;
constexpr size_t kQuestionBytes = 31;
constexpr float kDefaultScore = -10.0f;

// An answer: the word's length in syllables, a character, the number of readings, a character,
// and the readings: "2 1 1B BF800000 " is a word of two syllables, class 11, score -1.
constexpr size_t kCountAt = 2;
constexpr size_t kReadingsAt = 4;

struct Reading {
  uint8_t wordClass;
  float score;
};

// The word's length, or none when the answer is not one that fits where the tree was asked.
std::optional<size_t> WordLength(std::string_view answer, size_t asked) {
  if (answer.empty()) return std::nullopt;
  const int length = answer[0] - '0';
  if (length < 1 || static_cast<size_t>(length) > asked) return std::nullopt;
  return static_cast<size_t>(length);
}

// A reading whose class is no class of the table is left out.
std::vector<Reading> ReadingsOf(std::string_view answer) {
  const int count = answer.size() > kCountAt ? answer[kCountAt] - '0' : 0;
  if (count < 0) return {};
  if (count == 0) return {{kDefaultClass, kDefaultScore}};
  std::vector<Reading> readings;
  const std::string_view records = answer.size() > kReadingsAt ? answer.substr(kReadingsAt) : "";
  for (const DictionaryReading reading : ReadDictionaryReadings(records, count)) {
    if (reading.code < kFirstClassCode || reading.code >= kFirstClassCode + kClassCount) continue;
    readings.push_back({static_cast<uint8_t>(reading.code - kFirstClassCode), reading.score});
  }
  return readings;
}

// A syllable's size is one byte in the table of sizes that the data's word lists are made with,
// and a size that reads as 0 there is refused: 256 bytes, 512 and so on. Others of more than 31
// bytes are asked about by their first 31.
constexpr size_t kSizeRange = 256;

bool HasUnsizableLength(std::string_view syllable) { return syllable.size() % kSizeRange == 0; }

std::vector<std::string> SyllablesOf(std::string_view text) {
  std::vector<std::string> syllables;
  for (const std::string_view syllable : SplitWords(text, " ")) {
    syllables.push_back(LowerSyllable(syllable));
  }
  return syllables;
}

class Segmenter {
 public:
  Segmenter(const CDecisionTree& dictionary, std::vector<std::string> syllables)
      : dictionary_(dictionary), syllables_(std::move(syllables)), lattice_(syllables_.size()) {}

  _eTypeResult Propose() {
    for (size_t at = 0; at < syllables_.size(); ++at) {
      if (const _eTypeResult result = ProposeAt(at)) return result;
    }
    return kResultOk;
  }

  void Choose(std::vector<SegmentedWord>& words) {
    for (const WordCandidate* word : lattice_.BestPath(kVietnameseTransitions, std::nullopt)) {
      words.push_back({Join(word->cell, word->characters), static_cast<uint8_t>(word->wordClass)});
    }
  }

 private:
  // Asks for the longest word at `at`, then again with the slot after a word that it knows
  // emptied, for a shorter one, until it knows none.
  _eTypeResult ProposeAt(size_t at) {
    std::array<TreeFeature, kWindow> window;
    window.fill(std::string_view());
    size_t asked = std::min(kWindow, syllables_.size() - at);
    for (size_t i = 0; i < asked; ++i) window[i] = QuestionOf(at + i);
    for (;;) {
      std::string_view answer;
      const _eTypeResult result = dictionary_.Do(window, answer);
      if (result != kResultOk && result != kResultNoTreeAnswer) return result;
      const std::optional<size_t> length =
          result == kResultOk ? WordLength(answer, asked) : std::nullopt;
      if (!length) {
        Add(at, 1, {kDefaultClass, kDefaultScore});
        return kResultOk;
      }
      for (const Reading reading : ReadingsOf(answer)) Add(at, *length, reading);
      if (*length == 1) return kResultOk;
      if (asked < kWindow && at + asked < syllables_.size()) window[asked] = QuestionOf(at + asked);
      asked = *length - 1;
      window[asked] = std::string_view();
    }
  }

  std::string_view QuestionOf(size_t syllable) const {
    return std::string_view(syllables_[syllable]).substr(0, kQuestionBytes);
  }

  void Add(size_t at, size_t length, Reading reading) {
    lattice_.Add(kVietnameseTransitions, {.cell = static_cast<uint32_t>(at),
                                          .characters = static_cast<uint32_t>(length),
                                          .wordClass = reading.wordClass,
                                          .own = reading.score});
  }

  std::string Join(size_t first, size_t count) const {
    std::string text = syllables_[first];
    for (size_t i = first + 1; i < first + count; ++i) (text += '_') += syllables_[i];
    return text;
  }

  const CDecisionTree& dictionary_;
  std::vector<std::string> syllables_;
  WordLattice lattice_;
};

}  // namespace

_eTypeResult SegmentSyllables(const CDecisionTree& dictionary, std::string_view text,
                              std::vector<SegmentedWord>& words) {
  std::vector<std::string> syllables = SyllablesOf(text);
  if (std::ranges::any_of(syllables, HasUnsizableLength)) return kResultRunInvalidUtf8;
  if (syllables.empty()) return kResultOk;
  if (!dictionary.loaded()) return kResultTreeNodeWithoutAnswers;
  Segmenter segmenter(dictionary, std::move(syllables));
  if (const _eTypeResult result = segmenter.Propose()) return result;
  segmenter.Choose(words);
  return kResultOk;
}

}  // namespace zuv::vietnamese
