#include "languages/thai/word_segmentation.h"

#include <algorithm>
#include <array>

#include "frontend/pipeline/word_lattice.h"
#include "languages/common/dictionary_readings.h"
#include "utilities/utf8.h"

namespace zuv::thai {
namespace {

// The class transition scores. Only some of their rows and columns are known; the other cells are
// estimates, made by the back-off of tools/tables/transitions.py.
#include "transitions.inc"

// The tree is asked about the characters ahead, with "" after the longest word wanted.
constexpr size_t kWindow = 44;
// Scores: a character that no word covers costs 30; a word gains with the square of its length.
constexpr float kGapCost = 30.0f;
constexpr float kLengthGain = 0.3f;
constexpr float kReadingScale = 1.023f;
constexpr float kUnclassedCost = 6.0f;
constexpr float kUnreached = -65535.0f;

// Tone letters written alone are no words.
constexpr std::string_view kToneLetters[] = {"ˊ", "ˇ", "ˋ", "˙"};

// An answer: the word's length in characters, '/' or a second digit, the number of readings, a
// character, the readings and a character, then the pronunciation. Without readings the
// pronunciation begins two characters after the count: "2/0 xxk a1 . m a2".
struct Answer {
  size_t length;
  std::vector<DictionaryReading> readings;
  bool classed;
  std::string_view pronunciation;
};

std::optional<size_t> Digit(std::string_view text, size_t at) {
  if (at >= text.size() || text[at] < '0' || text[at] > '9') return std::nullopt;
  return static_cast<size_t>(text[at] - '0');
}

// None for an answer whose length does not fit where the tree was asked.
std::optional<Answer> ReadAnswer(std::string_view answer, size_t asked) {
  const bool oneDigit = answer.size() > 1 && answer[1] == '/';
  const auto high = Digit(answer, 0);
  const auto low = oneDigit ? std::optional<size_t>(0) : Digit(answer, 1);
  const size_t countAt = oneDigit ? 2 : 3;
  const auto count = Digit(answer, countAt);
  if (!high || !low || !count) return std::nullopt;
  const size_t length = oneDigit ? *high : *high * 10 + *low;
  if (length < 1 || length > asked) return std::nullopt;
  const size_t recordsAt = countAt + 2;
  const size_t pronunciationAt =
      *count > 0 ? recordsAt + *count * kDictionaryReadingSize + 1 : recordsAt + 2;
  const auto from = [&](size_t at) { return at < answer.size() ? answer.substr(at) : ""; };
  return Answer{length, ReadDictionaryReadings(from(recordsAt), *count), *count > 0,
                from(pronunciationAt)};
}

struct Candidate {
  size_t start;
  size_t length;
  uint8_t wordClass;
  float own;
  std::string_view pronunciation;
  float path = kUnreached;
  std::optional<size_t> predecessor{};
  bool reached = false;

  size_t end() const { return start + length; }
};

class Segmenter {
 public:
  // A previous class of -1 is none.
  Segmenter(const CDecisionTree& dictionary, std::vector<std::string_view> characters,
            int previousClass)
      : dictionary_(dictionary),
        characters_(std::move(characters)),
        previousClass_(previousClass),
        atStart_(characters_.size()),
        best_(characters_.size() + 1) {}

  _eTypeResult Propose() {
    for (size_t at = 0; at < characters_.size(); ++at) {
      if (const _eTypeResult result = ProposeAt(at)) return result;
    }
    return kResultOk;
  }

  void Search() {
    const size_t n = characters_.size();
    for (size_t at = 0; at < n; ++at) {
      for (const size_t index : atStart_[at]) {
        if (!candidates_[index].reached) Enter(index);
      }
      for (const size_t index : atStart_[at]) Relax(index);
    }
  }

  // The words of the best path, with a word for each stretch that it passes over.
  void Read(std::vector<SegmentedWord>& words) const {
    size_t end = best_.size() - 1;
    while (end > 0 && !best_[end]) --end;
    std::vector<size_t> path;
    for (std::optional<size_t> at = end > 0 ? best_[end] : std::nullopt; at;
         at = candidates_[*at].predecessor) {
      path.push_back(*at);
    }
    std::reverse(path.begin(), path.end());
    size_t covered = 0;
    for (const size_t index : path) {
      const Candidate& word = candidates_[index];
      AddGap(covered, word.start, words);
      const std::string text = Text(word.start, word.length);
      if (std::ranges::find(kToneLetters, text) == std::end(kToneLetters)) {
        words.push_back({text, word.wordClass, std::string(word.pronunciation)});
      }
      covered = word.end();
    }
    AddGap(covered, characters_.size(), words);
  }

 private:
  float StartScore(uint8_t wordClass) const {
    return previousClass_ >= 0 ? kThaiTransitions.Between(previousClass_, wordClass)
                               : kThaiTransitions.Start(wordClass);
  }

  // Asks for the longest word at `at`, then for ever shorter ones.
  _eTypeResult ProposeAt(size_t at) {
    std::array<TreeFeature, kWindow> window;
    window.fill(std::string_view());
    const size_t left = std::min(kWindow, characters_.size() - at);
    for (size_t i = 0; i < left; ++i) window[i] = characters_[at + i];
    for (size_t asked = left; asked >= 1;) {
      const TreeFeature after = asked < kWindow ? window[asked] : TreeFeature();
      if (asked < kWindow) window[asked] = std::string_view();
      std::string_view leaf;
      const _eTypeResult result = dictionary_.Do(window, leaf);
      if (asked < kWindow) window[asked] = after;
      if (result != kResultOk && result != kResultNoTreeAnswer) return result;
      const std::optional<Answer> answer =
          result == kResultOk ? ReadAnswer(leaf, asked) : std::nullopt;
      if (!answer) {
        --asked;
        continue;
      }
      AddCandidates(at, *answer);
      asked = answer->length - 1;
    }
    return kResultOk;
  }

  void AddCandidates(size_t at, const Answer& answer) {
    const auto length = static_cast<float>(answer.length);
    const float gain = kLengthGain * length * length;
    if (!answer.classed) {
      const uint8_t wordClass = answer.length == 1 ? kCharacterClass : kWordClass;
      Add({.start = at,
           .length = answer.length,
           .wordClass = wordClass,
           .own = gain - kUnclassedCost / length,
           .pronunciation = answer.pronunciation});
    }
    for (const DictionaryReading reading : answer.readings) {
      if (reading.code < kFirstClassCode || reading.code >= kFirstClassCode + kClassCount) continue;
      Add({.start = at,
           .length = answer.length,
           .wordClass = static_cast<uint8_t>(reading.code - kFirstClassCode),
           .own = reading.score * kReadingScale + gain,
           .pronunciation = answer.pronunciation});
    }
  }

  void Add(const Candidate& candidate) {
    atStart_[candidate.start].push_back(candidates_.size());
    candidates_.push_back(candidate);
  }

  void UpdateBest(size_t index) {
    std::optional<size_t>& best = best_[candidates_[index].end()];
    if (!best || candidates_[index].path > candidates_[*best].path) best = index;
  }

  // A candidate that no word before it reaches follows the best path that ends earlier, paying
  // for the characters between, or starts the text.
  void Enter(size_t index) {
    Candidate& word = candidates_[index];
    std::optional<size_t> before;
    for (size_t end = word.start; end >= 1 && !before; --end) before = best_[end];
    if (before) {
      const Candidate& earlier = candidates_[*before];
      word.path = word.own + earlier.path +
                  kThaiTransitions.Between(earlier.wordClass, word.wordClass) -
                  kGapCost * static_cast<float>(word.start - earlier.end());
      word.predecessor = before;
    } else {
      word.path = word.own - kGapCost * static_cast<float>(word.start) + StartScore(word.wordClass);
    }
    word.reached = true;
    UpdateBest(index);
  }

  void Relax(size_t index) {
    const Candidate& earlier = candidates_[index];
    if (earlier.end() >= characters_.size()) return;
    for (const size_t laterIndex : atStart_[earlier.end()]) {
      Candidate& later = candidates_[laterIndex];
      const float score =
          kThaiTransitions.Between(earlier.wordClass, later.wordClass) + later.own + earlier.path;
      if (later.predecessor && score <= later.path) continue;
      later.predecessor = index;
      later.path = score;
      later.reached = true;
      UpdateBest(laterIndex);
    }
  }

  std::string Text(size_t start, size_t length) const {
    std::string text;
    for (size_t i = start; i < start + length; ++i) text += characters_[i];
    return text;
  }

  void AddGap(size_t begin, size_t end, std::vector<SegmentedWord>& words) const {
    if (begin >= end) return;
    words.push_back(
        {Text(begin, end - begin), end - begin == 1 ? kCharacterClass : kWordClass, ""});
  }

  const CDecisionTree& dictionary_;
  std::vector<std::string_view> characters_;
  int previousClass_;
  std::vector<Candidate> candidates_;
  std::vector<std::vector<size_t>> atStart_;
  std::vector<std::optional<size_t>> best_;  // for each end, the best candidate that ends there
};

}  // namespace

_eTypeResult SegmentThai(const CDecisionTree& dictionary, std::string_view text,
                         std::optional<uint8_t> previousClass, std::vector<SegmentedWord>& words) {
  std::vector<std::string_view> characters;
  for (size_t at = 0; at < text.size();) {
    const Utf8Char c = DecodeUtf8(text, at);
    if (!c) return kResultRunInvalidUtf8;
    characters.push_back(text.substr(at, c.size));
    at += c.size;
  }
  if (characters.empty()) return kResultOk;
  if (!dictionary.loaded()) return kResultTreeNodeWithoutAnswers;
  const int previous = previousClass && *previousClass < kClassCount ? *previousClass : -1;
  Segmenter segmenter(dictionary, std::move(characters), previous);
  if (const _eTypeResult result = segmenter.Propose()) return result;
  segmenter.Search();
  segmenter.Read(words);
  return kResultOk;
}

}  // namespace zuv::thai
